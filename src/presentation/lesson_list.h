#pragma once
// What the lessons panel shows: the lessons that match the search, grouped by
// day, each with its age or the paper that holds it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/workspace_state.h"

namespace vellora {

// A search query, folded once: spaces and tabs trimmed at both ends, then
// case-folded with Unicode's rules (so "STRASSE" finds "Straße" and "ΣΟΦΊΑ"
// finds "σοφία"). Empty when the query is blank.
class LessonQuery {
 public:
  explicit LessonQuery(std::string_view search);
  [[nodiscard]] bool empty() const { return folded_.empty(); }
  // Whether the lesson's title or topic contains the query, folded alike.
  [[nodiscard]] bool matches(const WorkspaceState::Lesson& lesson) const;

 private:
  std::string folded_;
};

// Unicode case folding of UTF-8 text (invalid bytes are kept as they are).
std::string foldedCase(std::string_view text);

// The matching lessons, in the model's order; all of them for a blank query.
std::vector<const WorkspaceState::Lesson*> filterLessons(
    const std::vector<WorkspaceState::Lesson>& lessons, const LessonQuery& query);

// "Today", "Yesterday", "Previous 7 days" or "Older", by milliseconds since
// 1970, given the start of the current day in the user's calendar.
std::string_view dayLabel(double updatedAt, double startOfToday);

struct LessonGroup {
  std::string label;
  std::vector<const WorkspaceState::Lesson*> lessons;
};
// Groups in the order their labels first occur.
std::vector<LessonGroup> groupByDay(const std::vector<const WorkspaceState::Lesson*>& lessons,
                                    double startOfToday);

// The age of a lesson: "now", "5m", "3h", "2d", "4w", and after 30 days the
// abbreviated month and day that `monthDay` writes for a time in
// milliseconds since 1970 (empty when the time cannot be written). Any
// `updatedAt`, however absurd (NaN, infinities, far future or past), gives a
// text and never overflows: the future is "now", and an age that is not a
// number is written by `monthDay` too.
using MonthDay = std::function<std::string(double millisecondsSince1970)>;
std::string ageText(double updatedAt, double now, const MonthDay& monthDay);

// A lesson's row: the paper that holds it, whether it is the front paper's,
// and whether it may open in a new paper.
struct LessonPlace {
  const WorkspaceState::Paper* holder = nullptr;
  bool current = false;
  bool newPaperAllowed = false;
};
LessonPlace lessonPlace(const WorkspaceState::Lesson& lesson,
                        const std::optional<WorkspaceState>& workspace);

// "Playing in a paper" or "Open in a paper", for the holder's dot.
std::string_view holderTooltip(const WorkspaceState::Paper& holder);

// A course's row.
struct CoursePlace {
  bool current = false;
  bool none = false;  // the course that stands for "no course"
  bool newPaperAllowed = false;
};
CoursePlace coursePlace(const WorkspaceState::Course& course,
                        const std::optional<WorkspaceState>& workspace);

// "3 materials · 1 lesson".
std::string courseTooltip(const WorkspaceState::Course& course);

// The courses a lesson may move to: every course but "none", in order.
std::vector<const WorkspaceState::Course*> movableCourses(
    const std::vector<WorkspaceState::Course>& courses);

}  // namespace vellora
