#pragma once
// Script texts evaluated in the page: event dispatch and in-app navigation.

#include <optional>
#include <string>
#include <string_view>

#include "core/origin.h"
#include "model/event.h"

namespace vellora {

// Compact JSON for script text. U+2028, U+2029 and "</" are escaped so the
// text stays one statement anywhere it is placed. Nothing when the value
// cannot be serialised (text that is not UTF-8).
std::optional<std::string> scriptJson(const nlohmann::json& value);

// `text` as a JSON string literal, quotes included; "/" when it cannot be serialised.
std::string jsonString(std::string_view text);

// Fires a "vellora:desktop" event with `event` as its detail; nothing when
// the event cannot be serialised.
std::optional<std::string> dispatchScript(const EventDictionary& event);

// Runs `script` only while the page's document is still of `origin`: the
// page may have moved to another site between the decision and the run.
std::string onlyInOrigin(const Origin& origin, std::string_view script);

// Navigates with the page's client-side router when it has one, else loads.
std::string navigationScript(std::string_view path);

}  // namespace vellora
