#pragma once
// One step of the screenshot run: wait until `ready`, then `act`; the picture
// is taken once the window has had time to settle.

#include <functional>
#include <string>

#include "app/vellora_application.h"

namespace vellora::screenshots {

struct Step {
  std::string picture;  // empty: no picture
  std::function<bool(VelloraApplication&)> ready;
  std::function<void(VelloraApplication&)> act;
};

}  // namespace vellora::screenshots
