#pragma once
// Reading picture sizes out of GStreamer caps: the size a camera is asked to
// deliver at, so the paper camera knows its picture's shape before the first
// frame.

#include <gst/gst.h>

#include <optional>
#include <string>

namespace vellora {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The largest raw video size among the caps' fixed sizes, preferring sizes
// offered at 10 frames a second or more.
std::optional<PictureSize> largestRawSize(const GstCaps* caps);

// The size fixed by the caps that end a pipeline description
// ("… ! video/x-raw,width=640,height=480"), if they fix one.
std::optional<PictureSize> sizeAtEndOf(const std::string& description);

}  // namespace vellora
