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

}  // namespace vellora
