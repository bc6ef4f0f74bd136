#pragma once
// What the build says about the application: version, build number, the URL
// scheme of its deep links, and the production service's origin.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/url.h"

namespace vellora {

struct AppInfo {
  std::string version;
  std::int64_t build = 0;
  std::optional<std::string> linkScheme;

  // This build's values, computed once.
  static const AppInfo& current();
};

// The production origin, one build setting.
const Url& defaultServer();

// Where students write for help, one build setting.
std::string_view supportAddress();

// A decimal integer with an optional leading "+" or "-"; 0 when missing,
// empty, not a valid integer or out of range.
std::int64_t parseBuildNumber(std::optional<std::string_view> text);

}  // namespace vellora
