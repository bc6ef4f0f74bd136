/*
 * Builds JSON feeds for the application's updater by hand. A path that starts with the update
 * prefix and ends in ".json" is cut down to the suffix between the two, and each known suffix
 * picks a version, build and download address for feed(), or a body that is cut short or
 * oversized. An unknown suffix returns nothing, so the remaining routes still get to match the
 * path.
 */
#include "update_feeds.h"

#include <string>

namespace vellora::local_service {
namespace {

constexpr std::string_view prefix = "/desktop/linux/update";

std::string feed(std::string_view version, std::string_view build, std::string_view download) {
  return R"({"version": ")" + std::string(version) + R"(", "build": )" + std::string(build) +
         R"(, "notes": "Pages open faster, and the camera finds the paper in dim light.",)" +
         R"( "url": ")" + std::string(download) + "\"}\n";
}

Reply json(std::string body) { return {200, std::nullopt, std::move(body), "application/json"}; }

}  // namespace

std::optional<Reply> updateFeed(std::string_view path, std::string_view origin) {
  if (!path.starts_with(prefix) || !path.ends_with(".json")) return std::nullopt;
  // 5 is the length of ".json"; for "/desktop/linux/update-newer.json" the name is "-newer", and
  // for "/desktop/linux/update.json" it is empty.
  const auto name = path.substr(prefix.size(), path.size() - prefix.size() - 5);
  const std::string download = std::string(origin) + "/download/linux";
  // feed() splices the build number in without quotes, so it must read as a JSON number.
  if (name.empty()) return json(feed(VELLORA_VERSION, VELLORA_BUILD, download));
  if (name == "-newer") return json(feed("999.0.0", "1", download));
  if (name == "-older") return json(feed("0.0.1", "1", download));
  if (name == "-broken") return json(R"({"version": "999.0.0", "url": )");
  if (name == "-huge") {
    // 10 << 20 is 10,485,760 padding characters, so the body is just over 10 MiB.
    return json(R"({"version": "999.0.0", "padding": ")" + std::string(10 << 20, 'x') + "\"}");
  }
  if (name == "-foreign") return json(feed("999.0.0", "1", "https://downloads.example.com/v.deb"));
  return std::nullopt;
}

}  // namespace vellora::local_service
