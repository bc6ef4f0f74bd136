/*
 * Picks a camera mode from GStreamer caps, builds caps and a description for a chosen mode, and
 * finds an MJPEG decoder. bestMode keeps only fixed-size raw or JPEG structures, asks offeredRates
 * for each one's fastest rate and the rate to request, and ranks them by fluency, then area, then
 * encoding. modeAtEndOf and jpegDecoderFor create and release their own caps and feature lists
 * around these calls.
 */
#include "platform/camera_caps.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vellora {
namespace {

struct Rate {
  int numerator = 0;
  int denominator = 1;
  [[nodiscard]] double perSecond() const {
    // A zero denominator reads as 0 frames a second instead of dividing by zero.
    return denominator == 0 ? 0 : static_cast<double>(numerator) / denominator;
  }
};

Rate rateOf(const GValue* value) {
  return {gst_value_get_fraction_numerator(value), gst_value_get_fraction_denominator(value)};
}

// What a structure offers: its fastest rate (none named counts as fluent),
// and the rate to ask for, the lowest offered at or above the needed rate,
// else the fastest (0/1 when none is named).
struct OfferedRates {
  double fastest = std::numeric_limits<double>::infinity();
  Rate ask;
};

OfferedRates offeredRates(const GstStructure* s) {
  const GValue* rate = gst_structure_get_value(s, "framerate");
  // No framerate field: fastest stays infinite, so the structure counts as fluent, and the ask is
  // 0/1, so no rate is requested.
  if (rate == nullptr) return {};
  if (GST_VALUE_HOLDS_FRACTION(rate)) return {rateOf(rate).perSecond(), rateOf(rate)};
  if (GST_VALUE_HOLDS_FRACTION_RANGE(rate)) {
    const Rate low = rateOf(gst_value_get_fraction_range_min(rate));
    const Rate high = rateOf(gst_value_get_fraction_range_max(rate));
    // For a range of 5/1 to 30/1 the needed 15/1 lies inside and is asked for, with 30 as the
    // fastest; 20 to 30 asks for 20/1, and 5 to 10 asks for 10/1.
    const Rate ask = low.perSecond() >= neededFramesPerSecond    ? low
                     : high.perSecond() <= neededFramesPerSecond ? high
                                                                 : Rate{neededFramesPerSecond, 1};
    return {high.perSecond(), ask};
  }
  if (GST_VALUE_HOLDS_LIST(rate)) {
    std::optional<Rate> enough, fastest;
    for (guint i = 0; i < gst_value_list_get_size(rate); ++i) {
      const GValue* item = gst_value_list_get_value(rate, i);
      if (!GST_VALUE_HOLDS_FRACTION(item)) continue;
      const Rate r = rateOf(item);
      // Keeps the slowest rate that still reaches the needed one: a list of 30, 25 and 10 asks for
      // 25 with 30 fastest, while 10 and 5 asks for 10.
      if (r.perSecond() >= neededFramesPerSecond &&
          (!enough || r.perSecond() < enough->perSecond())) {
        enough = r;
      }
      if (!fastest || r.perSecond() > fastest->perSecond()) fastest = r;
    }
    // A list with no fractions gives 0 as fastest, so it is not fluent, and asks for 0/1.
    return {fastest ? fastest->perSecond() : 0, enough ? *enough : fastest.value_or(Rate{})};
  }
  // Any other framerate type is treated like a missing one.
  return {};
}

std::optional<CameraMode::Encoding> encodingOf(const GstStructure* s) {
  if (gst_structure_has_name(s, "video/x-raw")) return CameraMode::Encoding::raw;
  if (gst_structure_has_name(s, "image/jpeg")) return CameraMode::Encoding::mjpeg;
  return std::nullopt;
}

}  // namespace

