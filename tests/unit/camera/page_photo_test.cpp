/*
 * Checks the page photo helpers on synthetic and real desk pictures: resized's width and area
 * limits, corrected's perspective warp and how it treats degenerate outlines, preview, and
 * flatten, which picks an outline, judges the light and encodes the photo. ScriptedFinder feeds
 * canned findings through a PageAnalyzer, so each case can set what the finder saw and then check
 * which quad flatten used. The real pictures come from the directory named by VELLORA_DESK_PAGES,
 * whose truth.json gives each sheet's hand-marked outline. liveGrey is compared against a photo's
 * own grey so that live frames and stored photos stay comparable.
 */
#include "camera/page_photo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "analysis/geometric_page_finder.h"
#include "analysis/picture_space.h"

namespace vellora {
namespace {

const std::string kDeskPages = VELLORA_DESK_PAGES;
// A fixed capture time, which the photo must carry back unchanged.
const MonoTime kTakenAt{std::chrono::seconds(5000)};

// Corners run top-left, top-right, bottom-right, bottom-left, with the top at y + half, so y grows
// upward here. A half of 0 collapses all four corners onto one point.
PageQuad squareAt(double x, double y, double half) {
  return {{x - half, y + half}, {x + half, y + half}, {x + half, y - half}, {x - half, y - half}};
}

// Finds whatever it is told to, and checks it is handed 8-bit BGR.
struct ScriptedFinder final : PageFinder {
  PageFindings findings;
  int calls = 0;
  PageFindings find(const cv::Mat& bgr, const std::vector<Point>&,
                    const RectangleSettings&) override {
    ++calls;
    // flatten is also handed BGRA camera frames, so this checks that it converts them to 8-bit BGR
    // before searching.
    EXPECT_EQ(bgr.type(), CV_8UC3);
    return findings;
  }
};

struct Scripted {
  std::shared_ptr<ScriptedFinder> finder = std::make_shared<ScriptedFinder>();
  // Members are built in declaration order, so the finder exists before the analyzer takes it.
  PageAnalyzer analyzer{finder, nullptr};

  std::optional<PaperCapture> flatten(const cv::Mat& picture,
                                      const std::optional<PageQuad>& fallback = std::nullopt,
                                      bool upsideDown = false) {
    // Each photo gets id 7 and kTakenAt, and the no-page test checks that both come through.
    return pagePhoto::flatten(picture, 7, fallback, upsideDown, analyzer, kTakenAt);
  }
};

// A desk with a little texture, so nothing in it is uniform by accident.
cv::Mat desk(cv::Size size, int channels = 3) {
  cv::Mat picture(size, CV_8UC3, cv::Scalar(120, 130, 140));
  cv::RNG rng(3);
  cv::Mat noise(size, CV_8UC3);
  // The fixed seed gives the same noise, uniform 0…20 added to each channel, on every call.
  rng.fill(noise, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(20));
  picture += noise;
  // Four channels give BGRA, the layout the camera delivers.
  if (channels == 4) cv::cvtColor(picture, picture, cv::COLOR_BGR2BGRA);
  return picture;
}

cv::Mat decoded(const PaperCapture& photo) { return cv::imdecode(photo.jpeg, cv::IMREAD_COLOR); }

TEST(PagePhoto, ResizedHoldsTheWidthAndTheAreaButNeverEnlarges) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    cv::Size in;
    double maxSide, maxPixels;
    cv::Size out;
  };
  // 800×2400 is 1.92 Mpx. sqrt(1,150,000 ÷ 1,920,000) ≈ 0.774 gives 619×1857, and those 1857 rows
  // exceed 1568, so maxSide bounds only the width. For 1920×1080 the width alone would scale by
  // 1568 ÷ 1920 ≈ 0.817, while the area gives ≈ 0.745. The smaller factor wins, giving 1430×804.
  const Case cases[] = {
      {{1000, 2000}, 1568, 1'150'000, {758, 1517}},  // tall: the area limits, not the height
      {{800, 2400}, 1568, 1'150'000, {619, 1857}},
      {{1400, 800}, 1568, 1'150'000, {1400, 800}},   // within both limits
      {{3000, 1000}, 1568, 1'150'000, {1568, 523}},  // wide: the width limits
      {{1920, 1080}, 1568, 1'150'000, {1430, 804}},  // both over; the area limits more
      {{300, 200}, 1568, 1'150'000, {300, 200}},     // small: never enlarged
      {{1568, 1100}, 480, inf, {480, 337}},          // a thumbnail, no area limit
      {{1, 1}, 480, inf, {1, 1}},
  };
  for (const auto& c : cases) {
    const cv::Mat image(c.in, CV_32FC3, cv::Scalar::all(0.5));
    const cv::Mat out = pagePhoto::resized(image, c.maxSide, c.maxPixels);
    // Rounding may land a pixel either side.
    EXPECT_NEAR(out.cols, c.out.width, 1) << c.in;
    EXPECT_NEAR(out.rows, c.out.height, 1) << c.in;
    EXPECT_LE(out.cols, std::max(c.in.width, static_cast<int>(c.maxSide))) << c.in;
    // The bound is the larger of maxPixels and the input's own area, plus 2000 pixels of slack for
    // rounding.
    EXPECT_LE(double(out.cols) * out.rows, std::max(c.maxPixels, double(c.in.area())) + 2000)
        << c.in;
  }
  // An empty image comes back empty.
  EXPECT_TRUE(pagePhoto::resized(cv::Mat(), 480, inf).empty());
}

