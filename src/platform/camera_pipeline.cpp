#include "platform/camera_pipeline.h"

#include <gst/app/gstappsink.h>

#include "core/log.h"

namespace vellora {
namespace {

// Drops the frames that come sooner than the least gap after the last one let
// through, by their timestamps (streaming thread).
struct Gate {
  std::shared_ptr<const FrameGap> leastGap;
  GstClockTime last = GST_CLOCK_TIME_NONE;

  static GstPadProbeReturn pass(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto& gate = *static_cast<Gate*>(data);
    const GstClockTime at = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
    if (!GST_CLOCK_TIME_IS_VALID(at)) return GST_PAD_PROBE_OK;
    // A little early still counts, so that a gap of one look keeps every
    // frame a look needs.
    constexpr std::int64_t slack = 5 * GST_MSECOND;
    const std::int64_t gap = gate.leastGap->load();
    if (GST_CLOCK_TIME_IS_VALID(gate.last) && at >= gate.last &&
        static_cast<std::int64_t>(at - gate.last) + slack < gap) {
      return GST_PAD_PROBE_DROP;
    }
    gate.last = at;
    return GST_PAD_PROBE_OK;
  }
};

}  // namespace

std::optional<CameraPipeline> cameraPipeline(GstElement* source,
                                             const std::optional<CameraMode>& mode,
                                             const std::string& cameraName,
                                             std::shared_ptr<const FrameGap> leastGap) {
  GstElement* pipeline = gst_pipeline_new("paper-camera");
  gst_bin_add(GST_BIN(pipeline), source);

  GstElement* rate = gst_element_factory_make("videorate", nullptr);
  GstElement* waiting = gst_element_factory_make("queue", nullptr);
  const bool mjpeg = mode && mode->encoding == CameraMode::Encoding::mjpeg;
  const std::string decoderName = mjpeg ? jpegDecoderFor(*mode) : "";
  GstElement* decoder = mjpeg ? gst_element_factory_make(decoderName.c_str(), nullptr) : nullptr;
  GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  // Whatever was made goes into the pipeline, so that unreferencing it frees all.
  for (GstElement* element : {rate, waiting, decoder, convert, sink}) {
    if (element != nullptr) gst_bin_add(GST_BIN(pipeline), element);
  }
  const auto fail = [&](const std::string& why) {
    log::paper("camera " + cameraName + " " + why);
    gst_object_unref(pipeline);
    return std::nullopt;
  };
  if (rate == nullptr || waiting == nullptr || convert == nullptr || sink == nullptr) {
    return fail("can't be shown: GStreamer's base plugins are missing");
  }
  if (mjpeg && decoder == nullptr) return fail("gives MJPEG and there is no JPEG decoder");
  if (mjpeg) log::paper(cameraName + ": " + mode->description() + ", decoded by " + decoderName);

  // At most the needed rate, dropping while still compressed.
  g_object_set(rate, "max-rate", neededFramesPerSecond, nullptr);
  // One frame waits while the frames thread looks at the last; newer ones
  // replace it there, before they cost a decode or a conversion.
  g_object_set(waiting, "max-size-buffers", 1u, "max-size-bytes", 0u, "max-size-time", guint64{0},
               nullptr);
  gst_util_set_object_arg(G_OBJECT(waiting), "leaky", "downstream");
  GstCaps* bgra = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRA", nullptr);
  gst_app_sink_set_caps(GST_APP_SINK(sink), bgra);
  gst_caps_unref(bgra);
  gst_app_sink_set_max_buffers(GST_APP_SINK(sink), 1);
  gst_app_sink_set_drop(GST_APP_SINK(sink), TRUE);
  g_object_set(sink, "sync", FALSE, nullptr);

  const bool linked =
      gst_element_link_many(source, rate, waiting, nullptr) &&
      (decoder != nullptr ? gst_element_link_many(waiting, decoder, convert, nullptr)
                          : gst_element_link(waiting, convert)) &&
      gst_element_link(convert, sink);
  if (!linked) return fail("gives no video we can read");
  GstPad* entry = gst_element_get_static_pad(waiting, "sink");
  gst_pad_add_probe(entry, GST_PAD_PROBE_TYPE_BUFFER, &Gate::pass, new Gate{std::move(leastGap)},
                    [](gpointer data) { delete static_cast<Gate*>(data); });
  gst_object_unref(entry);
  return CameraPipeline{pipeline, sink};
}

}  // namespace vellora
