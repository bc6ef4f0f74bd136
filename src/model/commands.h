#pragma once
// The commands the chrome and the menus send to the page.

#include <optional>
#include <string_view>

#include "model/event.h"

namespace vellora::command {

enum class LessonAction { live, png, notes, copy, restart };

EventDictionary newLesson();
EventDictionary addPaper();
EventDictionary openLesson(std::string_view id, bool newPaper);
EventDictionary openCourse(std::string_view id, bool newPaper);
EventDictionary moveLesson(std::string_view id, std::string_view course);
// Trimmed of spaces and tabs and cut to 80 characters; nothing for an empty name.
std::optional<EventDictionary> newCourse(std::string_view name);
EventDictionary deleteLesson(std::string_view id);
EventDictionary activatePaper(std::string_view id);
EventDictionary closePaper(std::string_view id);
EventDictionary lesson(LessonAction action);
EventDictionary signOut();
EventDictionary orbit();
// Sent straight to the page, not held.
EventDictionary paperCheck();
EventDictionary auth(std::string_view code);

}  // namespace vellora::command
