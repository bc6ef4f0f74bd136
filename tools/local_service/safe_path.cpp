/*
 * Keeps the service's file reads inside one folder. percentDecode turns a request path into its
 * bytes. fileInside accepts a relative path only when every segment is plain and its canonical
 * location, with links resolved, lies below the folder's canonical location. The two checks cover
 * different cases: the lexical one refuses "..", and the resolved one refuses symbolic links that
 * lead out.
 */
#include "safe_path.h"

#include <system_error>

namespace vellora::local_service {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool hasOnlyPlainSegments(std::string_view relative) {
  while (true) {
    const auto slash = relative.find('/');
    const auto segment = relative.substr(0, slash);
    // Empty segments cover a leading "/" (an absolute path) as well as doubled and trailing
    // slashes.
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    relative.remove_prefix(slash + 1);
  }
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // An escape needs two characters after the "%", so the last one is at i + 2; for example,
    // "a%4" has size 3 and "%" at 1, and 3 >= 3 refuses it.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    // Refusing %00 keeps a NUL out of the decoded path.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

std::optional<std::filesystem::path> fileInside(const std::filesystem::path& folder,
                                                std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos || !hasOnlyPlainSegments(relative)) {
    return std::nullopt;
  }
  // The lexical check above keeps ".." out; resolving links and comparing the
  // real locations keeps out links that point elsewhere.
  std::error_code error;
  const auto base = std::filesystem::canonical(folder, error);
  if (error) return std::nullopt;
  const auto file = std::filesystem::canonical(base / relative, error);
  if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // The trailing "/" keeps a sibling such as /srv/site2 from passing as inside /srv/site. The
  // folder itself never passes, because it is not a regular file.
  const std::string prefix = base.native() + "/";
  if (!file.native().starts_with(prefix)) return std::nullopt;
  return file;
}

}  // namespace vellora::local_service
