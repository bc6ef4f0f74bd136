#pragma once
// Turning one camera picture into a photo of the page: the page found again,
// cut out along its outline and made upright, evened into a scan, scaled to a
// bounded size and encoded as a JPEG, with a thumbnail, a grey for comparisons
// and the quality flags. Pure functions: no camera state, safe on any thread.

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <optional>

#include "analysis/page_grey.h"
#include "analysis/page_look.h"
#include "analysis/page_quad.h"
#include "camera/paper_capture.h"
#include "core/loop.h"

namespace vellora::pagePhoto {

// The widest JPEG, and its largest area in pixels.
inline constexpr double photoSide = 1568;
inline constexpr double photoPixels = 1'150'000;
inline constexpr double thumbnailSide = 480;
inline constexpr double jpegQuality = 0.85;

// The page cut out along `quad` (normalised, origin lower left) and made
// upright: its top-left corner at the top left. The output is as wide as the
// longer of the top and bottom edges and as tall as the longer of the left and
// right edges, in pixels, at least 1 × 1 (and at most four times the image's
// area). The unchanged image when the quad is degenerate (three corners in a
// line, or a corner not finite). `image` as in analysis/image_ops.h; any
// OpenCV pixel type warps alike.
cv::Mat corrected(const cv::Mat& image, const PageQuad& quad);

// The page as the card previews it: cut out along `quad` and made upright
// straight into a picture at most `maxWidth` pixels wide (never enlarged),
// half turned when `upsideDown`, with the pixel type of `picture`. Empty for
// an empty picture or a degenerate outline.
cv::Mat preview(const cv::Mat& picture, const PageQuad& quad, bool upsideDown, int maxWidth);

// Scaled down (Lanczos) so that the width is at most `maxSide` and the area at
// most `maxPixels`, one factor for both sides; never enlarged. Only the width
// is held to `maxSide`: a tall page keeps its height within the area limit.
// `maxPixels` may be +infinity.
cv::Mat resized(const cv::Mat& image, double maxSide, double maxPixels);

// The grey of the live page, made as a photo's `grey` is so the two compare:
// corrected along `quad`, half turned when `upsideDown`, evened. Absent when
// no grey can be made (an empty picture, or an outline a pixel or less
// across). `picture`: 8-bit BGR or BGRA, rows from the top.
std::optional<PageGrey> liveGrey(const cv::Mat& picture, const PageQuad& quad, bool upsideDown);

// One photo from one picture (8-bit BGR or BGRA). The page is looked for
// again (without hands); a confident outline wins unless a rectangle near
// `fallback` is clearly the sheet inside it; then that rectangle, then
// `fallback`, else the whole picture is used and `page` is false. `hand` is
// false: the caller knows whether a hand was on the page. Nothing when the
// JPEG cannot be made.
std::optional<PaperCapture> flatten(const cv::Mat& picture, std::int64_t id,
                                    const std::optional<PageQuad>& fallback, bool upsideDown,
                                    const PageAnalyzer& analyzer, MonoTime takenAt);

}  // namespace vellora::pagePhoto
