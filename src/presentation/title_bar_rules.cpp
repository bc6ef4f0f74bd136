/*
 * Decides the title bar's leading brand slot and its middle content from the sign-in, panel and
 * workspace state.
 */
#include "presentation/title_bar_rules.h"

#include "presentation/shell_metrics.h"

namespace vellora {

BrandSlot brandSlot(bool showsChrome, bool panelOpen, int leadingControls) {
  const bool open = showsChrome && panelOpen;
  int width = !showsChrome ? shell::brandWidthSignedOut
              : panelOpen  ? shell::brandWidthPanelOpen
                           : shell::brandWidthPanelClosed;
  // Panel closed and no controls: 44 + 0 + 10 = 54.
  if (!open) width += leadingControls + shell::brandTrailingRoom;
  return {shell::brandLeadingMargin, width, showsChrome, open};
}

TitleMiddle titleMiddle(bool hasWorkspace, const std::string& path, bool showsChrome) {
  if (hasWorkspace) return TitleMiddle::paperTabs;
  // The settings heading shows only for paths beginning /settings with chrome shown; a workspace
  // always wins over it.
  if (path.starts_with("/settings") && showsChrome) return TitleMiddle::settingsHeading;
  return TitleMiddle::nothing;
}

bool showsLessonActions(const std::optional<WorkspaceState>& workspace) {
  if (!workspace) return false;
  const auto* front = workspace->activePaper();
  // No front paper, or a blank one, hides them.
  return front != nullptr && !front->blank;
}

}  // namespace vellora
