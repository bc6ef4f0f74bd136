/*
 * Checks the picture coordinate conversions and the imageOps helpers: perspective correction of a
 * page quad, a half turn, per-pixel arithmetic on float images, and JPEG encoding. Normalised
 * points put their origin at the lower left with y going up, so they are converted to pixels
 * before drawing with OpenCV, which counts rows down. The float tests start from a uniform 0.5
 * grey, so each result can be checked at a single pixel.
 */
#include "analysis/image_ops.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "analysis/picture_space.h"

namespace vellora {
namespace {

TEST(PictureSpace, NormalisedPointsHaveTheirOriginAtTheLowerLeft) {
  const cv::Size picture(200, 100);
  EXPECT_EQ(pictureSpace::toPixel({0, 0}, picture), cv::Point2d(0, 100));
  EXPECT_EQ(pictureSpace::toPixel({1, 1}, picture), cv::Point2d(200, 0));
  const Point p{0.25, 0.75};
  EXPECT_EQ(pictureSpace::toNormalised(pictureSpace::toPixel(p, picture), picture), p);
}

TEST(ImageOps, PerspectiveCorrectionPutsTheTopLeftCornerTopLeft) {
  // A page turned a quarter: its top-left corner is at the picture's lower left.
  cv::Mat picture(300, 400, CV_8UC3, cv::Scalar(30, 30, 30));
  // With y going up, (0.2, 0.2) lies at the lower left on screen, so the corner named top left
  // sits at the picture's lower left and the page is turned a quarter.
  const PageQuad page{{0.2, 0.2}, {0.2, 0.8}, {0.8, 0.8}, {0.8, 0.2}};
  std::vector<cv::Point> outline;
  for (Point c : {page.topLeft, page.topRight, page.bottomRight, page.bottomLeft}) {
    outline.emplace_back(pictureSpace::toPixel(c, picture.size()));
  }
  cv::fillConvexPoly(picture, outline, cv::Scalar(240, 240, 240));
  // (0.25, 0.25) lies 0.05 along each side of 0.6 from the named top-left corner, which is 1/12 of
  // the way.
  const auto mark =
      pictureSpace::toPixel({0.25, 0.25}, picture.size());  // near the top-left corner
  cv::circle(picture, cv::Point(mark), 8, cv::Scalar(0, 0, 255), cv::FILLED);

  const cv::Mat flat =
      imageOps::perspectiveCorrected(imageOps::fromPicture(picture), page, {120, 160});
  ASSERT_EQ(flat.size(), cv::Size(120, 160));
  // Redness is the mean red minus the mean green over a rectangle, in BGR channel order.
  auto redness = [&](cv::Rect r) {
    const cv::Scalar m = cv::mean(flat(r));
    return m[2] - m[1];
  };
  // The mark sits 1/12 of the way in from the top-left corner: about (10, 13).
  EXPECT_GT(redness({7, 10, 6, 6}), 0.5);
  EXPECT_LT(redness({100, 140, 20, 20}), 0.05);
  // Turned half way round, the mark moves to the bottom right.
  const cv::Mat turned = imageOps::halfTurned(flat);
  // A half turn sends (x, y) to (119 − x, 159 − y), so the mark near (10, 13) moves to about (109,
  // 146), inside this window.
  const cv::Scalar corner = cv::mean(turned(cv::Rect(120 - 13, 160 - 16, 6, 6)));
  EXPECT_GT(corner[2] - corner[1], 0.5);
}

TEST(ImageOps, PointOperationsAndJpeg) {
  const cv::Mat grey(10, 10, CV_32FC3, cv::Scalar::all(0.5));
  // linearMapped computes a·v + b, so 2 · 0.5 − 0.25 = 0.75; with a = 4 it gives 2, which clamped
  // brings down to 1.
  EXPECT_NEAR(imageOps::linearMapped(grey, 2, -0.25).at<cv::Vec3f>(0, 0)[0], 0.75, 1e-6);
  EXPECT_NEAR(imageOps::clamped(imageOps::linearMapped(grey, 4, 0)).at<cv::Vec3f>(0, 0)[0], 1.0,
              1e-6);
  // gammaAdjusted raises each value to the power given: 0.5² = 0.25.
  EXPECT_NEAR(imageOps::gammaAdjusted(grey, 2).at<cv::Vec3f>(0, 0)[0], 0.25, 1e-6);
  EXPECT_NEAR(imageOps::divided(grey, imageOps::linearMapped(grey, 2, 0)).at<cv::Vec3f>(5, 5)[1],
              0.5, 1e-6);
  EXPECT_NEAR(imageOps::areaAverage(grey)[0], 0.5, 1e-6);
  EXPECT_NEAR(cv::norm(imageOps::edges(grey, 4)), 0, 1e-6);  // no edges in a flat image
  EXPECT_NEAR(imageOps::unsharpMasked(grey, 1.6, 0.55).at<cv::Vec3f>(5, 5)[0], 0.5, 1e-6);
  // cv::Size is width by height, so halving 200 × 100 gives 100 × 50.
  EXPECT_EQ(imageOps::scaled(cv::Mat(100, 200, CV_32FC3), 0.5).size(), cv::Size(100, 50));
  // A crop rectangle wholly outside the 10 × 10 image gives an empty image.
  EXPECT_TRUE(imageOps::cropped(grey, {20, 20, 5, 5}).empty());

  const auto bytes = imageOps::jpeg(
      imageOps::fromPicture(cv::Mat(48, 64, CV_8UC3, cv::Scalar(10, 200, 90))), 0.85);
  const cv::Mat decoded = cv::imdecode(bytes, cv::IMREAD_COLOR);
  ASSERT_EQ(decoded.size(), cv::Size(64, 48));
  EXPECT_NEAR(decoded.at<cv::Vec3b>(20, 20)[1], 200, 4);
  // An empty image encodes to no bytes.
  EXPECT_TRUE(imageOps::jpeg(cv::Mat(), 0.85).empty());
}

}  // namespace
}  // namespace vellora
