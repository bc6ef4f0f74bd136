/*
 * Tests reading the width and height that a PNG or JPEG declares in its header, without decoding
 * the picture, and counting a JPEG's scans. All inputs are hand-built byte sequences, cut down to
 * the parts the readers look at.
 */
#include "presentation/picture_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellora {
namespace {

// Builds the PNG signature, then an IHDR chunk of length 13, then width and height and five more
// header bytes. There is no CRC or image data.
std::vector<unsigned char> png(std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (auto value : {width, height}) {
    // Shifts of 24, 16, 8 and 0 write the most significant byte first, so 64 becomes 0, 0, 0, 64.
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<unsigned char>(value >> shift));
  }
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
  return bytes;
}

// A JPEG with an application segment before its frame header.
std::vector<unsigned char> jpeg(int width, int height, unsigned char frame = 0xC0) {
  // SOI, then an APP0 segment of length 4 (its two length bytes and "JF"), then a frame marker of
  // length 0x11 with precision 8, height and width most significant byte first, and 3 components.
  // The segment stops there.
  return {0xFF,
          0xD8,
          0xFF,
          0xE0,
          0x00,
          0x04,
          'J',
          'F',
          0xFF,
          frame,
          0x00,
          0x11,
          0x08,
          static_cast<unsigned char>(height >> 8),
          static_cast<unsigned char>(height),
          static_cast<unsigned char>(width >> 8),
          static_cast<unsigned char>(width),
          0x03};
}

TEST(PictureHeader, SizesAreReadBeforeAnythingDecodes) {
  struct Case {
    std::vector<unsigned char> bytes;
    std::optional<PictureSize> size;
  };
  auto truncated = png(64, 64);
  // 20 bytes end just after the width, so the height is missing.
  truncated.resize(20);
  // Rejected inputs: a zero width, a cut header, a scan (0xDA) before any frame, a GIF and an
  // empty buffer.
  const Case cases[] = {
      {png(64, 48), PictureSize{64, 48}},
      {png(60000, 60000), PictureSize{60000, 60000}},
      {png(0, 10), std::nullopt},
      {truncated, std::nullopt},
      {jpeg(640, 480), PictureSize{640, 480}},
      {jpeg(640, 480, 0xC2), PictureSize{640, 480}},  // progressive
      {jpeg(640, 480, 0xC4), std::nullopt},           // a table, not a frame
      {{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, std::nullopt},
      {{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(declaredPictureSize(c.bytes), c.size);
}

TEST(PictureHeader, ScansAreCountedPastTheirEntropyCodedData) {
  // A frame, then scans whose data holds a stuffed 0xFF 0x00 and a restart
  // marker, neither of which begins anything.
  auto withScans = [](int scans) {
    std::vector<unsigned char> bytes{0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00,
                                     0x10, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00};
    for (int n = 0; n < scans; ++n) {
      bytes.insert(bytes.end(),
                   {0xFF, 0xDA, 0x00, 0x03, 0x01, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0x78});
    }
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
  };
  EXPECT_EQ(jpegScanCount(withScans(1)), 1u);
  EXPECT_EQ(jpegScanCount(withScans(3000)), 3000u);
  auto cutShort = withScans(3);
  // Dropping 10 bytes removes EOI and the last 8 bytes of the third scan, leaving its marker FF DA
  // 00 03 01, so it still counts.
  cutShort.resize(cutShort.size() - 10);
  EXPECT_EQ(jpegScanCount(cutShort), 3u) << "a truncated file counts what it has";
  // PNG bytes have no JPEG markers, so the count is 0.
  EXPECT_EQ(jpegScanCount(png(64, 48)), 0u);
}

}  // namespace
}  // namespace vellora
