#pragma once
// Camera access inside a sandbox, through the desktop portal's Camera
// interface on the session bus. The portal shows the question to the user and
// records the answer for the application; we only need its verdict, since our
// own GStreamer sources then open the devices the sandbox lets us see.
//
// Everything here runs on the main thread (the default GLib main context):
// calls are made there and answers arrive there, never before the call
// returns.

#include <glib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vellora {

class CameraPortal {
 public:
  enum class Answer { granted, denied, failed };

  // The portal on the session bus, or on the bus at `busAddress` when given.
  explicit CameraPortal(std::optional<std::string> busAddress = std::nullopt);
  // Answers still awaited are dropped: their callbacks never run.
  ~CameraPortal();
  CameraPortal(const CameraPortal&) = delete;
  CameraPortal& operator=(const CameraPortal&) = delete;

  // The last verdict of this process: true granted, false denied, nothing
  // before the user has answered (a failed request decides nothing).
  [[nodiscard]] std::optional<bool> remembered() const;

  // Asks the user for the camera. Calls made while a question is open wait for
  // the same answer. A missing bus or portal answers `failed`, with a log line.
  void accessCamera(std::function<void(Answer)> answer);

  // Whether the portal sees a camera at all; nothing when it cannot tell.
  void isCameraPresent(std::function<void(std::optional<bool>)> answer);

  // The object the portal will answer on, for a caller with this unique bus
  // name (":1.42") and this handle token.
  static std::string requestPath(std::string_view uniqueName, std::string_view token);
  // The verdict carried by a Request.Response signal's parameters, (ua{sv}).
  static Answer answerOf(GVariant* parameters);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace vellora
