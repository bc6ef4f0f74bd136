/*
 * Pulls the start address and the fixture pictures out of the command line, without reporting
 * errors.
 */
#include "model/launch_options.h"

#include <algorithm>

namespace vellora {
namespace {

// The value of the first `option`, given as "--option VALUE" or "--option=VALUE".
std::optional<std::string> valueOf(std::span<const std::string> arguments,
                                   std::string_view option) {
  const std::string joined = std::string(option) + "=";
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    // The first argument matching either form wins; the program path is scanned too.
    if (it->starts_with(joined)) return it->substr(joined.size());
    if (*it == option) {
      // An option given last with no value counts as absent.
      if (std::next(it) == arguments.end()) return std::nullopt;
      return *std::next(it);
    }
  }
  return std::nullopt;
}

}  // namespace

LaunchOptions LaunchOptions::parse(std::span<const std::string> arguments) {
  LaunchOptions options;
  // An address that does not parse leaves startOverride empty.
  if (auto url = valueOf(arguments, "--url")) options.startOverride = Url::parse(*url);
  if (auto list = valueOf(arguments, "--paper-fixture")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const auto comma = rest.find(',');
      const auto piece = rest.substr(0, comma);
      // Empty pieces are skipped: "a.png,,b.png," gives two file URLs, each resolved against the
      // current directory.
      if (!piece.empty()) options.paperFixtures.push_back(Url::fromPath(std::string(piece)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return options;
}

}  // namespace vellora
