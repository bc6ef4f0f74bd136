#pragma once
// Making a flattened page look like a scan: lighting evened out, contrast
// stretched, a little gamma and sharpening.

#include <opencv2/core/mat.hpp>

#include <optional>

#include "analysis/page_grey.h"

namespace vellora::PageScan {

// The image divided by a wide blur of itself (σ = max(w, h) ÷ 40), so paper
// comes out near white however the light falls. Images of 8 pixels or less
// either way come back unchanged.
cv::Mat evened(const cv::Mat& image);

// Contrast stretched from the grey's percentiles (when it has more than 100
// values), then gamma 1.25 and an unsharp mask (radius 1.6, intensity 0.55).
cv::Mat scanned(const cv::Mat& image, const std::optional<PageGrey>& grey);

// The contrast stretch `scanned` applies: black and white points, and gain.
struct Stretch {
  float black, white, gain;
};
Stretch stretchOf(const PageGrey& grey);

}  // namespace vellora::PageScan
