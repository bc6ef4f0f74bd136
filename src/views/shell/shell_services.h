#pragma once
// What the window's views need from the application around them.

#include <functional>

#include "core/desktop.h"

namespace vellora {

struct ShellServices {
  // Where links the student asked for (a mail to support) are opened.
  Desktop& desktop;
  // Milliseconds since 1970, now.
  std::function<double()> now;
  // The start of the local day that holds a time, in the same units.
  std::function<double(double)> startOfDay;
};

}  // namespace vellora
