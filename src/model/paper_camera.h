#pragma once
// What the model asks of the paper camera.

#include <functional>

namespace vellora {

class PaperCamera {
 public:
  virtual ~PaperCamera() = default;
  // `automatic`: opened by the page on its own, not at the student's request.
  virtual void setOpen(bool open, bool automatic) = 0;
  // Called on the main thread when the camera's state or its page flags change.
  virtual void setOnChange(std::function<void()> callback) = 0;
  virtual void setOnPage(std::function<void()> callback) = 0;
};

}  // namespace vellora
