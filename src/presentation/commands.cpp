/*
 * Holds one static table with every command's action name, menu title and keys, and turns a key
 * into the toolkit's accelerator text or into the label people read. commandInfo finds a command's
 * entry by using its enumeration value as the index, so the table has to stay in the enumeration's
 * order. The key lists are static arrays, and each entry's span points into one of them.
 * shortcutLabel and withShortcut show only a command's first key.
 */
#include "presentation/commands.h"

#include <array>
#include <cassert>

namespace vellora {
namespace {

using M = Key::Modifier;
// Or-ing two enumerators of the unscoped enumeration gives a plain unsigned value, the same type
// as Key::modifiers: ctrl 1 | shift 4 = 5.
constexpr unsigned ctrlShift = M::ctrl | M::shift;
// ctrl 1 | alt 2 = 3.
constexpr unsigned ctrlAlt = M::ctrl | M::alt;

// Each key list is a constexpr array with static storage, so the spans in the table stay valid for
// the whole run.
constexpr std::array settingsKeys{Key{M::ctrl, "comma", ","}};
constexpr std::array newLessonKeys{Key{M::ctrl, "n", "N"}};
constexpr std::array newPaperKeys{Key{M::ctrl, "t", "T"}};
constexpr std::array closePaperKeys{Key{M::ctrl, "w", "W"}};
constexpr std::array showCoursesKeys{Key{ctrlAlt, "c", "C"}};
constexpr std::array showLessonsKeys{Key{ctrlAlt, "s", "S"}};
constexpr std::array searchKeys{Key{M::ctrl, "k", "K"}};
// Back and Forward have two keys each; labels and tooltips show only the first one, Alt+Left or
// Alt+Right.
constexpr std::array backKeys{Key{M::alt, "Left", "Left"}, Key{M::ctrl, "bracketleft", "["}};
constexpr std::array forwardKeys{Key{M::alt, "Right", "Right"}, Key{M::ctrl, "bracketright", "]"}};
constexpr std::array reloadKeys{Key{M::ctrl, "r", "R"}};
constexpr std::array fullScreenKeys{Key{M::none, "F11", "F11"}};
constexpr std::array goLiveKeys{Key{ctrlShift, "d", "D"}};
constexpr std::array pinCameraKeys{Key{ctrlShift, "p", "P"}};
constexpr std::array downloadBoardKeys{Key{ctrlShift, "e", "E"}};
// Ctrl+Shift+C is a different shortcut from Show Courses' Ctrl+Alt+C; the two differ only in their
// modifier.
constexpr std::array copyTranscriptKeys{Key{ctrlShift, "c", "C"}};
constexpr std::array nextPaperKeys{Key{M::ctrl, "Tab", "Tab"}};
// The toolkit matches Shift+Tab however the keyboard reports it (Tab or
// ISO_Left_Tab); "<Control>ISO_Left_Tab" would be read as Ctrl+Tab.
constexpr std::array previousPaperKeys{Key{ctrlShift, "Tab", "Tab"}};
// One array for all six paper keys; `one` gives each paper command a single key from it.
constexpr std::array paperKeys{Key{M::ctrl, "1", "1"}, Key{M::ctrl, "2", "2"},
                               Key{M::ctrl, "3", "3"}, Key{M::ctrl, "4", "4"},
                               Key{M::ctrl, "5", "5"}, Key{M::ctrl, "6", "6"}};
constexpr std::array shortcutsKeys{Key{M::ctrl, "question", "?"}};
constexpr std::array quitKeys{Key{M::ctrl, "q", "Q"}};
constexpr std::array primaryMenuKeys{Key{M::none, "F10", "F10"}};

template <std::size_t n>
constexpr std::span<const Key> one(const std::array<Key, n>& keys, std::size_t i) {
  // A one-element span into `keys`, so `i` must be below n: one(paperKeys, 2) is Ctrl+3, the key
  // for Paper 3.
  return std::span<const Key>(keys).subspan(i, 1);
}

// Entries must follow the Command enumeration one for one, because commandInfo indexes by it. `{}`
// is an empty key span: shortcutLabel then returns empty text and withShortcut leaves the title
// unchanged.
const std::array table{
    CommandInfo{Command::settings, "app.settings", "Settings\u2026", settingsKeys},
    CommandInfo{Command::newLesson, "app.new-lesson", "New Lesson", newLessonKeys},
    CommandInfo{Command::newPaper, "app.new-paper", "New Paper", newPaperKeys},
    CommandInfo{Command::closePaper, "app.close-paper", "Close Paper", closePaperKeys},
    CommandInfo{Command::showCourses, "app.show-courses", "Show Courses", showCoursesKeys},
    CommandInfo{Command::showLessons, "app.show-lessons", "Show Lessons", showLessonsKeys},
    CommandInfo{Command::searchLessons, "app.search-lessons", "Search Lessons", searchKeys},
    CommandInfo{Command::back, "app.back", "Back", backKeys},
    CommandInfo{Command::forward, "app.forward", "Forward", forwardKeys},
    CommandInfo{Command::reload, "app.reload", "Reload Page", reloadKeys},
    CommandInfo{Command::fullScreen, "app.full-screen", "Full Screen", fullScreenKeys},
    CommandInfo{Command::goLive, "app.go-live", "Go Live", goLiveKeys},
    CommandInfo{Command::pinCamera, "app.pin-camera", "Keep Paper Camera Shown", pinCameraKeys},
    CommandInfo{Command::downloadBoard, "app.download-board", "Download Board (PNG)",
                downloadBoardKeys},
    CommandInfo{Command::downloadNotes, "app.download-notes", "Download Notes (Markdown)", {}},
    CommandInfo{Command::copyTranscript, "app.copy-transcript", "Copy Transcript",
                copyTranscriptKeys},
    CommandInfo{Command::restartLesson, "app.restart-lesson", "Restart Lesson", {}},
    CommandInfo{Command::nextPaper, "app.next-paper", "Next Paper", nextPaperKeys},
    CommandInfo{Command::previousPaper, "app.previous-paper", "Previous Paper", previousPaperKeys},
    CommandInfo{Command::paper1, "app.paper-1", "Paper 1", one(paperKeys, 0)},
    CommandInfo{Command::paper2, "app.paper-2", "Paper 2", one(paperKeys, 1)},
    CommandInfo{Command::paper3, "app.paper-3", "Paper 3", one(paperKeys, 2)},
    CommandInfo{Command::paper4, "app.paper-4", "Paper 4", one(paperKeys, 3)},
    CommandInfo{Command::paper5, "app.paper-5", "Paper 5", one(paperKeys, 4)},
    CommandInfo{Command::paper6, "app.paper-6", "Paper 6", one(paperKeys, 5)},
    CommandInfo{Command::checkForUpdates, "app.check-for-updates", "Check for Updates\u2026", {}},
    CommandInfo{Command::keyboardShortcuts, "app.keyboard-shortcuts", "Keyboard Shortcuts",
                shortcutsKeys},
    CommandInfo{Command::about, "app.about", "About Vellora", {}},
    CommandInfo{Command::quit, "app.quit", "Quit", quitKeys},
    CommandInfo{Command::primaryMenu, "app.primary-menu", "Main Menu", primaryMenuKeys},
};

}  // namespace

std::span<const CommandInfo> commandTable() { return table; }

const CommandInfo& commandInfo(Command command) {
  // The enumeration value is the index; the assert is compiled out when NDEBUG is set.
  const auto& entry = table[static_cast<std::size_t>(command)];
  assert(entry.command == command);  // the table is in the enumeration's order
  return entry;
}

// Modifiers always come in the order Control, Alt, Shift, followed by the toolkit's key name
// rather than the label: ctrlShift with "d" gives "<Control><Shift>d".
std::string accelerator(const Key& key) {
  std::string text;
  if (key.modifiers & Key::ctrl) text += "<Control>";
  if (key.modifiers & Key::alt) text += "<Alt>";
  if (key.modifiers & Key::shift) text += "<Shift>";
  return text + std::string(key.key);
}

std::string shortcutLabel(Command command) {
  const auto keys = commandInfo(command).keys;
  // Only the first key is used: back gives "Alt+Left", not "Ctrl+[".
  return keys.empty() ? std::string() : keyLabel(keys.front());
}

std::string withKey(std::string_view text, const Key& key) {
  return std::string(text) + " (" + keyLabel(key) + ")";
}

// Same modifier order as accelerator, but uses `label`: ctrlShift with label "D" gives
// "Ctrl+Shift+D".
std::string keyLabel(const Key& key) {
  std::string text;
  if (key.modifiers & Key::ctrl) text += "Ctrl+";
  if (key.modifiers & Key::alt) text += "Alt+";
  if (key.modifiers & Key::shift) text += "Shift+";
  return text + std::string(key.label);
}

std::string withShortcut(std::string_view text, Command command) {
  const auto label = shortcutLabel(command);
  // withShortcut("New paper", Command::newPaper) gives "New paper (Ctrl+T)"; downloadNotes has no
  // key, so its text comes back unchanged.
  return label.empty() ? std::string(text) : std::string(text) + " (" + label + ")";
}

}  // namespace vellora
