#pragma once
// The script injected at the start of every main-frame document: it announces
// the desktop shell to the page, marks the document, turns off rubber-band
// scrolling and reports the page's theme.

#include <string>

#include "model/app_info.h"

namespace vellora {

std::string bootScript(const AppInfo& info);

}  // namespace vellora