TEST(PagePhoto, CorrectedPutsTheOutlineCornersAtTheImageCorners) {
  cv::Mat image(300, 400, CV_32FC3, cv::Scalar::all(0.5));
  // Four distinct corners, none of them axis-aligned, each marked in its own colour so the warp's
  // orientation can be read back.
  const cv::Point topLeft(80, 60), topRight(330, 40), bottomRight(360, 250), bottomLeft(60, 270);
  const cv::Scalar red(0, 0, 1), green(0, 1, 0), blue(1, 0, 0), yellow(0, 1, 1);
  cv::circle(image, topLeft, 8, red, cv::FILLED);
  cv::circle(image, topRight, 8, green, cv::FILLED);
  cv::circle(image, bottomRight, 8, blue, cv::FILLED);
  cv::circle(image, bottomLeft, 8, yellow, cv::FILLED);
  auto normalised = [&](cv::Point p) { return pictureSpace::toNormalised(p, image.size()); };
  const PageQuad quad{normalised(topLeft), normalised(topRight), normalised(bottomRight),
                      normalised(bottomLeft)};

  const cv::Mat flat = pagePhoto::corrected(image, quad);
  // The longer of the opposite edges: bottom 300.7 × right 212.1.
  EXPECT_EQ(flat.size(), cv::Size(301, 212));
  auto colourAt = [&](int x, int y) { return cv::Scalar(flat.at<cv::Vec3f>(y, x)); };
  auto near = [](const cv::Scalar& a, const cv::Scalar& b) { return cv::norm(a - b) < 0.05; };
  // Corners are read one or two pixels in from the edge, inside each 8-pixel dot.
  EXPECT_TRUE(near(colourAt(1, 1), red));
  EXPECT_TRUE(near(colourAt(flat.cols - 2, 1), green));
  EXPECT_TRUE(near(colourAt(flat.cols - 2, flat.rows - 2), blue));
  EXPECT_TRUE(near(colourAt(1, flat.rows - 2), yellow));
  // The centre keeps the background's 0.5 grey.
  EXPECT_TRUE(near(colourAt(flat.cols / 2, flat.rows / 2), cv::Scalar(0.5, 0.5, 0.5)));
}

