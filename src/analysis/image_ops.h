#pragma once
// The image operations the camera chains. An image is a cv::Mat of 32-bit
// float BGR values in 0…1 (sRGB-encoded), rows from the top; its extent is
// its own size with the origin at (0, 0). Operations return new images and
// never fail on a non-empty input; an empty input gives an empty output.

#include <opencv2/core/mat.hpp>

#include <optional>
#include <string>
#include <vector>

#include "analysis/page_quad.h"

namespace vellora::imageOps {

// A camera frame or picture (8-bit BGR or BGRA) as an image.
cv::Mat fromPicture(const cv::Mat& picture);
// 8-bit BGR pixels of an image, rounded.
cv::Mat toPicture(const cv::Mat& image);

// The quadrilateral (normalised, origin lower left) warped onto an upright
// `size` rectangle, its top-left corner at the top left.
cv::Mat perspectiveCorrected(const cv::Mat& image, const PageQuad& quad, cv::Size size);
cv::Mat halfTurned(const cv::Mat& image);
// Resampling by a factor with a Lanczos kernel; plain bilinear for `lanczos` false.
cv::Mat scaled(const cv::Mat& image, double factor, bool lanczos = true);
cv::Mat cropped(const cv::Mat& image, const cv::Rect& rect);
// Gaussian blur with σ = radius; pixels beyond the borders repeat the edge.
cv::Mat blurred(const cv::Mat& image, double radius);
// background ÷ divisor, channel by channel (a zero divisor gives 1).
cv::Mat divided(const cv::Mat& background, const cv::Mat& divisor);
cv::Mat clamped(const cv::Mat& image, double low = 0, double high = 1);
// Each channel c becomes gain × c + bias.
cv::Mat linearMapped(const cv::Mat& image, double gain, double bias);
cv::Mat gammaAdjusted(const cv::Mat& image, double power);
// image + intensity × (image − blur of radius).
cv::Mat unsharpMasked(const cv::Mat& image, double radius, double intensity);
// Per-channel gradient magnitude × intensity.
cv::Mat edges(const cv::Mat& image, double intensity);
// The mean colour over the image (B, G, R).
cv::Scalar areaAverage(const cv::Mat& image);
// JPEG bytes (sRGB, as the values are encoded) at a quality in 0…1.
std::vector<unsigned char> jpeg(const cv::Mat& image, double quality);

}  // namespace vellora::imageOps
