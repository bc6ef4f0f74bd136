#include "camera/page_photo.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "analysis/image_ops.h"
#include "analysis/page_scan.h"
#include "analysis/picture_space.h"

namespace vellora::pagePhoto {
namespace {

// The size of the flattened page, or nothing for a degenerate outline.
std::optional<cv::Size> flatSize(const PageQuad& quad, cv::Size picture) {
  const std::array<cv::Point2d, 4> p = {pictureSpace::toPixel(quad.topLeft, picture),
                                        pictureSpace::toPixel(quad.topRight, picture),
                                        pictureSpace::toPixel(quad.bottomRight, picture),
                                        pictureSpace::toPixel(quad.bottomLeft, picture)};
  for (const auto& corner : p) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return std::nullopt;
  }
  // Three corners in a line leave no perspective transform to solve.
  for (std::size_t skip = 0; skip < 4; ++skip) {
    const auto& a = p[(skip + 1) % 4];
    const auto& b = p[(skip + 2) % 4];
    const auto& c = p[(skip + 3) % 4];
    if (std::abs((b - a).cross(c - a)) < 1e-6) return std::nullopt;
  }
  double width = std::max(cv::norm(p[1] - p[0]), cv::norm(p[2] - p[3]));
  double height = std::max(cv::norm(p[3] - p[0]), cv::norm(p[2] - p[1]));
  // An outline far beyond the picture must not make a giant image.
  const double limit = 4.0 * std::max(1, picture.area());
  if (width * height > limit) {
    const double f = std::sqrt(limit / (width * height));
    width *= f;
    height *= f;
  }
  return cv::Size(std::max(1, static_cast<int>(std::lround(width))),
                  std::max(1, static_cast<int>(std::lround(height))));
}

// 8-bit BGR, the form the page finder reads; converted at most once.
cv::Mat bgrOf(const cv::Mat& picture) {
  if (picture.channels() == 3) return picture;
  cv::Mat bgr;
  cv::cvtColor(picture, bgr, picture.channels() == 4 ? cv::COLOR_BGRA2BGR : cv::COLOR_GRAY2BGR);
  return bgr;
}

// The page of a picture made upright, as an image. The warp and the turn run
// on the 8-bit pixels, and only the page is converted to floats. Photos and
// live greys both come through here, so their greys compare.
cv::Mat uprightPage(const cv::Mat& bgr, const std::optional<PageQuad>& outline, bool upsideDown) {
  cv::Mat page = outline ? corrected(bgr, *outline) : bgr;
  if (upsideDown) page = imageOps::halfTurned(page);
  return imageOps::fromPicture(page);
}

}  // namespace

cv::Mat corrected(const cv::Mat& image, const PageQuad& quad) {
  if (image.empty()) return image;
  const auto size = flatSize(quad, image.size());
  if (!size) return image;
  cv::Mat flat = imageOps::perspectiveCorrected(image, quad, *size);
  return flat.empty() ? image : flat;
}

cv::Mat preview(const cv::Mat& picture, const PageQuad& quad, bool upsideDown, int maxWidth) {
  if (picture.empty() || maxWidth < 1) return {};
  const auto full = flatSize(quad, picture.size());
  if (!full) return {};
  const double f = full->width > maxWidth ? static_cast<double>(maxWidth) / full->width : 1.0;
  const cv::Size size(std::max(1, static_cast<int>(std::lround(full->width * f))),
                      std::max(1, static_cast<int>(std::lround(full->height * f))));

  // Only the page's part of the picture is read. A page much larger than the
  // preview is averaged down first, so the warp does not skip pixels.
  std::array<cv::Point2f, 4> from;
  const Point corners[] = {quad.topLeft, quad.topRight, quad.bottomRight, quad.bottomLeft};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto px = pictureSpace::toPixel(corners[i], picture.size());
    from[i] = {static_cast<float>(px.x), static_cast<float>(px.y)};
  }
  const cv::Rect region = cv::boundingRect(std::vector<cv::Point2f>(from.begin(), from.end())) &
                          cv::Rect(0, 0, picture.cols, picture.rows);
  if (region.area() <= 0) return {};
  cv::Mat source = picture(region);
  const double shrink = std::min(1.0, f * 1.25);
  if (shrink < 0.8) source = imageOps::scaled(source, shrink);
  const double sx = static_cast<double>(source.cols) / region.width;
  const double sy = static_cast<double>(source.rows) / region.height;
  for (auto& p : from) {
    p = {static_cast<float>((p.x - region.x) * sx), static_cast<float>((p.y - region.y) * sy)};
  }
  const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const std::array<cv::Point2f, 4> to = {{{0, 0}, {w, 0}, {w, h}, {0, h}}};
  cv::Mat flat;
  cv::warpPerspective(source, flat, cv::getPerspectiveTransform(from.data(), to.data()), size,
                      cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  return upsideDown ? imageOps::halfTurned(flat) : flat;
}

