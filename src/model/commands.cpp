/*
 * Builds the JSON events the chrome sends to the page, each an object whose "cmd" names the
 * command, with extra fields per command.
 */
#include "model/commands.h"

#include <string>

namespace vellora::command {
namespace {

EventDictionary cmd(std::string_view name) { return {{"cmd", name}}; }

// Whether `c` begins a character in UTF-8 (is not a continuation byte).
bool startsCharacter(unsigned char c) { return (c & 0xC0) != 0x80; }

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Counts character starts and cuts just before the one past count, so multi-byte characters
    // are never split. With count 2 on "aéb", starts sit at bytes 0, 1 and 3, so the cut falls at
    // byte 3 and "aé" remains.
    if (startsCharacter(static_cast<unsigned char>(text[i])) && seen++ == count) {
      return text.substr(0, i);
    }
  }
  // Text of count characters or fewer comes back whole.
  return text;
}

}  // namespace

EventDictionary newLesson() { return cmd("new"); }
EventDictionary addPaper() { return cmd("addPaper"); }

EventDictionary openLesson(std::string_view id, bool newPaper) {
  auto e = cmd("open");
  e["id"] = id;
  e["newPaper"] = newPaper;
  return e;
}

EventDictionary openCourse(std::string_view id, bool newPaper) {
  auto e = cmd("course");
  e["id"] = id;
  e["newPaper"] = newPaper;
  return e;
}

EventDictionary moveLesson(std::string_view id, std::string_view course) {
  auto e = cmd("moveLesson");
  e["id"] = id;
  e["course"] = course;
  return e;
}

std::optional<EventDictionary> newCourse(std::string_view name) {
  const auto first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // Trims spaces and tabs at both ends; a name made only of them gives nothing.
  name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  auto e = cmd("newCourse");
  // The cut counts characters, not bytes, so 80 characters may take more than 80 bytes.
  e["name"] = firstCharacters(name, 80);
  return e;
}

EventDictionary deleteLesson(std::string_view id) {
  auto e = cmd("delete");
  e["id"] = id;
  return e;
}

EventDictionary activatePaper(std::string_view id) {
  auto e = cmd("activatePaper");
  e["id"] = id;
  return e;
}

EventDictionary closePaper(std::string_view id) {
  auto e = cmd("closePaper");
  e["id"] = id;
  return e;
}

EventDictionary lesson(LessonAction action) {
  static constexpr std::string_view names[] = {"live", "png", "notes", "copy", "restart"};
  auto e = cmd("lesson");
  // Indexed by the enum's value, so this list must keep LessonAction's order.
  e["action"] = names[static_cast<int>(action)];
  return e;
}

EventDictionary signOut() { return cmd("signOut"); }
EventDictionary orbit() { return cmd("orbit"); }

EventDictionary paperCheck() {
  auto e = cmd("paper");
  e["event"] = "check";
  return e;
}

EventDictionary auth(std::string_view code) {
  auto e = cmd("auth");
  e["code"] = code;
  return e;
}

}  // namespace vellora::command
