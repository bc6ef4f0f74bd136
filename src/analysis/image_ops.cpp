/*
 * Converts between 8-bit pictures and the float images the camera chains, and wraps the OpenCV
 * operations it applies to them. Each function checks for an empty input first and returns an
 * empty Mat (or an empty Scalar or byte vector) instead of calling OpenCV. The results go into
 * fresh Mats.
 */
#include "analysis/image_ops.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

#include "analysis/picture_space.h"

namespace vellora::imageOps {

cv::Mat fromPicture(const cv::Mat& picture) {
  if (picture.empty()) return {};
  // A three-channel picture keeps this header and shares its pixels until convertTo below writes
  // the float copy; pictures with four or one channel are first converted to BGR.
  cv::Mat bgr = picture;
  if (picture.channels() == 4) cv::cvtColor(picture, bgr, cv::COLOR_BGRA2BGR);
  if (picture.channels() == 1) cv::cvtColor(picture, bgr, cv::COLOR_GRAY2BGR);
  cv::Mat image;
  bgr.convertTo(image, CV_32FC3, 1.0 / 255);
  return image;
}

cv::Mat toPicture(const cv::Mat& image) {
  cv::Mat picture;
  // The scale of 255 maps 0…1 back to 0…255, and convertTo to an 8-bit type rounds and saturates,
  // so values outside 0…1 become 0 or 255.
  if (!image.empty()) image.convertTo(picture, CV_8UC3, 255.0);  // saturating, rounded
  return picture;
}

cv::Mat perspectiveCorrected(const cv::Mat& image, const PageQuad& quad, cv::Size size) {
  if (image.empty() || size.area() <= 0) return {};
  const cv::Size extent = image.size();
  auto at = [&](Point p) {
    auto px = pictureSpace::toPixel(p, extent);
    return cv::Point2f(static_cast<float>(px.x), static_cast<float>(px.y));
  };
  // The source corners go top-left, top-right, bottom-right, bottom-left, the same order as `to`,
  // so the quad's top-left lands at (0, 0) of the output.
  const cv::Point2f from[] = {at(quad.topLeft), at(quad.topRight), at(quad.bottomRight),
                              at(quad.bottomLeft)};
  const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const cv::Point2f to[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  cv::Mat flat;
  // BORDER_REPLICATE fills output pixels that map outside the picture with the nearest edge pixel
  // instead of black.
  cv::warpPerspective(image, flat, cv::getPerspectiveTransform(from, to), size, cv::INTER_LINEAR,
                      cv::BORDER_REPLICATE);
  return flat;
}

cv::Mat halfTurned(const cv::Mat& image) {
  cv::Mat turned;
  if (!image.empty()) cv::rotate(image, turned, cv::ROTATE_180);
  return turned;
}

cv::Mat scaled(const cv::Mat& image, double factor, bool lanczos) {
  if (image.empty() || factor <= 0) return {};
  // Each side is rounded and kept at least 1: 101 columns × 0.5 gives lround(50.5) = 51, and 1
  // column × 0.1 still gives 1.
  const cv::Size size(std::max(1, static_cast<int>(std::lround(image.cols * factor))),
                      std::max(1, static_cast<int>(std::lround(image.rows * factor))));
  cv::Mat out;
  // With `lanczos` set, shrinking uses area averaging and enlarging uses Lanczos.
  const int kernel = !lanczos ? cv::INTER_LINEAR : factor < 1 ? cv::INTER_AREA : cv::INTER_LANCZOS4;
  cv::resize(image, out, size, 0, 0, kernel);
  return out;
}

cv::Mat cropped(const cv::Mat& image, const cv::Rect& rect) {
  const cv::Rect inside = rect & cv::Rect(0, 0, image.cols, image.rows);
  // The rectangle is first clipped to the image; clone gives the crop its own pixels instead of a
  // view into `image`.
  return inside.area() > 0 ? image(inside).clone() : cv::Mat();
}

cv::Mat blurred(const cv::Mat& image, double radius) {
  cv::Mat out;
  if (!image.empty())
    cv::GaussianBlur(image, out, cv::Size(), radius, radius, cv::BORDER_REPLICATE);
  return out;
}

cv::Mat divided(const cv::Mat& background, const cv::Mat& divisor) {
  if (background.empty() || background.size() != divisor.size()) return {};
  cv::Mat safeDivisor = divisor.clone();
  // Divisor values at or below 1e-6 are raised to 1e-6 before dividing.
  safeDivisor.setTo(cv::Scalar::all(1e-6), divisor <= 1e-6);
  cv::Mat out;
  cv::divide(background, safeDivisor, out);
  return out;
}

cv::Mat clamped(const cv::Mat& image, double low, double high) {
  cv::Mat out;
  if (image.empty()) return out;
  cv::min(image, high, out);
  cv::max(out, low, out);
  return out;
}

cv::Mat linearMapped(const cv::Mat& image, double gain, double bias) {
  cv::Mat out;
  if (!image.empty()) image.convertTo(out, -1, gain, bias);
  return out;
}

cv::Mat gammaAdjusted(const cv::Mat& image, double power) {
  cv::Mat out;
  if (image.empty()) return out;
  // Negative values are set to zero before the power is taken.
  cv::max(image, 0.0, out);
  cv::pow(out, power, out);
  return out;
}

cv::Mat unsharpMasked(const cv::Mat& image, double radius, double intensity) {
  if (image.empty()) return {};
  cv::Mat out;
  // Computed as (1 + intensity) × image − intensity × blur in a single addWeighted call.
  cv::addWeighted(image, 1 + intensity, blurred(image, radius), -intensity, 0, out);
  return out;
}

cv::Mat edges(const cv::Mat& image, double intensity) {
  if (image.empty()) return {};
  cv::Mat dx, dy, magnitude;
  cv::Sobel(image, dx, CV_32F, 1, 0, 3, 0.125, 0, cv::BORDER_REPLICATE);
  cv::Sobel(image, dy, CV_32F, 0, 1, 3, 0.125, 0, cv::BORDER_REPLICATE);
  // reshape(1) spreads the channels into separate columns, so each channel gets its own gradient
  // magnitude; reshape(image.channels()) then restores the layout.
  cv::magnitude(dx.reshape(1), dy.reshape(1), magnitude);
  return magnitude.reshape(image.channels()) * intensity;
}

cv::Scalar areaAverage(const cv::Mat& image) {
  return image.empty() ? cv::Scalar() : cv::mean(image);
}

std::vector<unsigned char> jpeg(const cv::Mat& image, double quality) {
  std::vector<unsigned char> bytes;
  if (image.empty()) return bytes;
  // Quality 0…1 becomes an integer percent clamped to 1…100: 0.85 gives 85, and 0 gives 1.
  const int q = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
  cv::imencode(".jpg", toPicture(image), bytes, {cv::IMWRITE_JPEG_QUALITY, q});
  return bytes;
}

}  // namespace vellora::imageOps
