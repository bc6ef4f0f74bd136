#pragma once
// Which answer a request gets: a page of the web application, a file from
// its assets folder, the foreign page, or an error.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vellora::local_service {

struct Request {
  std::string_view method;
  std::string_view path;                // as sent, still percent-encoded
  bool foreign = false;                 // arrived for the foreign host
  std::string_view origin;              // the address it came to, as "http://host:port"
  std::string_view foreignOrigin = {};  // the foreign site's, when there is one
};

struct Reply {
  int status = 200;
  std::optional<std::filesystem::path> file;  // the body, when there is a file to send
  std::string text;                           // the body otherwise
  std::string contentType = "text/plain; charset=utf-8";
  std::string location = {};  // where a redirect sends the client
};

class Routes {
 public:
  // `root` holds the pages and an assets folder.
  explicit Routes(std::filesystem::path root) : root_(std::move(root)) {}

  [[nodiscard]] Reply answer(const Request& request) const;

 private:
  std::filesystem::path root_;
};

}  // namespace vellora::local_service
