#pragma once
// Every command of the window, its action name, menu title and keyboard
// shortcuts: the one table that menus, accelerators, tooltips and the
// keyboard shortcuts window all read.

#include <span>
#include <string>
#include <string_view>

namespace vellora {

enum class Command {
  settings,
  newLesson,
  newPaper,
  closePaper,
  showCourses,
  showLessons,
  searchLessons,
  back,
  forward,
  reload,
  fullScreen,
  goLive,
  pinCamera,
  downloadBoard,
  downloadNotes,
  copyTranscript,
  restartLesson,
  nextPaper,
  previousPaper,
  paper1,
  paper2,
  paper3,
  paper4,
  paper5,
  paper6,
  checkForUpdates,
  keyboardShortcuts,
  about,
  quit,
  primaryMenu,
};

// A key with its modifiers: `key` is the toolkit's key name ("t", "comma",
// "Left"), `label` how people write it ("T", ",", "Left").
struct Key {
  enum Modifier : unsigned { none = 0, ctrl = 1, alt = 2, shift = 4 };
  unsigned modifiers;
  std::string_view key;
  std::string_view label;
};

struct CommandInfo {
  Command command;
  std::string_view action;    // an application action: "app.ACTION"
  std::string_view title;     // the menu title (some flip; see menu_state.h)
  std::span<const Key> keys;  // the first one is shown
};

std::span<const CommandInfo> commandTable();
const CommandInfo& commandInfo(Command command);

// "<Control><Shift>d", as the toolkit's accelerators are written.
std::string accelerator(const Key& key);
// "Ctrl+Shift+D", "Return".
std::string keyLabel(const Key& key);
// "Check my paper (Return)".
std::string withKey(std::string_view text, const Key& key);
// "Ctrl+Shift+D"; empty for a command without a shortcut.
std::string shortcutLabel(Command command);
// "New paper (Ctrl+T)": a tooltip that names the shortcut.
std::string withShortcut(std::string_view text, Command command);

}  // namespace vellora
