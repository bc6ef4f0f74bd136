#pragma once
// A desk camera over fakes: a manual loop and clock, workers the test runs by
// hand, in-memory settings, a fake camera service and a page finder that
// reports the outline the test sets.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "camera/desk_camera.h"
#include "core/memory_settings.h"
#include "support/camera_fakes.h"
#include "support/manual_loop.h"
#include "support/manual_workers.h"

namespace vellora::testing {

struct DeskCameraFixture {
  explicit DeskCameraFixture(std::vector<std::filesystem::path> fixtures = {},
                             const std::function<void(MemorySettings&)>& saved = {}) {
    if (saved) saved(settings);
    service->list = {webcam};
    service->defaultId = webcam.id;
    camera = DeskCamera::create(
        {loop, loop, settings, workers, service, std::make_shared<PageAnalyzer>(finder, nullptr)},
        std::move(fixtures));
    camera->setOnChange([this] { ++changes; });
    camera->setOnPage([this] { ++pages; });
  }

  // Work still under way holds the camera, as it does in the application
  // until it ends; let it end, so the camera goes with the fixture.
  ~DeskCameraFixture() {
    service->questions.clear();
    advance(10);
  }
  DeskCameraFixture(const DeskCameraFixture&) = delete;
  DeskCameraFixture& operator=(const DeskCameraFixture&) = delete;

  // Runs everything that is ready: posted tasks and queued work, until quiet.
  void settle() {
    do loop.runPosted();
    while (workers.runAll() > 0);
  }
  void advance(double seconds) {
    loop.advance(Seconds(seconds));
    settle();
  }

  static PageLook look(std::optional<PageQuad> quad, float confidence = 0.9f,
                       std::vector<Point> hands = {}) {
    PageLook l;
    l.quad = quad;
    l.confidence = quad ? confidence : 0;
    l.hands = std::move(hands);
    return l;
  }

  // An open camera on the webcam whose page has held still long enough.
  void steadyPage(PageQuad quad = deskSheet()) {
    camera->setOpen(true, false);
    finder->set(PageOutline{quad, 0.9f});
    camera->apply(look(quad));
    loop.advance(Seconds(0.6));
    camera->apply(look(quad));
    settle();
  }

  CameraDevice webcam{"/dev/video0", "Integrated Webcam", false, 1280, 720};
  CameraDevice deskView{"/dev/video2", "Phone Desk View Camera", true, 1920, 1440};
  ManualLoop loop;
  MemorySettings settings;
  ManualWorkers workers;
  std::shared_ptr<FakeCameraService> service = std::make_shared<FakeCameraService>();
  std::shared_ptr<SetPageFinder> finder = std::make_shared<SetPageFinder>();
  std::shared_ptr<DeskCamera> camera;
  int changes = 0;
  int pages = 0;
};

}  // namespace vellora::testing
