#pragma once
// An event for the page: a JSON object with a text "cmd", delivered as the
// detail of one "vellora:desktop" DOM event.

#include <nlohmann/json.hpp>

namespace vellora {

using EventDictionary = nlohmann::json;

}  // namespace vellora
