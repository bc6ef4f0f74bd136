#pragma once
// The page's "paper" messages: open, close, capture, seen and pin, turned
// into calls on the paper camera; photo replies go back as "paper" events.

#include <nlohmann/json.hpp>

#include "model/app_model.h"

namespace vellora {

// A message without a text "action", or with an unknown one, does nothing.
// Replies to "capture" go to the model's web host while the model lives.
void handlePaperMessage(AppModel& model, const nlohmann::json& message);

}  // namespace vellora
