#include "bridge/download_names.h"

namespace vellora {
namespace {

constexpr std::size_t maxNameBytes = 200;

// Cuts UTF-8 text to at most `bytes` without splitting a character.
std::string_view cutUtf8(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

}  // namespace

std::string plainFileName(std::string_view suggested) {
  if (auto slash = suggested.find_last_of("/\\"); slash != std::string_view::npos) {
    suggested.remove_prefix(slash + 1);
  }
  std::string name;
  for (char c : suggested) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
  }
  // A leading dot would hide the file; leading and trailing spaces confuse.
  const auto first = name.find_first_not_of(". ");
  name = first == std::string::npos ? std::string() : name.substr(first);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return "download";
  if (name.size() > maxNameBytes) {
    const auto dot = name.rfind('.');
    const std::string ext =
        dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    name = std::string(cutUtf8(name, maxNameBytes - ext.size())) + ext;
  }
  return name;
}

}  // namespace vellora
