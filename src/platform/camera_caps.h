#pragma once
// Choosing what a camera is asked for out of the GStreamer caps it offers:
// its largest picture at a fluent rate, raw or MJPEG, at no more frames a
// second than the paper camera uses. Also the caps that hold a camera to the
// choice, and the decoder for MJPEG.

#include <gst/gst.h>

#include <optional>
#include <string>

namespace vellora {

struct CameraMode {
  enum class Encoding { raw, mjpeg };
  int width = 0;
  int height = 0;
  Encoding encoding = Encoding::raw;
  // The rate to ask for (frames a second as a fraction); 0/1 when the caps
  // name none.
  int rateNumerator = 0;
  int rateDenominator = 1;
  bool operator==(const CameraMode&) const = default;

  // "1920x1080 MJPEG at 15 fps"
  [[nodiscard]] std::string description() const;
  // Caps that hold the camera to this mode; the caller owns them.
  [[nodiscard]] GstCaps* caps() const;
};

// The rate the paper camera needs: the views and the page analysis use no more.
inline constexpr int neededFramesPerSecond = 15;
// Below this a camera's picture is too jerky to follow a hand.
inline constexpr int fluentFramesPerSecond = 10;

// The largest picture among the caps' fixed sizes, raw video or MJPEG,
// preferring sizes offered at a fluent rate, and raw over MJPEG at the same
// size. Its rate is the lowest offered at or above the needed rate, else the
// fastest offered.
std::optional<CameraMode> bestMode(const GstCaps* caps);

// The mode fixed by the caps that end a pipeline description
// ("… ! image/jpeg,width=1920,height=1080"), if they fix a size.
std::optional<CameraMode> modeAtEndOf(const std::string& description);

// The best-ranked decoder this system has from the MJPEG of `mode` to raw
// video in memory (a hardware one where GStreamer offers it), else "jpegdec".
std::string jpegDecoderFor(const CameraMode& mode);

}  // namespace vellora