std::string CameraMode::description() const {
  std::string text = std::to_string(width) + "x" + std::to_string(height) +
                     (encoding == Encoding::mjpeg ? " MJPEG" : " raw");
  if (rateNumerator > 0 && rateDenominator > 0) {
    char rate[32];
    // %.4g keeps fractional rates short: 30000/1001 prints as 29.97.
    std::snprintf(rate, sizeof rate, " at %.4g fps",
                  static_cast<double>(rateNumerator) / rateDenominator);
    text += rate;
  }
  return text;
}

GstCaps* CameraMode::caps() const {
  GstCaps* caps =
      gst_caps_new_simple(encoding == Encoding::mjpeg ? "image/jpeg" : "video/x-raw", "width",
                          G_TYPE_INT, width, "height", G_TYPE_INT, height, nullptr);
  if (rateNumerator > 0 && rateDenominator > 0) {
    gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, rateNumerator, rateDenominator,
                        nullptr);
  }
  return caps;
}

std::optional<CameraMode> bestMode(const GstCaps* caps) {
  if (caps == nullptr) return std::nullopt;
  std::optional<CameraMode> best;
  bool bestFluent = false;
  for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
    const GstStructure* s = gst_caps_get_structure(caps, i);
    const auto encoding = encodingOf(s);
    int w = 0, h = 0;
    // gst_structure_get_int fails for a width or height given as a range or list, so only fixed
    // sizes are considered.
    if (!encoding || !gst_structure_get_int(s, "width", &w) ||
        !gst_structure_get_int(s, "height", &h) || w < 1 || h < 1) {
      continue;
    }
    const OfferedRates rates = offeredRates(s);
    const bool fluent = rates.fastest >= fluentFramesPerSecond;
    // Computed in long so that large sizes do not overflow int.
    const long area = static_cast<long>(w) * h;
    const long bestArea = best ? static_cast<long>(best->width) * best->height : 0;
    // A fluent structure beats a jerky one whatever its size; at equal fluency the larger area
    // wins, and at equal area raw replaces MJPEG. Any other tie keeps the earlier structure.
    const bool better =
        !best || (fluent && !bestFluent) ||
        (fluent == bestFluent &&
         (area > bestArea || (area == bestArea && *encoding == CameraMode::Encoding::raw &&
                              best->encoding == CameraMode::Encoding::mjpeg)));
    if (!better) continue;
    best = CameraMode{w, h, *encoding, rates.ask.numerator, rates.ask.denominator};
    bestFluent = fluent;
  }
  return best;
}

std::optional<CameraMode> modeAtEndOf(const std::string& description) {
  const auto bang = description.rfind('!');
  // Only the caps after the last "!" are parsed; with no "!" the whole description is tried as
  // caps.
  const std::string tail = description.substr(bang == std::string::npos ? 0 : bang + 1);
  GstCaps* caps = gst_caps_from_string(tail.c_str());
  if (caps == nullptr) return std::nullopt;
  auto mode = bestMode(caps);
  gst_caps_unref(caps);
  return mode;
}

std::string jpegDecoderFor(const CameraMode& mode) {
  GList* decoders =
      gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_MARGINAL);
  GstCaps* jpeg = mode.caps();
  // Decoders that take the camera's MJPEG as it comes (not only parsed) and
  // give raw video in memory, best ranked first.
  GList* takers = gst_element_factory_list_filter(decoders, jpeg, GST_PAD_SINK, TRUE);
  GstCaps* raw = gst_caps_new_empty_simple("video/x-raw");
  GList* fitting = gst_element_factory_list_filter(takers, raw, GST_PAD_SRC, FALSE);
  // Sorted by rank, highest first, so the first entry is the one used.
  fitting = g_list_sort(fitting, gst_plugin_feature_rank_compare_func);
  std::string name = "jpegdec";
  // The name is copied into the string before the lists holding it are freed below.
  if (fitting != nullptr) name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(fitting->data));
  gst_plugin_feature_list_free(fitting);
  gst_plugin_feature_list_free(takers);
  gst_plugin_feature_list_free(decoders);
  gst_caps_unref(raw);
  gst_caps_unref(jpeg);
  return name;
}

}  // namespace vellora
