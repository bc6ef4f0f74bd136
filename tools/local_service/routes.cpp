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

Reply redirect(std::string location) {
  return {302, std::nullopt, "Moved\n", "text/plain; charset=utf-8", std::move(location)};
}

// Redirects for tests of clients that must check where they are sent:
//   /redirect/here/PATH         to PATH on this origin
//   /redirect/foreign/PATH      to PATH on the foreign site
//   /redirect/port/N/PATH       to PATH on port N of 127.0.0.1
// Only loopback addresses are ever named, so the service sends nobody away.
std::optional<Reply> testRedirect(std::string_view path, const Request& request) {
  constexpr std::string_view prefix = "/redirect/";
  if (!path.starts_with(prefix)) return std::nullopt;
  path.remove_prefix(prefix.size());
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return notFound();
  const auto kind = path.substr(0, slash);
  auto rest = path.substr(slash);  // with its leading "/"
  if (kind == "here") return redirect(std::string(rest));
  if (kind == "foreign" && !request.foreignOrigin.empty()) {
    return redirect(std::string(request.foreignOrigin) + std::string(rest));
  }
  if (kind == "port") {
    rest.remove_prefix(1);
    const auto end = rest.find('/');
    const auto port = rest.substr(0, end);
    if (end == std::string_view::npos || port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string_view::npos) {
      return notFound();
    }
    return redirect("http://127.0.0.1:" + std::string(port) + std::string(rest.substr(end)));
  }
  return notFound();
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
  if (auto moved = testRedirect(path, request)) return *moved;
  return notFound();
}

}  // namespace vellora::local_service
