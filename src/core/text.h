#pragma once
// Small text helpers shared across rooms.

#include <algorithm>
#include <string>
#include <string_view>

namespace vellora {

// ASCII letters lowered; every other byte as it is (host names, device
// names, schemes).
inline std::string asciiLowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
  });
  return out;
}

// `text` (UTF-8) cut to at most `most` characters, the last of them "…",
// never inside a character; as it is when it is that short already.
inline std::string cutShort(std::string_view text, std::size_t most) {
  if (most == 0) return {};
  std::size_t characters = 0;
  std::size_t lastKept = 0;  // where the character that "…" replaces begins
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (characters == most - 1) lastKept = i;
    if (characters == most) return std::string(text.substr(0, lastKept)) + "\u2026";
    ++characters;
  }
  return std::string(text);
}

}  // namespace vellora
