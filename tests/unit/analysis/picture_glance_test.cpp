// Telling a still camera picture from a changed one, on a real desk picture.

#include "analysis/picture_glance.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <functional>
#include <string>

namespace vellora {
namespace {

// Converts to BGRA with four channels; an unreadable file leaves an empty Mat, which makes the
// test skip.
cv::Mat deskPicture() {
  cv::Mat bgr = cv::imread(std::string(VELLORA_DESK_PAGES) + "/page-038.jpg", cv::IMREAD_COLOR);
  cv::Mat bgra;
  if (!bgr.empty()) cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  return bgra;
}

// The noise is added in signed 16-bit so the conversion back to 8-bit saturates instead of
// wrapping. Alpha gets sigma 0 and stays unchanged.
cv::Mat noisy(const cv::Mat& picture, double sigma) {
  cv::Mat noise(picture.size(), CV_16SC4), out;
  cv::randn(noise, cv::Scalar::all(0), cv::Scalar(sigma, sigma, sigma, 0));
  picture.convertTo(out, CV_16SC4);
  out += noise;
  out.convertTo(out, CV_8UC4);
  return out;
}

// A JPEG round trip at the given quality. The alpha channel is dropped and then comes back opaque
// from BGR2BGRA.
cv::Mat recompressed(const cv::Mat& picture, int quality) {
  std::vector<unsigned char> bytes;
  cv::Mat bgr, out;
  cv::cvtColor(picture, bgr, cv::COLOR_BGRA2BGR);
  cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
  cv::cvtColor(cv::imdecode(bytes, cv::IMREAD_COLOR), out, cv::COLOR_BGR2BGRA);
  return out;
}

// A pure translation that allows fractions of a pixel. BORDER_REPLICATE fills the uncovered strip
// from its neighbours, so no dark band appears.
cv::Mat shifted(const cv::Mat& picture, double dx, double dy) {
  cv::Mat out;
  cv::warpAffine(picture, out, cv::Mat_<double>({2, 3}, {1, 0, dx, 0, 1, dy}), picture.size(),
                 cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  return out;
}

TEST(PictureGlance, NoiseAndCompressionAreStillMovementAndLightAreNot) {
  const cv::Mat desk = deskPicture();
  if (desk.empty()) GTEST_SKIP() << "no desk pictures";
  const auto glance = PictureGlance::of(desk);
  struct Case {
    const char* what;
    std::function<cv::Mat()> picture;
    bool same;
  };
  const std::vector<Case> cases = {
      {"the same frame", [&] { return desk.clone(); }, true},
      {"sensor noise", [&] { return noisy(desk, 6); }, true},
      {"MJPEG at quality 70", [&] { return recompressed(desk, 70); }, true},
      {"a hand over the desk",
       [&] {
         cv::Mat hand = noisy(desk, 4);
         // A solid skin-like ellipse, painted over light noise, stands in for a hand.
         cv::ellipse(hand, {1300, 600}, {160, 90}, 25, 0, 360, cv::Scalar(110, 140, 190, 255),
                     cv::FILLED);
         return hand;
       },
       false},
      {"a pen stroke",
       [&] {
         cv::Mat pen = desk.clone();
         cv::line(pen, {700, 500}, {760, 520}, cv::Scalar(40, 30, 30, 255), 6);
         return pen;
       },
       false},
      {"the sheet slid 3 px", [&] { return shifted(desk, 3, 0); }, false},
      {"a lamp turned down", [&] { return cv::Mat(desk * 0.9); }, false},
      {"another size",
       [&] {
         // Any change of size must count as not the same, even with similar content.
         cv::Mat small;
         cv::resize(desk, small, {1280, 720}, 0, 0, cv::INTER_AREA);
         return small;
       },
       false},
      {"nothing", [] { return cv::Mat(); }, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glance.sameAs(PictureGlance::of(c.picture())), c.same) << c.what;
  }
  // An empty picture never matches, not even another empty one.
  EXPECT_FALSE(PictureGlance::of(cv::Mat()).sameAs(PictureGlance::of(cv::Mat())));
}

}  // namespace
}  // namespace vellora
