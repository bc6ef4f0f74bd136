#include "camera/frame_sink.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "support/manual_loop.h"

namespace vellora {
namespace {

using testing::ManualLoop;

// A frame of fine stripes, like lines of handwriting seen from afar; more
// blur means a lower sharpness.
FramePtr stripes(double blur, cv::Size size = {320, 240}) {
  cv::Mat grey(size, CV_8UC1, cv::Scalar(40));
  for (int x = 0; x < size.width; x += 4)
    cv::rectangle(grey, cv::Rect(x, 0, 2, size.height), cv::Scalar(220), cv::FILLED);
  if (blur > 0) cv::GaussianBlur(grey, grey, cv::Size(), blur);
  cv::Mat bgra;
  cv::cvtColor(grey, bgra, cv::COLOR_GRAY2BGRA);
  return std::make_shared<const Frame>(Frame{bgra, nullptr});
}

struct CountingFinder final : PageFinder {
  int calls = 0;
  PageFindings find(const cv::Mat&, const std::vector<Point>&, const RectangleSettings&) override {
    ++calls;
    return {};
  }
};

struct SinkFixture {
  ManualLoop loop;
  std::shared_ptr<CountingFinder> finder = std::make_shared<CountingFinder>();
  std::shared_ptr<FrameSink> sink =
      FrameSink::create(loop, loop, std::make_shared<PageAnalyzer>(finder, nullptr));
  std::vector<FramePtr> results;
  int doneCalls = 0;