TEST(PagePhoto, CorrectedLeavesDegenerateOutlinesAndBoundsHugeOnes) {
  const cv::Mat image(120, 160, CV_32FC3, cv::Scalar(0.2, 0.4, 0.6));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each of these returns the input unchanged: the same size, and a largest pixel difference of 0.
  const PageQuad degenerate[] = {
      {{0.1, 0.9}, {0.5, 0.5}, {0.9, 0.1}, {0.1, 0.1}},  // three corners in a line
      squareAt(0.5, 0.5, 0),
      {{nan, 0.9}, {0.9, 0.9}, {0.9, 0.1}, {0.1, 0.1}},
  };
  for (const auto& quad : degenerate) {
    const cv::Mat out = pagePhoto::corrected(image, quad);
    EXPECT_EQ(out.size(), image.size());
    EXPECT_EQ(cv::norm(out, image, cv::NORM_INF), 0);
  }
  // A square 80 units across in normalised space still yields at most four times the input's
  // pixels.
  const cv::Mat huge = pagePhoto::corrected(image, squareAt(0.5, 0.5, 40));
  EXPECT_LE(huge.total(), 4 * image.total());
  // Nearly a point: one pixel, not nothing.
  EXPECT_EQ(pagePhoto::corrected(image, squareAt(0.5, 0.5, 0.001)).size(), cv::Size(1, 1));
}

TEST(PagePhoto, PreviewIsTheUprightPageAtMostSoWideAndKeepsThePixelType) {
  // Corners marked in colour on a BGRA picture, as the camera delivers.
  cv::Mat image(600, 800, CV_8UC4, cv::Scalar(128, 128, 128, 255));
  // Edge lengths are top 600.3, bottom 640.3, left 440.5 and right 480.4, so the longer of each
  // pair gives 640×480.
  const cv::Point topLeft(100, 80), topRight(700, 60), bottomRight(720, 540), bottomLeft(80, 520);
  cv::circle(image, topLeft, 16, cv::Scalar(0, 0, 255, 255), cv::FILLED);
  cv::circle(image, bottomRight, 16, cv::Scalar(255, 0, 0, 255), cv::FILLED);
  auto normalised = [&](cv::Point p) { return pictureSpace::toNormalised(p, image.size()); };
  const PageQuad quad{normalised(topLeft), normalised(topRight), normalised(bottomRight),
                      normalised(bottomLeft)};

  // 420 ÷ 640 scales the 640×480 page to 420 × 315, and the result stays CV_8UC4.
  const cv::Mat small = pagePhoto::preview(image, quad, false, 420);
  EXPECT_EQ(small.type(), CV_8UC4);
  EXPECT_EQ(small.cols, 420);
  EXPECT_NEAR(small.rows, 420.0 * 480 / 640, 3);  // longer edges 640 × 480
  auto bgrAt = [](const cv::Mat& m, int x, int y) {
    const auto v = m.at<cv::Vec4b>(y, x);
    return cv::Vec3i(v[0], v[1], v[2]);
  };
  EXPECT_EQ(bgrAt(small, 2, 2), cv::Vec3i(0, 0, 255));
  EXPECT_EQ(bgrAt(small, small.cols - 3, small.rows - 3), cv::Vec3i(255, 0, 0));

  // upsideDown turns the result half round, so the blue bottom-right dot lands at the top-left.
  const cv::Mat turned = pagePhoto::preview(image, quad, true, 420);
  EXPECT_EQ(bgrAt(turned, 2, 2), cv::Vec3i(255, 0, 0));

  // Never enlarged; three channels stay three.
  cv::Mat bgr;
  cv::cvtColor(image, bgr, cv::COLOR_BGRA2BGR);
  // A limit of 1000, above the page's 640, leaves the width at 640 rather than enlarging it.
  const cv::Mat full = pagePhoto::preview(bgr, quad, false, 1000);
  EXPECT_EQ(full.type(), CV_8UC3);
  EXPECT_EQ(full.cols, 640);  // the bottom edge, 640.3

  // A zero-size outline or an empty picture gives an empty preview, whereas corrected returns its
  // input for degenerate outlines.
  EXPECT_TRUE(pagePhoto::preview(image, squareAt(0.5, 0.5, 0), false, 420).empty());
  EXPECT_TRUE(pagePhoto::preview(cv::Mat(), quad, false, 420).empty());
}

