#include "platform/camera_caps.h"

#include <algorithm>

namespace vellora {
namespace {

double fraction(const GValue* value) {
  const int d = gst_value_get_fraction_denominator(value);
  return d == 0 ? 0 : static_cast<double>(gst_value_get_fraction_numerator(value)) / d;
}

// The highest frame rate a structure offers; unknown counts as enough.
double fastestRate(const GstStructure* s) {
  const GValue* rate = gst_structure_get_value(s, "framerate");
  if (rate == nullptr) return 1000;
  if (GST_VALUE_HOLDS_FRACTION(rate)) return fraction(rate);
  if (GST_VALUE_HOLDS_FRACTION_RANGE(rate)) return fraction(gst_value_get_fraction_range_max(rate));
  if (GST_VALUE_HOLDS_LIST(rate)) {
    double best = 0;
    for (guint i = 0; i < gst_value_list_get_size(rate); ++i) {
      const GValue* item = gst_value_list_get_value(rate, i);
      if (GST_VALUE_HOLDS_FRACTION(item)) best = std::max(best, fraction(item));
    }
    return best;
  }
  return 1000;
}

}  // namespace

std::optional<PictureSize> largestRawSize(const GstCaps* caps) {
  if (caps == nullptr) return std::nullopt;
  std::optional<PictureSize> best;
  bool bestFluent = false;
  for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
    const GstStructure* s = gst_caps_get_structure(caps, i);
    int w = 0, h = 0;
    if (!gst_structure_has_name(s, "video/x-raw") || !gst_structure_get_int(s, "width", &w) ||
        !gst_structure_get_int(s, "height", &h) || w < 1 || h < 1) {
      continue;
    }
    const bool fluent = fastestRate(s) >= 10;
    const bool larger =
        !best || static_cast<long>(w) * h > static_cast<long>(best->width) * best->height;
    if ((fluent && !bestFluent) || (fluent == bestFluent && larger)) {
      best = PictureSize{w, h};
      bestFluent = fluent;
    }
  }
  return best;
}

std::optional<PictureSize> sizeAtEndOf(const std::string& description) {
  const auto bang = description.rfind('!');
  const std::string tail = description.substr(bang == std::string::npos ? 0 : bang + 1);
  GstCaps* caps = gst_caps_from_string(tail.c_str());
  if (caps == nullptr) return std::nullopt;
  auto size = largestRawSize(caps);
  gst_caps_unref(caps);
  return size;
}

}  // namespace vellora
