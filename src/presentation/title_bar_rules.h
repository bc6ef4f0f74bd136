#pragma once
// What the title bar shows and how much room its leading end takes.

#include <optional>
#include <string>

#include "model/workspace_state.h"

namespace vellora {

// The leading slot that holds the mark (and "Vellora" with the panel open).
// Where the window controls sit at the leading end, the slot makes room for
// them: `leadingControls` is their measured width, 0 when there are none (or
// in full screen, where they are hidden).
struct BrandSlot {
  int leadingMargin;  // after the leading window controls
  int width;
  bool showsMark;
  bool showsName;  // "Vellora"
  bool operator==(const BrandSlot&) const = default;
};
BrandSlot brandSlot(bool showsChrome, bool panelOpen, int leadingControls);

// The middle of the title bar.
enum class TitleMiddle { nothing, paperTabs, settingsHeading };
TitleMiddle titleMiddle(bool hasWorkspace, const std::string& path, bool showsChrome);

// The lesson actions appear for a front paper that holds a lesson.
bool showsLessonActions(const std::optional<WorkspaceState>& workspace);

}  // namespace vellora
