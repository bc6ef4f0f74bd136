#pragma once
// The "paper" events for the page. They go straight to the page, with or
// without a workspace.

#include <string_view>

#include "model/event.h"
#include "model/paper_camera.h"

namespace vellora::paperEvent {

EventDictionary state(const PaperReport& report);
// `flags`: the nine page flags.
EventDictionary page(const nlohmann::json& flags);
// `photo`: the photo as the page reads it; its "id" becomes "photo".
EventDictionary capture(std::string_view requestId, const nlohmann::json& photo);
EventDictionary error(std::string_view requestId, std::string_view message);
// The student asked for their paper to be checked.
EventDictionary check();

}  // namespace vellora::paperEvent