TEST(PagePhoto, FlattenPrefersAConfidentOutlineUnlessTheSheetIsClearlyInsideIt) {
  const PageQuad outline = squareAt(0.5, 0.5, 0.3);  // area 0.36
  const PageQuad inside = squareAt(0.5, 0.5, 0.2);   // 1.5 × 0.16 < 0.36
  const PageQuad alike = squareAt(0.5, 0.5, 0.27);   // 1.5 × 0.29 > 0.36
  const PageQuad tracked = squareAt(0.3, 0.3, 0.1);
  const PageQuad nearTracked = squareAt(0.33, 0.3, 0.12);
  const PageQuad farLarge = squareAt(0.7, 0.7, 0.25);
  const PageQuad offLeft{{-0.05, 0.7}, {0.3, 0.7}, {0.3, 0.2}, {-0.05, 0.2}};
  // look is the finder's outline with its confidence, and rects are its rectangles. fallback is
  // the tracked outline passed to flatten, and used is the quad expected in the photo.
  struct Case {
    const char* name;
    std::optional<PageOutline> look;
    std::vector<PageQuad> rects;
    std::optional<PageQuad> fallback;
    std::optional<PageQuad> used;
    bool cutOff;
  };
  // Read across: a 0.9 outline wins over a tracked fallback and over a rectangle about its size,
  // but loses to a rectangle under two thirds of its area. At 0.45 it yields to a rectangle or to
  // the tracked outline. With no outline, the rectangle nearest the tracked page wins, or else the
  // largest one.
  const Case cases[] = {
      {"confident outline alone", PageOutline{outline, 0.9f}, {}, tracked, outline, false},
      {"a rectangle clearly inside", PageOutline{outline, 0.9f}, {inside}, {}, inside, false},
      {"a rectangle about as large", PageOutline{outline, 0.9f}, {alike}, {}, outline, false},
      {"a weak outline yields to a rectangle",
       PageOutline{outline, 0.45f},
       {inside},
       {},
       inside,
       false},
      {"a weak outline yields to the tracked one",
       PageOutline{outline, 0.45f},
       {},
       tracked,
       tracked,
       false},
      {"the rectangle near the tracked page",
       {},
       {farLarge, nearTracked},
       tracked,
       nearTracked,
       false},
      {"the largest rectangle with nothing tracked",
       {},
       {nearTracked, farLarge},
       {},
       farLarge,
       false},
      {"a tracked outline off the left edge", {}, {}, offLeft, offLeft, true},
      {"nothing at all", {}, {}, {}, {}, false},
  };
  // One textured picture serves every case; only the finder's script and the fallback change.
  const cv::Mat picture = desk({640, 480});
  for (const auto& c : cases) {
    // A fresh Scripted per case keeps one case's findings and call count out of the next.
    Scripted scripted;
    scripted.finder->findings = {c.look, c.rects};
    const auto photo = scripted.flatten(picture, c.fallback);
    ASSERT_TRUE(photo) << c.name;
    EXPECT_EQ(photo->quad, c.used) << c.name;
    EXPECT_EQ(photo->page, c.used.has_value()) << c.name;
    // offLeft reaches x −0.05, past the left edge, and it is the only case flagged cut off.
    EXPECT_EQ(photo->cutOff, c.cutOff) << c.name;
  }
}

TEST(PagePhoto, WithoutAPageTheWholePictureIsScaledDown) {
  Scripted scripted;
  // With no findings and no fallback, the 1920×1080 frame is scaled by area to about 1430×804, as
  // in the resized cases. Its 480-wide thumbnail has 1080 × 480 ÷ 1920 = 270 rows.
  const auto photo = scripted.flatten(desk({1920, 1080}, 4));  // a BGRA camera frame
  ASSERT_TRUE(photo);
  EXPECT_EQ(scripted.finder->calls, 1);
  EXPECT_FALSE(photo->page);
  EXPECT_FALSE(photo->cutOff);
  EXPECT_FALSE(photo->quad);
  EXPECT_FALSE(photo->hand);
  EXPECT_EQ(photo->id, 7);
  EXPECT_EQ(photo->takenAt, kTakenAt);
  EXPECT_NEAR(photo->width, 1430, 1);
  EXPECT_NEAR(photo->height, 804, 1);
  const cv::Mat jpeg = decoded(*photo);
  EXPECT_EQ(jpeg.size(), cv::Size(int(photo->width), int(photo->height)));
  EXPECT_EQ(photo->thumbnail.type(), CV_8UC3);
  EXPECT_EQ(photo->thumbnail.cols, 480);
  EXPECT_NEAR(photo->thumbnail.rows, 270, 1);
  ASSERT_TRUE(photo->grey);
  // The grey is made even without a page, at the standard width.
  EXPECT_EQ(photo->grey->width, PageGrey::standardWidth);
}