cv::Mat resized(const cv::Mat& image, double maxSide, double maxPixels) {
  if (image.empty()) return image;
  const double w = image.cols, h = image.rows;
  const double side = maxSide / (w <= 1 ? 1 : w);
  const double area = std::sqrt(maxPixels / (w * h <= 1 ? 1 : w * h));
  const double s = side < 1 ? std::min(side, area) : area;
  if (!(s < 1)) return image;  // never enlarged
  cv::Mat out = imageOps::scaled(image, static_cast<float>(s));
  return out.empty() ? image : out;
}

std::optional<PageGrey> liveGrey(const cv::Mat& picture, const PageQuad& quad, bool upsideDown) {
  if (picture.empty()) return std::nullopt;
  return PageGrey::of(PageScan::evened(uprightPage(bgrOf(picture), quad, upsideDown)));
}

std::optional<PaperCapture> flatten(const cv::Mat& picture, std::int64_t id,
                                    const std::optional<PageQuad>& fallback, bool upsideDown,
                                    const PageAnalyzer& analyzer, MonoTime takenAt) {
  if (picture.empty()) return std::nullopt;
  const cv::Mat bgr = bgrOf(picture);
  const PageLook look = analyzer.look(bgr, false);
  const auto picked = PageLook::pick(look.rects, fallback);
  // A confident outline, unless the sheet near the tracked page is clearly
  // inside it; then the sheet; then the tracked outline.
  auto outline = look.trusted(picked, look.confidence > 0.5f);
  if (!outline) outline = fallback;

  const cv::Mat image = uprightPage(bgr, outline, upsideDown);
  // The flags are judged on the page as the camera saw it; the stored grey is
  // the evened page's, as the live grey is.
  const auto raw = PageGrey::of(image);
  const cv::Mat evened = PageScan::evened(image);
  auto grey = PageGrey::of(evened);
  const cv::Mat out = resized(PageScan::scanned(evened, grey), photoSide, photoPixels);

  auto jpeg = imageOps::jpeg(out, jpegQuality);
  if (jpeg.empty()) return std::nullopt;

  PaperCapture photo;
  photo.id = id;
  photo.jpeg = std::move(jpeg);
  photo.width = out.cols;
  photo.height = out.rows;
  photo.page = outline.has_value();
  photo.thumbnail =
      imageOps::toPicture(resized(out, thumbnailSide, std::numeric_limits<double>::infinity()));
  photo.grey = std::move(grey);
  photo.quad = outline;
  photo.takenAt = takenAt;
  photo.hand = false;
  photo.cutOff = outline && !outline->cutEdges().empty();
  if (raw) {
    const double mean = raw->values.empty()
                            ? 0
                            : std::accumulate(raw->values.begin(), raw->values.end(), 0.0) /
                                  static_cast<double>(raw->values.size());
    photo.dark = raw->values.empty() || mean < 0.35;
    photo.glare = raw->clipped() > 0.03f;
  }
  return photo;
}

}  // namespace vellora::pagePhoto
