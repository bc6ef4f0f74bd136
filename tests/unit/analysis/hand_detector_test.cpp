// The hand detector on a real photograph, and without its models. The photo
// tests need the models that tools/models/fetch-hand-models makes; they skip
// without them.

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/mediapipe_hand_detector.h"
#include "analysis/picture_space.h"
#include "core/log.h"

namespace vellora {
namespace {

// Runs MediaPipeHandDetector on a fixture photo of an open hand and checks that its 21 joints,
// converted to pixels, fall inside boxes measured on that photo. It does this for the photo alone,
// for the photo placed on a larger desk, and for the photo turned a quarter. placed() maps each
// measured box into scene coordinates the same way scene() pastes the photo, so the expected boxes
// follow the picture. One detector is built per suite and shared by the parameterised and fixture
// tests, which skip when it is not ready. Separate tests without models check that detection then
// returns nothing, logs its reason once, and rejects files with the wrong content.
const std::filesystem::path photo =
    std::filesystem::path(__FILE__).parent_path() / "../../fixtures/hands/open_hand_on_desk.jpg";

// Measured by eye on open_hand_on_desk.jpg (640 × 480, pixels from the top
// left). The wrist lies beyond the left edge, so the hand's box runs past it.
const cv::Rect2d handBox(-80, 0, 80 + 555, 460);
struct Fingertip {
  int joint;
  cv::Rect2d box;
};
// Joints 4, 8, 12, 16 and 20 are checked as fingertips; each box is where that joint should land
// on the unplaced photo.
const std::vector<Fingertip> fingertips = {
    {4, {225, 0, 50, 50}},     // thumb
    {8, {455, 115, 45, 55}},   // index
    {12, {505, 230, 50, 55}},  // middle
    {16, {475, 295, 55, 55}},  // ring
    {20, {395, 410, 55, 50}},  // little finger
};

cv::Mat loadPhoto() {
  cv::Mat picture = cv::imread(photo.string());
  // An unreadable photo counts as a failure rather than a skip.
  if (picture.empty()) ADD_FAILURE() << "cannot read " << photo;
  return picture;
}

std::vector<cv::Point2d> pixels(const Hand& hand, cv::Size picture) {
  std::vector<cv::Point2d> points;
  for (const auto& joint : hand.joints)
    points.push_back(pictureSpace::toPixel(joint.location, picture));
  return points;
}

// How the photo's pixels move when it is placed in a larger scene.
struct Placement {
  const char* name;
  cv::Size scene;
  cv::Point offset;  // where the photo's (turned) top left lands
  bool turned;       // turned a quarter clockwise: fingers point down
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

cv::Point2d placed(cv::Point2d p, const Placement& placement, cv::Size photoSize) {
  // A quarter clockwise turn moves photo pixel (x, y) to (height − y, x): on the 480-row photo,
  // the top left (0, 0) goes to (480, 0), the top right of the turned picture.
  const cv::Point2d q = placement.turned ? cv::Point2d(photoSize.height - p.y, p.x) : p;
  return q + cv::Point2d(placement.offset);
}

cv::Rect2d placed(const cv::Rect2d& box, const Placement& placement, cv::Size photoSize) {
  const cv::Point2d a = placed(box.tl(), placement, photoSize);
  const cv::Point2d b = placed(box.br(), placement, photoSize);
  // Turning swaps which corners are smallest and largest, so the box is rebuilt from the per-axis
  // minimum and maximum of the two mapped corners.
  return {cv::Point2d(std::min(a.x, b.x), std::min(a.y, b.y)),
          cv::Point2d(std::max(a.x, b.x), std::max(a.y, b.y))};
}

cv::Mat scene(const cv::Mat& picture, const Placement& placement) {
  cv::Mat desk(placement.scene, CV_8UC3, cv::Scalar(205, 210, 212));
  cv::Mat content = picture;
  if (placement.turned) cv::rotate(picture, content, cv::ROTATE_90_CLOCKWISE);
  // The photo must fit inside the scene at its offset; the turned case puts a 480 × 640 picture at
  // (300, 40), ending at (780, 680) within 1280 × 720.
  content.copyTo(desk(cv::Rect(placement.offset, content.size())));
  return desk;
}

class HandDetectorOnPhoto : public ::testing::TestWithParam<Placement> {
 protected:
  // Constructed without a folder, once for the whole suite, and deleted in TearDownTestSuite.
  static void SetUpTestSuite() { detector = new MediaPipeHandDetector(); }
  static void TearDownTestSuite() {
    delete detector;
    detector = nullptr;
  }
  void SetUp() override {
    // Skipping in SetUp skips the test body as well, so no test below runs detect on a detector
    // without models.
    if (!detector->ready()) GTEST_SKIP() << "hand models absent: " << detector->problem();
  }
  static MediaPipeHandDetector* detector;
};
MediaPipeHandDetector* HandDetectorOnPhoto::detector = nullptr;

TEST_P(HandDetectorOnPhoto, JointsLandOnTheHand) {
  const Placement& placement = GetParam();
  const cv::Mat picture = loadPhoto();
  const cv::Mat input = scene(picture, placement);
  const auto hands = detector->detect(input, 2);
  ASSERT_EQ(hands.size(), 1u);
  const Hand& hand = hands[0];
  EXPECT_GT(hand.presence, 0.8f);
  ASSERT_EQ(hand.joints.size(), 21u);
  // Each joint's confidence is expected to equal the hand's presence.
  for (const auto& joint : hand.joints) EXPECT_FLOAT_EQ(joint.confidence, hand.presence);

  const auto points = pixels(hand, input.size());
  // Boxes are mapped using the original photo size, since placed() turns within the photo before
  // adding the offset.
  const cv::Rect2d box = placed(handBox, placement, picture.size());
  for (std::size_t j = 0; j < points.size(); ++j) {
    EXPECT_TRUE(box.contains(points[j])) << "joint " << j << " at " << points[j];
  }
  for (const auto& tip : fingertips) {
    const cv::Rect2d tipBox = placed(tip.box, placement, picture.size());
    EXPECT_TRUE(tipBox.contains(points[tip.joint]))
        << "joint " << tip.joint << " at " << points[tip.joint] << ", expected in " << tipBox;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, HandDetectorOnPhoto,
    ::testing::Values(Placement{"photo_alone", {640, 480}, {0, 0}, false},
                      Placement{"on_a_wide_desk", {1920, 1080}, {900, 300}, false},
                      Placement{"turned_fingers_down", {1280, 720}, {300, 40}, true}),
    [](const ::testing::TestParamInfo<Placement>& placement) {
      return std::string(placement.param.name);
    });

TEST_F(HandDetectorOnPhoto, TwoHandsAreReportedApartAndLimitedByMaxHands) {
  // The photo beside its mirror image: a right hand and a "left" one.
  const cv::Mat picture = loadPhoto();
  cv::Mat mirrored;
  cv::flip(picture, mirrored, 1);
  cv::Mat both;
  // The mirrored copy goes on the left and the original on the right, so the seam lies at x = 640.
  cv::hconcat(mirrored, picture, both);

  const auto two = detector->detect(both, 2);
  ASSERT_EQ(two.size(), 2u);
  // Hands are expected in order of falling presence.
  EXPECT_GE(two[0].presence, two[1].presence);
  // The wrists meet at the seam, so the two hands' boxes overlap there.
  const double seam = picture.cols;
  // Mirroring reflects x about the seam, so the box's x range of −80 to 555 becomes 85 to 720 on
  // the left; the original shifts by 640 to 560 to 1195.
  const cv::Rect2d mirroredBox(seam - handBox.br().x, handBox.y, handBox.width, handBox.height);
  const cv::Rect2d originalBox(seam + handBox.x, handBox.y, handBox.width, handBox.height);
  int onLeft = 0;
  for (const auto& hand : two) {
    const auto points = pixels(hand, both.size());
    // The wrists meet at the seam, so joint 12, the middle fingertip, decides which side a hand is
    // on.
    const bool left = points[12].x < seam;  // middle fingertip
    onLeft += left ? 1 : 0;
    const cv::Rect2d& box = left ? mirroredBox : originalBox;
    for (const auto& p : points) EXPECT_TRUE(box.contains(p)) << "a joint strays: " << p;
  }
  EXPECT_EQ(onLeft, 1);

  // A maxHands of 1 caps the result even when two hands are visible.
  EXPECT_EQ(detector->detect(both, 1).size(), 1u);
}

TEST_F(HandDetectorOnPhoto, FindsNoHandOnAnEmptyDesk) {
  cv::Mat desk(1080, 1920, CV_8UC3, cv::Scalar(205, 210, 212));
  // randn overwrites the fill with noise around 200, spread 8, giving a textured desk with no
  // hand.
  cv::randn(desk, cv::Scalar::all(200), cv::Scalar::all(8));
  EXPECT_TRUE(detector->detect(desk, 2).empty());
}

TEST(HandDetectorWithoutModels, FindsNothingAndSaysWhyOnce) {
  std::vector<std::string> lines;
  // setSink returns the previous sink, which is put back before the assertions so that a failing
  // check leaves logging as it was.
  const auto previous = log::setSink([&](std::string_view line) { lines.emplace_back(line); });
  const auto empty = std::filesystem::temp_directory_path() / "vellora-no-hand-models";
  std::filesystem::create_directories(empty);
  MediaPipeHandDetector detector(empty);
  const cv::Mat picture(480, 640, CV_8UC3, cv::Scalar::all(128));
  EXPECT_FALSE(detector.ready());
  EXPECT_TRUE(detector.detect(picture, 2).empty());
  // A second detect must not log again; the single expected line covers both calls.
  EXPECT_TRUE(detector.detect(picture, 2).empty());
  log::setSink(previous);
  ASSERT_EQ(lines.size(), 1u);
  // rfind with a start of 0 checks that the line begins with log::paperPrefix.
  EXPECT_EQ(lines[0].rfind(std::string(log::paperPrefix), 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("palm_detection_lite.onnx"), std::string::npos) << lines[0];
}

TEST(HandDetectorWithoutModels, RefusesAModelThatIsNotTheExpectedOne) {
  const auto folder = std::filesystem::temp_directory_path() / "vellora-wrong-hand-models";
  std::filesystem::create_directories(folder);
  for (auto file : {hands::palmModelFile, hands::landmarkModelFile}) {
    // Files with the right names but the wrong content must make the detector not ready, with a
    // problem naming them as not the expected model.
    std::ofstream(folder / file) << "not a model";
  }
  MediaPipeHandDetector detector(folder);
  EXPECT_FALSE(detector.ready());
  EXPECT_NE(detector.problem().find("not the expected model"), std::string::npos)
      << detector.problem();
}

}  // namespace
}  // namespace vellora
