#pragma once
// What the paper camera needs from the platform's cameras: the devices, the
// permission, and one capture session delivering BGRA frames.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/frame.h"
#include "core/loop.h"

namespace vellora {

struct CameraDevice {
  std::string id;    // unique and stable while the device is connected
  std::string name;  // as the device names itself
  bool deskView = false;
  // The picture size the camera delivers at; 0 when unknown.
  int width = 0, height = 0;
  // What it is asked for, in words ("1920x1080 MJPEG at 15 fps"); empty when unknown.
  std::string picture = {};
  bool operator==(const CameraDevice&) const = default;
};

enum class CameraPermission { granted, notDetermined, denied };

// Why a camera gives no pictures although it was started: another program
// holds it, it would not start, it stopped (unplugged, or its stream ended),
// or it started but never sent a picture.
enum class CameraFault { busy, couldNotStart, stopped, silent };

class CameraService {
 public:
  virtual ~CameraService() = default;

  // Every video source now connected, in discovery order.
  virtual std::vector<CameraDevice> devices() = 0;
  // The desktop's default video source, if it names one.
  virtual std::optional<std::string> defaultDevice() = 0;
  // Called on the main thread when devices come or go.
  virtual void setDevicesChanged(std::function<void()> changed) = 0;

  virtual CameraPermission permission() = 0;
  // Asks the user; `answer` runs on the main thread.
  virtual void requestPermission(std::function<void(bool granted)> answer) = 0;
  virtual void openPrivacySettings() = 0;

  // Whether the platform has a desk-view set-up to present.
  virtual bool offersDeskViewSetUp() = 0;
  // Presents the platform's desk-view set-up; the reason when it could not.
  virtual std::optional<std::string> presentDeskViewSetUp() = 0;

  // The session. These return at once; the work happens in order on the
  // service's session thread. Frames reach the handler on the frames thread.
  virtual void setFrameHandler(std::function<void(FramePtr)> handler) = 0;
  // Frames that come sooner than `gap` after the last one delivered are
  // dropped before they cost a decode or a conversion; zero delivers every
  // frame. Any thread; holds across sessions.
  virtual void setLeastFrameGap(Seconds gap) = 0;
  // Called on the main thread when the session fails (never `silent`: the
  // paper camera notices that itself), at most once for each start, with
  // the platform's own words for the log.
  using FaultHandler = std::function<void(CameraFault, const std::string& detail)>;
  virtual void setFaultHandler(FaultHandler handler) = 0;
  virtual void configure(const std::string& deviceId) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
};

}  // namespace vellora
