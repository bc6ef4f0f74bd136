#pragma once
// The desktop's camera privacy settings, on desktops that have a page for them.

#include <optional>
#include <string>
#include <vector>

namespace vellora {

// The command that shows them, program path first, when that program is on
// PATH; nothing on desktops without such a page.
std::optional<std::vector<std::string>> cameraPrivacySettingsCommand();

// Starts that command; says whether it started, with a log line when not.
bool openCameraPrivacySettings();

}  // namespace vellora