  void startBurst(double seconds = 0.35, std::optional<Rect> region = std::nullopt) {
    sink->burst(Seconds(seconds), region, [this](FramePtr f) {
      ++doneCalls;
      results.push_back(std::move(f));
    });
  }
  void frameAfter(double seconds, FramePtr frame) {
    loop.advance(Seconds(seconds));
    sink->receive(std::move(frame));
  }
};

TEST(FrameSink, SharpnessFallsWithBlurAndIgnoresTinyRegions) {
  EXPECT_GT(FrameSink::sharpness(*stripes(0), std::nullopt),
            FrameSink::sharpness(*stripes(1), std::nullopt));
  EXPECT_GT(FrameSink::sharpness(*stripes(1), std::nullopt),
            FrameSink::sharpness(*stripes(3), std::nullopt));
  // Sharp only on the left half: a region there scores higher than the frame.
  FramePtr half = stripes(0);
  cv::Mat right = half->bgra(cv::Rect(160, 0, 160, 240));
  cv::GaussianBlur(right, right, cv::Size(), 6);
  const float whole = FrameSink::sharpness(*half, std::nullopt);
  EXPECT_GT(FrameSink::sharpness(*half, Rect{0, 0, 0.5, 1}), whole);
  EXPECT_FLOAT_EQ(FrameSink::sharpness(*half, Rect{0, 0, 0.04, 0.5}),
                  whole);  // too narrow: whole frame
  // A wide frame is scored on 640 columns, so its score matches its 640-wide copy.
  const FramePtr wide = stripes(0, {1920, 1080});
  cv::Mat narrow;
  cv::resize(wide->bgra, narrow, {640, 360}, 0, 0, cv::INTER_LINEAR);
  EXPECT_NEAR(FrameSink::sharpness(*wide, std::nullopt),
              FrameSink::sharpness(Frame{narrow, nullptr}, std::nullopt), 1e-4);
}

TEST(FrameSink, ABurstKeepsTheStrictlySharpestFrameUpToTheOneThatCrossesItsEnd) {
  SinkFixture f;
  const FramePtr soft = stripes(3), sharp = stripes(1), sharpTwin = stripes(1),
                 sharpest = stripes(0);
  f.startBurst();
  f.frameAfter(0.1, soft);
  f.frameAfter(0.1, sharp);
  f.frameAfter(0.1, sharpTwin);  // as sharp, later: the earlier stays
  EXPECT_EQ(f.doneCalls, 0);
  f.frameAfter(0.1, sharpest);  // crosses the end: scored, wins, ends the burst
  ASSERT_EQ(f.doneCalls, 1);
  EXPECT_EQ(f.results[0], sharpest);
  f.loop.advance(Seconds(2));  // the fallback finds nothing left to end
  EXPECT_EQ(f.doneCalls, 1);

  SinkFixture g;
  g.startBurst();
  g.frameAfter(0.1, sharp);
  g.frameAfter(0.1, sharpTwin);
  g.frameAfter(0.2, soft);
  ASSERT_EQ(g.results.size(), 1u);
  EXPECT_EQ(g.results[0], sharp);
}

TEST(FrameSink, WhenFramesStopTheFallbackEndsTheBurstWithTheLatestFrame) {
  SinkFixture f;
  const FramePtr before = stripes(2);
  f.sink->receive(before);
  f.startBurst(0.35);
  f.loop.advance(Seconds(1.34));
  EXPECT_EQ(f.doneCalls, 0);
  f.loop.advance(Seconds(0.02));
  ASSERT_EQ(f.doneCalls, 1);
  EXPECT_EQ(f.results[0], before);

  SinkFixture empty;
  empty.startBurst();
  empty.loop.advance(Seconds(2));
  ASSERT_EQ(empty.doneCalls, 1);
  EXPECT_EQ(empty.results[0], nullptr);
}

TEST(FrameSink, ASecondBurstEndsTheFirstAndAStaleFallbackLeavesTheNewOneAlone) {
  SinkFixture f;
  const FramePtr first = stripes(1);
  f.startBurst(0.35);
  f.frameAfter(0.1, first);
  f.startBurst(0.35);  // the first burst ends now, with its best frame
  ASSERT_EQ(f.doneCalls, 1);
  EXPECT_EQ(f.results[0], first);
  // The first burst's fallback (at 1.35 s) must not cut the second short.
  f.loop.advance(Seconds(1.3));
  EXPECT_EQ(f.doneCalls, 1);
  f.loop.advance(Seconds(0.2));
  EXPECT_EQ(f.doneCalls, 2);
}

TEST(FrameSink, LooksAreThrottledAndPausedDuringBursts) {
  SinkFixture f;
  int looks = 0;
  f.sink->setOnLook([&](const PageLook&) { ++looks; });
  const FramePtr frame = stripes(1);
  f.frameAfter(0, frame);  // the first frame is analysed
  f.frameAfter(0.1, frame);
  f.frameAfter(0.06, frame);  // exactly 0.16 s later: not yet
  EXPECT_EQ(looks, 1);
  f.frameAfter(0.01, frame);
  EXPECT_EQ(looks, 2);
  f.startBurst(0.35);
  for (int i = 0; i < 4; ++i) f.frameAfter(0.1, frame);  // the fourth ends the burst
  EXPECT_EQ(looks, 2);
  f.frameAfter(0.01, frame);  // first frame after it, more than 0.16 s since the last look
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(f.sink->latest(), frame);
  f.sink->dropLatest();
  EXPECT_EQ(f.sink->latest(), nullptr);
}

TEST(FrameSink, AStillPictureAsksForOneFrameALookUntilItChangesOrABurstStarts) {
  SinkFixture f;
  std::vector<double> gaps;
  f.sink->setOnLook([](const PageLook&) {});
  f.sink->setOnPace([&](Seconds gap) { gaps.push_back(gap.count()); });
  const FramePtr still = stripes(1);
  cv::Mat covered = still->bgra.clone();
  cv::rectangle(covered, cv::Rect(100, 80, 90, 60), cv::Scalar(20, 20, 20, 255), cv::FILLED);
  const FramePtr other = std::make_shared<const Frame>(Frame{covered, nullptr});
  f.frameAfter(0, still);  // analysed: nothing known yet
  EXPECT_TRUE(gaps.empty());
  f.frameAfter(0.2, still);
  f.frameAfter(0.2, still);
  EXPECT_EQ(gaps, std::vector<double>({0.16}));
  EXPECT_EQ(f.finder->calls, 1);

  f.startBurst(0.35);  // the sharpest of every frame
  EXPECT_EQ(gaps, std::vector<double>({0.16, 0.0}));
  for (int i = 0; i < 4; ++i) f.frameAfter(0.1, still);
  f.frameAfter(0.2, still);
  EXPECT_EQ(gaps, std::vector<double>({0.16, 0.0, 0.16}));

  f.frameAfter(0.2, other);  // a change: every frame again, and analysed
  EXPECT_EQ(gaps, std::vector<double>({0.16, 0.0, 0.16, 0.0}));
  EXPECT_EQ(f.finder->calls, 2);
}

TEST(FrameSink, WithoutALookCallbackFramesStillCountAsLooked) {
  SinkFixture f;
  const FramePtr frame = stripes(1);
  f.frameAfter(0, frame);  // nobody listens, but the look time moves on
  int looks = 0;
  f.sink->setOnLook([&](const PageLook&) { ++looks; });
  f.frameAfter(0.1, frame);
  EXPECT_EQ(looks, 0);
  EXPECT_EQ(f.finder->calls, 0);
  f.frameAfter(0.1, frame);
  EXPECT_EQ(looks, 1);
}

}  // namespace
}  // namespace vellora
