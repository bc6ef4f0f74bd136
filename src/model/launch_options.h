#pragma once
// What the command line asks for: "--url ADDRESS" and "--paper-fixture a.png,b.png".

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/url.h"

namespace vellora {

struct LaunchOptions {
  std::optional<Url> startOverride;
  std::vector<Url> paperFixtures;  // file URLs

  // `arguments` begins with the program path.
  static LaunchOptions parse(std::span<const std::string> arguments);
};

}  // namespace vellora
