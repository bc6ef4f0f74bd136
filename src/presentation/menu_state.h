#pragma once
// Whether each command can run now, and its title where the title flips
// (Show/Hide, Go/End Live): read again whenever the model changes.

#include <string>

#include "model/app_model.h"
#include "presentation/commands.h"

namespace vellora {

struct CommandState {
  bool enabled;
  std::string title;
  bool operator==(const CommandState&) const = default;
};

// `hasUpdater`: whether this copy can update itself.
CommandState commandState(Command command, const AppModel& model, bool hasUpdater);

// A lesson is in front: the front paper exists and is not blank.
bool hasLessonInFront(const AppModel& model);

}  // namespace vellora
