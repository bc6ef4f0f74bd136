#pragma once
// Stand-ins for the camera's platform: a camera service whose devices,
// permission and frames the test controls, and a page finder that reports
// whatever outline the test sets.

#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "analysis/detectors.h"
#include "camera/camera_service.h"

namespace vellora::testing {

struct FakeCameraService final : CameraService {
  std::vector<CameraDevice> list;
  std::optional<std::string> defaultId;
  CameraPermission access = CameraPermission::granted;
  std::vector<std::function<void(bool)>> questions;  // unanswered permission requests
  int privacyOpens = 0;
  bool deskViewSetUp = false;
  std::vector<std::string> session;  // "configure <id>", "start", "stop", in order
  std::function<void()> changed;
  std::function<void(FramePtr)> frames;
  FaultHandler faults;
  std::vector<double> gaps;  // every least frame gap asked for, in seconds

  std::vector<CameraDevice> devices() override { return list; }
  std::optional<std::string> defaultDevice() override { return defaultId; }
  void setDevicesChanged(std::function<void()> callback) override { changed = std::move(callback); }
  CameraPermission permission() override { return access; }
  void requestPermission(std::function<void(bool)> answer) override {
    questions.push_back(std::move(answer));
  }
  void openPrivacySettings() override { ++privacyOpens; }
  bool offersDeskViewSetUp() override { return deskViewSetUp; }
  std::optional<std::string> presentDeskViewSetUp() override { return "no set-up here"; }
  void setFrameHandler(std::function<void(FramePtr)> handler) override {
    frames = std::move(handler);
  }
  void setLeastFrameGap(Seconds gap) override { gaps.push_back(gap.count()); }
  void setFaultHandler(FaultHandler handler) override { faults = std::move(handler); }
  void configure(const std::string& id) override { session.push_back("configure " + id); }
  void start() override { session.push_back("start"); }
  void stop() override { session.push_back("stop"); }

  void plugIn(CameraDevice device) {
    list.push_back(std::move(device));
    if (changed) changed();
  }
  void unplug(const std::string& id) {
    std::erase_if(list, [&](const CameraDevice& d) { return d.id == id; });
    if (changed) changed();
  }
  void deliver(FramePtr frame) {
    if (frames) frames(std::move(frame));
  }
  void fail(CameraFault fault, const std::string& detail = "") {
    if (faults) faults(fault, detail);
  }
};

// Finds the outline the test last set, with its confidence, in any picture,
// and counts the pictures it looked at.
struct SetPageFinder final : PageFinder {
  void set(std::optional<PageOutline> outline) {
    std::lock_guard lock(mutex);
    current = outline;
  }
  // From now on every search throws, as a library might.
  void breakDown(bool broken) {
    std::lock_guard lock(mutex);
    throws = broken;
  }
  PageFindings find(const cv::Mat&, const std::vector<Point>&, const RectangleSettings&) override {
    std::lock_guard lock(mutex);
    ++calls;
    if (throws) throw std::runtime_error("the page finder broke");
    return {current, {}};
  }
  int searches() {
    std::lock_guard lock(mutex);
    return calls;
  }
  std::mutex mutex;
  std::optional<PageOutline> current;
  int calls = 0;
  bool throws = false;
};

// A camera frame: a light sheet with a few dark lines on a dark desk.
inline FramePtr deskFrame(cv::Size size = {320, 240}, double light = 1.0) {
  cv::Mat bgr(size, CV_8UC3, cv::Scalar(40, 50, 60) * light);
  const cv::Rect sheet(size.width / 4, size.height / 6, size.width / 2, size.height * 2 / 3);
  cv::rectangle(bgr, sheet, cv::Scalar(235, 235, 235) * light, cv::FILLED);
  for (int y = sheet.y + 12; y < sheet.y + sheet.height - 8; y += 14) {
    cv::line(bgr, {sheet.x + 10, y}, {sheet.x + sheet.width - 10, y}, cv::Scalar(30, 30, 30), 2);
  }
  cv::Mat bgra;
  cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
  return std::make_shared<const Frame>(Frame{bgra, nullptr});
}

// The sheet of `deskFrame`, normalised with the origin at the lower left.
inline PageQuad deskSheet() {
  return {{0.25, 0.8333}, {0.75, 0.8333}, {0.75, 0.1667}, {0.25, 0.1667}};
}

}  // namespace vellora::testing