TEST(PagePhoto, DarkAndGlareAreJudgedBeforeTheLightIsEvened) {
  struct Case {
    int level;      // of the whole picture, 0…255
    int whiteRows;  // of 400, blown out to 255
    bool dark, glare;
  };
  // Dark switches between means of 89/255 ≈ 0.349 and 90/255 ≈ 0.353. Glare switches between 8 and
  // 16 blown rows of 400, that is between 2 % and 4 %. The last case has mean (40×384 + 255×16) ÷
  // 400 = 48.6 and is both dark and glaring.
  const Case cases[] = {
      {87, 0, true, false},    // mean 0.341
      {89, 0, true, false},    // 0.349
      {90, 0, false, false},   // 0.353
      {128, 16, false, true},  // 4 % clipped
      {128, 8, false, false},  // 2 %
      {40, 16, true, true},
  };
  for (const auto& c : cases) {
    cv::Mat picture(400, 512, CV_8UC3, cv::Scalar::all(c.level));
    // rowRange(0, 0) is empty, so whiteRows 0 leaves the picture uniform.
    picture.rowRange(0, c.whiteRows).setTo(cv::Scalar::all(255));
    Scripted scripted;
    const auto photo = scripted.flatten(picture);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->dark, c.dark) << c.level << " " << c.whiteRows;
    EXPECT_EQ(photo->glare, c.glare) << c.level << " " << c.whiteRows;
  }
}

TEST(PagePhoto, AnEmptyPictureMakesNoPhotoAndNoGrey) {
  Scripted scripted;
  EXPECT_FALSE(scripted.flatten(cv::Mat(), squareAt(0.5, 0.5, 0.2)));
  EXPECT_FALSE(pagePhoto::liveGrey(cv::Mat(), squareAt(0.5, 0.5, 0.2), false));
  // An outline under a pixel across flattens to a single pixel, too small for a grey.
  EXPECT_FALSE(pagePhoto::liveGrey(desk({200, 100}), squareAt(0.5, 0.5, 0.001), false));
}

struct DeskPicture {
  cv::Mat picture;
  PageQuad truth;
  double aspect = 0;  // the true page's width ÷ height in pixels
};

// Loads a named picture and its outline from truth.json. The true aspect is the mean of the top
// and bottom edge lengths over the mean of the left and right ones, in pixels. A missing
// truth.json returns an empty picture, which SetUp turns into a failure naming the directory.
DeskPicture deskPicture(const std::string& name) {
  DeskPicture out;
  std::ifstream file(kDeskPages + "/truth.json");
  if (!file.good()) return out;
  // .at(name) throws if the file has no entry for the picture.
  const auto entry = nlohmann::json::parse(file).at(name);
  out.picture = cv::imread(kDeskPages + "/" + name, cv::IMREAD_COLOR);
  const auto& q = entry.at("quad");
  auto at = [&](int i) { return Point{q[i][0].get<double>(), q[i][1].get<double>()}; };
  out.truth = {at(0), at(1), at(2), at(3)};
  const cv::Size size = out.picture.size();
  auto px = [&](Point p) { return pictureSpace::toPixel(p, size); };
  const double width = (cv::norm(px(out.truth.topRight) - px(out.truth.topLeft)) +
                        cv::norm(px(out.truth.bottomRight) - px(out.truth.bottomLeft))) /
                       2;
  const double height = (cv::norm(px(out.truth.bottomLeft) - px(out.truth.topLeft)) +
                         cv::norm(px(out.truth.bottomRight) - px(out.truth.topRight))) /
                        2;
  out.aspect = width / height;
  return out;
}

