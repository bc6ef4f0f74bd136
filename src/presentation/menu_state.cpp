/*
 * Works out each command's enabled state and title from the application model, which it reads
 * through `*`. The title starts from the command table, and only Show/Hide panel, Go/End Live and
 * the paper camera's entry replace it. Paper commands are enabled only when the workspace has that
 * many papers.
 */
#include "presentation/menu_state.h"

namespace vellora {
namespace {

// Null when there is no workspace or it has no active paper.
const WorkspaceState::Paper* frontPaper(const AppModel& model) {
  return model.workspace->has_value() ? (*model.workspace)->activePaper() : nullptr;
}

std::string panelTitle(const AppModel& model, PanelTab tab, const char* name) {
  // "Hide Courses" only when the panel is open on the Courses tab; otherwise "Show Courses".
  const bool shown = *model.panelOpen && *model.panelTab() == tab;
  return std::string(shown ? "Hide " : "Show ") + name;
}

}  // namespace

bool hasLessonInFront(const AppModel& model) {
  const auto* front = frontPaper(model);
  return front != nullptr && !front->blank;
}

CommandState commandState(Command command, const AppModel& model, bool hasUpdater) {
  std::string title(commandInfo(command).title);
  const bool chrome = model.showsChrome();
  const auto& workspace = *model.workspace;
  switch (command) {
    case Command::newPaper:
      return {workspace.has_value() && workspace->canAddPaper, title};
    case Command::showCourses:
      return {chrome, panelTitle(model, PanelTab::courses, "Courses")};
    case Command::showLessons:
      return {chrome, panelTitle(model, PanelTab::lessons, "Lessons")};
    case Command::searchLessons:
      return {chrome, title};
    case Command::back:
      return {*model.canGoBack, title};
    case Command::forward:
      return {*model.canGoForward, title};
    case Command::goLive: {
      const auto* front = frontPaper(model);
      // A paper with no call value counts as not being in a call.
      const bool inCall = front != nullptr && front->call.value_or(false);
      return {chrome, inCall ? "End Live" : "Go Live"};
    }
    case Command::pinCamera: {
      const auto* camera = model.paperCamera();
      // Without a camera, a default report is used, and the command stays disabled with its plain
      // title.
      const auto report = camera != nullptr ? camera->report() : PaperReport{};
      return {camera != nullptr && report.open,
              camera != nullptr && report.pinned ? "Hide Paper Camera" : title};
    }
    case Command::downloadBoard:
    case Command::downloadNotes:
    case Command::copyTranscript:
    case Command::restartLesson:
      return {hasLessonInFront(model), title};
    case Command::paper1:
    case Command::paper2:
    case Command::paper3:
    case Command::paper4:
    case Command::paper5:
    case Command::paper6: {
      // paper1 to paper6 are consecutive in the enumeration, so this gives 0 to 5: paper3 gives 2,
      // which is enabled only with at least three papers.
      const auto index =
          static_cast<std::size_t>(command) - static_cast<std::size_t>(Command::paper1);
      return {workspace.has_value() && index < workspace->papers.size(), title};
    }
    case Command::checkForUpdates:
      return {hasUpdater, title};
    case Command::settings:
    case Command::newLesson:
    case Command::closePaper:
    case Command::reload:
    case Command::fullScreen:
    case Command::nextPaper:
    case Command::previousPaper:
    case Command::keyboardShortcuts:
    case Command::about:
    case Command::quit:
    case Command::primaryMenu:
      // Every enumerator has its own case, so a switch-coverage warning can flag a new command
      // left out.
      return {true, title};
  }
  // Reached only for a value outside the enumeration.
  return {true, title};
}

}  // namespace vellora
