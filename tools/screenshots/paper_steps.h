#pragma once
// The paper camera's states, shown from a test picture: the set-up guide,
// then the card. States a test picture never reaches on its own (a camera
// that asks for access, a hint, a failure) are set on the camera directly.

#include <vector>

#include "step.h"

namespace vellora::screenshots {

std::vector<Step> paperSteps();

}  // namespace vellora::screenshots
