#pragma once
// The pixel size a PNG or JPEG picture declares in its header, read before
// anything decodes it, so a small file that unpacks into an enormous picture
// is refused without allocating it.

#include <cstddef>
#include <optional>
#include <span>

namespace vellora {

struct PictureSize {
  int width;
  int height;
  bool operator==(const PictureSize&) const = default;
};

// Nothing for other formats and for damaged or truncated headers.
std::optional<PictureSize> declaredPictureSize(std::span<const unsigned char> bytes);

// Avatars larger than this are not decoded.
inline constexpr long long maxAvatarPixels = 4096LL * 4096;

}  // namespace vellora
