#pragma once
// The paper camera's pipeline behind a camera source: frames beyond the rate
// the paper camera uses, or sooner than the least gap it asks for, are
// dropped while still compressed; a frame that comes while the last one is
// still being looked at is dropped before it is decoded; MJPEG is decoded,
// and what is kept becomes BGRA for an appsink.

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/camera_caps.h"

namespace vellora {

struct CameraPipeline {
  GstElement* pipeline = nullptr;  // owned by the caller
  GstElement* appsink = nullptr;   // inside `pipeline`
};

// The least gap between delivered frames in nanoseconds, read as frames come.
using FrameGap = std::atomic<std::int64_t>;

// Takes `source` (an element or bin with one source pad) delivering `mode`
// (raw video when unknown). Nothing when the pieces do not link; `source` is
// gone either way. Logs the decoder chosen for MJPEG.
std::optional<CameraPipeline> cameraPipeline(GstElement* source,
                                             const std::optional<CameraMode>& mode,
                                             const std::string& cameraName,
                                             std::shared_ptr<const FrameGap> leastGap);

}  // namespace vellora
