#include "model/launch_options.h"

#include <algorithm>

namespace vellora {
namespace {

// The argument after the first `option`, if there is one.
std::optional<std::string> valueOf(std::span<const std::string> arguments,
                                   std::string_view option) {
  auto it = std::find(arguments.begin(), arguments.end(), option);
  if (it == arguments.end() || std::next(it) == arguments.end()) return std::nullopt;
  return *std::next(it);
}

}  // namespace

LaunchOptions LaunchOptions::parse(std::span<const std::string> arguments) {
  LaunchOptions options;
  if (auto url = valueOf(arguments, "--url")) options.startOverride = Url::parse(*url);
  if (auto list = valueOf(arguments, "--paper-fixture")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const auto piece = rest.substr(0, comma);
      if (!piece.empty()) options.paperFixtures.push_back(Url::fromPath(std::string(piece)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return options;
}

}  // namespace vellora
