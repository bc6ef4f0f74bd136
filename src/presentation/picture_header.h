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

// How many scans a JPEG holds (each one more pass over the whole picture for
// a decoder), counted without decoding; 0 for other formats.
std::size_t jpegScanCount(std::span<const unsigned char> bytes);

// Avatars are shown at most 256 pixels across: larger pictures than this, or
// JPEGs refined over more scans than any encoder makes, are not decoded.
inline constexpr long long maxAvatarPixels = 2048LL * 2048;
inline constexpr std::size_t maxAvatarScans = 64;

}  // namespace vellora