class PagePhotoOnADesk : public ::testing::Test {
 protected:
  void SetUp() override {
    desk_ = deskPicture("page-038.jpg");  // a sheet written at the top, a shadow below
    ASSERT_FALSE(desk_.picture.empty()) << "no desk pictures in " << kDeskPages;
  }
  std::optional<PaperCapture> flatten(const cv::Mat& picture, bool upsideDown) {
    return pagePhoto::flatten(picture, 1, std::nullopt, upsideDown, analyzer_, kTakenAt);
  }

  DeskPicture desk_;
  // The real geometric finder is used, so these tests depend on it finding the sheet.
  PageAnalyzer analyzer_{std::make_shared<GeometricPageFinder>(), nullptr};
};

TEST_F(PagePhotoOnADesk, TheSheetIsFoundCutOutAndEncoded) {
  const auto photo = flatten(desk_.picture, false);
  ASSERT_TRUE(photo);
  EXPECT_TRUE(photo->page);
  EXPECT_FALSE(photo->cutOff);
  EXPECT_FALSE(photo->dark);
  EXPECT_FALSE(photo->glare);
  ASSERT_TRUE(photo->quad);
  EXPECT_LT(photo->quad->moved(desk_.truth), 0.03);

  const cv::Mat jpeg = decoded(*photo);
  ASSERT_EQ(jpeg.size(), cv::Size(int(photo->width), int(photo->height)));
  EXPECT_LE(photo->width, 1568);
  EXPECT_LE(photo->width * photo->height, 1'150'000);
  // The photo's shape keeps the sheet's true aspect within 8 %.
  EXPECT_NEAR(double(photo->width) / double(photo->height), desk_.aspect, 0.08 * desk_.aspect);
  // Paper, made white by the scan look, not the dark purple desk.
  EXPECT_GT(cv::mean(jpeg)[1], 200);
  EXPECT_NEAR(double(photo->thumbnail.cols) / photo->thumbnail.rows,
              double(photo->width) / double(photo->height), 0.02);
  ASSERT_TRUE(photo->grey);

  // The live grey of the same outline is the photo's own, so they compare.
  EXPECT_EQ(pagePhoto::liveGrey(desk_.picture, *photo->quad, false), photo->grey);
  // The BGRA copy checks that liveGrey also takes camera-layout frames.
  cv::Mat bgra;
  cv::cvtColor(desk_.picture, bgra, cv::COLOR_BGR2BGRA);
  EXPECT_EQ(pagePhoto::liveGrey(bgra, *photo->quad, false), photo->grey);
}

TEST_F(PagePhotoOnADesk, UpsideDownGivesTheHalfTurnedPhoto) {
  const auto upright = flatten(desk_.picture, false);
  const auto turned = flatten(desk_.picture, true);
  ASSERT_TRUE(upright && turned);
  EXPECT_EQ(upright->quad, turned->quad);
  ASSERT_EQ(upright->thumbnail.size(), turned->thumbnail.size());
  cv::Mat back;
  cv::rotate(turned->thumbnail, back, cv::ROTATE_180);
  // Mean absolute difference per channel value: the L1 norm divided by the thumbnail's pixel count
  // times 3 channels.
  const double difference = cv::norm(upright->thumbnail, back, cv::NORM_L1) /
                            static_cast<double>(upright->thumbnail.total() * 3);
  const double unturned = cv::norm(upright->thumbnail, turned->thumbnail, cv::NORM_L1) /
                          static_cast<double>(upright->thumbnail.total() * 3);
  // Turned back, the half-turned thumbnail matches the upright one to under 2 levels on average.
  EXPECT_LT(difference, 2.0);
  EXPECT_GT(unturned, 4 * difference);  // the writing sits at the top: turning shows
  // With upsideDown set, liveGrey matches the turned photo's grey as well.
  EXPECT_EQ(pagePhoto::liveGrey(desk_.picture, *turned->quad, true), turned->grey);
}

}  // namespace
}  // namespace vellora
