/*
 * Turns a captured page photo into the JSON the web page reads, with the JPEG bytes carried inline
 * as base64 text; `json` relies on `base64` for the image and reckons the photo's age from the
 * caller's monotonic `now`.
 */
#include "camera/paper_capture.h"

namespace vellora {

std::string base64(const std::vector<unsigned char>& bytes) {
  static constexpr char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Only whole groups of three bytes are encoded here, four characters each; with 5 bytes the loop
  // runs once and leaves 2 for the tail.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
    out += alphabet[n & 63];
  }
  // A tail of 2 bytes gives three characters and one "=", a tail of 1 gives two characters and
  // "==", so the output length is always a multiple of four.
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    const unsigned n = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

nlohmann::json PaperCapture::json(MonoTime now) const {
  // duration_cast to milliseconds truncates toward zero, so 1.9 ms reads as 1.
  const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(now - takenAt).count();
  return {{"id", id},
          {"image", base64(jpeg)},
          {"mediaType", "image/jpeg"},
          {"width", width},
          {"height", height},
          {"page", page},
          {"hand", hand},
          {"cutOff", cutOff},
          {"dark", dark},
          {"glare", glare},
          {"age", age}};
}

}  // namespace vellora
