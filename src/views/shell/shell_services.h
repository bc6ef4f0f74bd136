#pragma once
// What the window's views need from the application around them.

#include <functional>
#include <memory>

#include "camera/desk_camera.h"
#include "core/desktop.h"
#include "views/paper/paper_view_services.h"

namespace vellora {

struct ShellServices {
  // Where links the student asked for (a mail to support) are opened.
  Desktop& desktop;
  // Milliseconds since 1970, now.
  std::function<double()> now;
  // The start of the local day that holds a time, in the same units.
  std::function<double(double)> startOfDay;
  // What the paper views run on, and the model's paper camera once it is made.
  PaperViewServices paper;
  std::function<std::shared_ptr<DeskCamera>()> deskCamera;
};

}  // namespace vellora
