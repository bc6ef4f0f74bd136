/*
 * Gathers each PhotoResult given to the collect() callback, in arrival order, and lets a test read
 * reply i as a photo or as an error. The callback holds this, so Replies must outlive it.
 */
#pragma once
// Collects the replies of the paper camera's photo requests.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "camera/desk_camera.h"

namespace vellora::testing {

struct Replies {
  std::vector<PhotoResult> got;
  std::function<void(const PhotoResult&)> collect() {
    return [this](const PhotoResult& r) { got.push_back(r); };
  }
  [[nodiscard]] PhotoPtr photo(std::size_t i) const {
    // at(i) throws past the last reply; a reply holding the other alternative gives null.
    const auto* p = std::get_if<PhotoPtr>(&got.at(i));
    return p ? *p : nullptr;
  }
  [[nodiscard]] std::optional<PaperError> error(std::size_t i) const {
    const auto* e = std::get_if<PaperError>(&got.at(i));
    return e ? std::optional(*e) : std::nullopt;
  }
};

}  // namespace vellora::testing
