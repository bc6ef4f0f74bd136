/*
 * Reads a picture's declared width and height straight from PNG or JPEG header bytes, and counts a
 * JPEG's scans, by walking marker segments without decoding pixels. Each read is checked against
 * the span's size first; damaged input yields nothing or ends the count.
 */
#include "presentation/picture_header.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vellora {
namespace {

// Reads `width` bytes, most significant first; callers check the range beforehand.
std::uint32_t bigEndian(std::span<const unsigned char> bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::optional<PictureSize> sized(std::uint32_t width, std::uint32_t height) {
  // Zero or more than 2^30 on either side is refused, which also keeps the cast to int from
  // overflowing.
  if (width == 0 || height == 0 || width > 1u << 30 || height > 1u << 30) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> pngSize(std::span<const unsigned char> bytes) {
  static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                          0x0D, 0x0A, 0x1A, 0x0A};
  // The 24 bytes cover the 8-byte signature, the first chunk's 4-byte length and 4-byte type, and
  // the IHDR width and height at offsets 16 and 20.
  if (bytes.size() < 24 || !std::equal(signature.begin(), signature.end(), bytes.begin())) {
    return std::nullopt;
  }
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
    return std::nullopt;
  }
  return sized(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// Start-of-frame markers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
bool isFrameStart(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpegSize(std::span<const unsigned char> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;  // markers without a length
      continue;
    }
    // The length counts its own two bytes but not the marker, so the next marker sits at at + 2 +
    // length.
    const std::size_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    if (isFrameStart(marker)) {
      if (at + 9 > bytes.size()) return std::nullopt;
      // A one-byte precision follows the length, then the height at at + 5 and the width at at +
      // 7; reading both needs bytes up to at + 8.
      return sized(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
    at += 2 + length;
  }
  return std::nullopt;
}

bool isRestart(unsigned char marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Past the entropy-coded data that follows a scan header at `at`: the next
// marker, where 0xFF is followed by neither a stuffed 0 nor a restart.
std::size_t pastEntropyData(std::span<const unsigned char> bytes, std::size_t at) {
  while (at + 1 < bytes.size()) {
    if (bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !isRestart(bytes[at + 1])) return at;
    ++at;
  }
  // With no marker found, the end is returned, so the scan loop's bounds check stops it.
  return bytes.size();
}

}  // namespace

std::size_t jpegScanCount(std::span<const unsigned char> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 0;
  std::size_t scans = 0;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return scans;
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9) return scans;  // end of image
    if (marker == 0xD8 || isRestart(marker) || marker == 0x01) {
      at += 2;
      continue;
    }
    const std::size_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2) return scans;
    at += 2 + length;
    // Each scan header adds one; the compressed data after it is then skipped to the next marker.
    if (marker == 0xDA) {
      ++scans;
      at = pastEntropyData(bytes, at);
    }
  }
  return scans;
}

std::optional<PictureSize> declaredPictureSize(std::span<const unsigned char> bytes) {
  if (auto png = pngSize(bytes)) return png;
  return jpegSize(bytes);
}

}  // namespace vellora
