#pragma once
// The cameras through GStreamer: a device monitor for video sources and their
// comings and goings, and one pipeline per configured device, asked for its
// best picture (raw or MJPEG), that ends in an appsink handing over BGRA
// frames (see camera_pipeline.h).
//
// A virtual camera can stand in for hardware, for tests and demonstrations:
// VELLORA_VIRTUAL_CAMERA="Name=pipeline description". The description
// produces raw video ("videotestsrc is-live=true"), or MJPEG when it ends in
// image/jpeg caps ("… ! jpegenc ! image/jpeg,width=1920,height=1080").
//
// Outside a sandbox the device nodes are the only gate, so access counts as
// granted; inside one the desktop portal asks the user.

#include <gst/gst.h>

#include <memory>
#include <mutex>
#include <optional>

#include "camera/camera_service.h"
#include "core/serial_queue.h"
#include "platform/camera_portal.h"

namespace vellora {

class GstCameraService final : public CameraService {
 public:
  struct Shared;  // what the streaming thread and bus watches may touch after we are gone
  struct Virtual {
    std::string name;
    std::string pipeline;
  };
  // The virtual camera named by the environment, if any.
  static std::optional<Virtual> virtualFromEnvironment();

  explicit GstCameraService(std::optional<Virtual> virtualCamera = virtualFromEnvironment());
  ~GstCameraService() override;

  std::vector<CameraDevice> devices() override;
  std::optional<std::string> defaultDevice() override;
  void setDevicesChanged(std::function<void()> changed) override;
  CameraPermission permission() override;
  void requestPermission(std::function<void(bool granted)> answer) override;
  void openPrivacySettings() override;
  bool offersDeskViewSetUp() override { return false; }
  std::optional<std::string> presentDeskViewSetUp() override;
  void setFrameHandler(std::function<void(FramePtr)> handler) override;
  void setLeastFrameGap(Seconds gap) override;
  void setFaultHandler(FaultHandler handler) override;
  void configure(const std::string& deviceId) override;
  void start() override;
  void stop() override;

  static constexpr const char* virtualPrefix = "virtual:";

  // What an error from a camera's pipeline means for the student: `busy`
  // for a device held elsewhere, else `couldNotStart` before its first
  // picture and `stopped` after.
  static CameraFault faultOf(GQuark domain, int code, bool picturesSeen);

 private:
  // A failure the bus said nothing of waits this long (ms) for its words.
  static constexpr guint fallbackDelay = 250;
  static void report(const std::shared_ptr<Shared>& shared, std::uint64_t session,
                     CameraFault fault, std::string detail, guint delay = 0);
  void rebuild(const std::string& deviceId);  // session thread
  void watchBus();                            // session thread
  static gboolean busMessage(GstBus*, GstMessage* message, gpointer watch);
  static gboolean monitorMessage(GstBus*, GstMessage* message, gpointer self);

  std::optional<Virtual> virtual_;
  std::unique_ptr<CameraPortal> portal_;  // inside a sandbox only
  GstDeviceMonitor* monitor_ = nullptr;
  guint monitorWatch_ = 0;
  std::function<void()> devicesChanged_;
  FaultHandler faultHandler_;  // main thread
  std::shared_ptr<Shared> shared_;
  GstElement* pipeline_ = nullptr;  // session thread only
  GstBus* watchedBus_ = nullptr;    // session thread only
  SerialQueue session_;             // last: drains before the rest goes
};

}  // namespace vellora
