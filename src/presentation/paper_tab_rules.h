#pragma once
// What each paper tab shows and allows.

#include <cstddef>

#include "model/workspace_state.h"

namespace vellora {

enum class TabIcon { liveDot, call, course, blank, lesson };

// A live paper pulses; otherwise the icon says what the paper holds.
TabIcon tabIcon(const WorkspaceState::Paper& paper);

// The only paper may be closed unless it is blank; any paper may be closed
// when there are two or more.
bool isClosable(const WorkspaceState::Paper& paper, std::size_t paperCount);

}  // namespace vellora
