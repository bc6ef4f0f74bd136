#pragma once
// An absolute URL (RFC 3986), kept as its text and its parts.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellora {

class Url {
 public:
  // An absolute URL with a scheme; nothing for relative references or text
  // that is not a URL.
  static std::optional<Url> parse(std::string_view text);
  // The file URL of a path; relative paths resolve against the current directory.
  static Url fromPath(const std::filesystem::path& path);

  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] const std::string& scheme() const { return scheme_; }
  // Lower-cased; empty when the URL has no host.
  [[nodiscard]] const std::string& host() const { return host_; }
  // The port as written; nothing when the URL names none.
  [[nodiscard]] std::optional<std::string> port() const;
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] const std::optional<std::string>& query() const { return query_; }
  // The query's items in order, percent-decoded; an item without "=" has no value.
  struct QueryItem {
    std::string name;
    std::optional<std::string> value;
  };
  [[nodiscard]] std::vector<QueryItem> queryItems() const;
  // The local path of a file URL.
  [[nodiscard]] std::optional<std::filesystem::path> filePath() const;

  // Adds one path component, with a "/" between it and the path before it.
  [[nodiscard]] Url appendingPathComponent(std::string_view component) const;
  // The same origin with another absolute path, and no query or fragment.
  [[nodiscard]] Url withPath(std::string_view absolutePath) const;
  // Adds a query item (a bare name, or name=value).
  [[nodiscard]] Url appendingQueryItem(std::string_view item) const;

  bool operator==(const Url& other) const { return text_ == other.text_; }

 private:
  Url() = default;
  void assemble();

  std::string text_;
  std::string scheme_;
  std::optional<std::string> authority_;
  std::string host_;
  std::string path_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

}  // namespace vellora
