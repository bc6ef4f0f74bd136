#include "routes.h"

#include "update_feeds.h"

#include "content_types.h"
#include "safe_path.h"

namespace vellora::local_service {
namespace {

Reply notFound() { return {404, std::nullopt, "Not found\n"}; }

// `path` is `prefix` itself or lies below it.
bool isUnder(std::string_view path, std::string_view prefix) {
  return path == prefix || (path.starts_with(prefix) && path[prefix.size()] == '/');
}

Reply fileReply(const std::filesystem::path& folder, std::string_view relative) {
  const auto file = fileInside(folder, relative);
  if (!file) return notFound();
  return {200, file, {}, std::string(contentTypeFor(*file))};
}

}  // namespace

Reply Routes::answer(const Request& request) const {
  if (request.method != "GET" && request.method != "HEAD") {
    return {405, std::nullopt, "Only GET and HEAD are served\n"};
  }
  if (request.foreign) return fileReply(root_, "foreign.html");

  // Decoded before matching, so that an escaped "/" or "." meets the same
  // checks as a plain one.
  const auto decoded = percentDecode(request.path);
  if (!decoded) return notFound();
  const std::string_view path = *decoded;

  if (path == "/") return fileReply(root_, "index.html");
  if (isUnder(path, "/app")) return fileReply(root_, "app.html");
  if (isUnder(path, "/signin")) return fileReply(root_, "signin.html");
  if (path == "/settings") return fileReply(root_, "settings.html");
  constexpr std::string_view assets = "/assets/";
  if (path.starts_with(assets)) return fileReply(root_ / "assets", path.substr(assets.size()));
  if (auto feed = updateFeed(path, request.origin)) return *feed;
  return notFound();
}

}  // namespace vellora::local_service
