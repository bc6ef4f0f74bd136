/*
 * Returns the command groupings as function-local statics. Each is built on its first call and
 * returned by reference, so callers may keep the reference for the whole run. primaryMenu appears
 * in neither list.
 */
#include "presentation/menu_layout.h"

namespace vellora {

const std::vector<MenuLayout>& menuLayout() {
  using C = Command;
  // Built once on the first call; C++ makes that first construction thread-safe.
  static const std::vector<MenuLayout> menus{
      {"File", {{C::newLesson, C::newPaper}, {C::closePaper}, {C::settings}, {C::quit}}},
      {"View",
       {{C::showCourses, C::showLessons, C::searchLessons},
        {C::back, C::forward, C::reload},
        {C::fullScreen}}},
      {"Lesson",
       {{C::goLive, C::pinCamera},
        {C::downloadBoard, C::downloadNotes, C::copyTranscript},
        {C::restartLesson}}},
      {"Window",
       {{C::nextPaper, C::previousPaper},
        {C::paper1, C::paper2, C::paper3, C::paper4, C::paper5, C::paper6}}},
      {"Help", {{C::keyboardShortcuts}, {C::checkForUpdates, C::about}}},
  };
  return menus;
}

const std::vector<std::vector<Command>>& mainMenuSections() {
  using C = Command;
  // A shorter set than the menu bar: back, forward, papers and downloads are left out here.
  static const std::vector<std::vector<C>> sections{
      {C::newLesson, C::newPaper},
      {C::showLessons, C::showCourses, C::searchLessons, C::fullScreen},
      {C::goLive, C::pinCamera},
      {C::settings, C::keyboardShortcuts, C::checkForUpdates, C::about, C::quit},
  };
  return sections;
}

}  // namespace vellora
