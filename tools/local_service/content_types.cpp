/*
 * Picks the Content-Type that the local service sends for a file by looking up the file's
 * extension in a fixed table. The extension is lowercased first, so ".PNG" and ".png" match alike,
 * and the table is searched in order. An extension that is not listed, or no extension at all,
 * falls back to application/octet-stream.
 */
#include "content_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace vellora::local_service {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> types{{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".json", "application/json"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
}};

}  // namespace

std::string_view contentTypeFor(const std::filesystem::path& file) {
  // extension() keeps the leading dot, as the table's keys do; for "a.tar.gz" it gives ".gz", and
  // for a name without a dot it gives an empty string.
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [ext, type] : types) {
    if (ext == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace vellora::local_service
