#pragma once
// One photo of the student's page, and the form it takes for the web page.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/page_grey.h"
#include "analysis/page_quad.h"
#include "camera/frame.h"
#include "core/loop.h"

namespace vellora {

struct PaperCapture {
  std::int64_t id = 0;  // 1, 2, 3, … per camera
  std::vector<unsigned char> jpeg;
  std::int64_t width = 0, height = 0;
  bool page = false;  // a page outline was used
  cv::Mat thumbnail;  // at most 480 wide, BGR
  std::optional<PageGrey> grey;
  std::optional<PageQuad> quad;
  MonoTime takenAt;
  bool hand = false, cutOff = false, dark = false, glare = false;

  // The eleven keys the page reads; `age` is the milliseconds since the photo
  // was taken, counted at `now`.
  [[nodiscard]] nlohmann::json json(MonoTime now) const;
};

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64(const std::vector<unsigned char>& bytes);

}  // namespace vellora
