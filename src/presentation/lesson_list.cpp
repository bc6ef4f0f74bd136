/*
 * Decides what the lessons panel lists. Text is case-folded with a byte-wise path for ASCII and
 * ICU for the runs of non-ASCII bytes. A LessonQuery folds the search once, and filterLessons
 * keeps the matching lessons as pointers into the caller's vector. groupByDay then buckets those
 * pointers under dayLabel's labels. ageText writes a short age, and lessonPlace and coursePlace
 * work out a row's state from the optional workspace: with no workspace, the row may open in a new
 * paper and nothing else is set.
 */
#include "presentation/lesson_list.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

#include "presentation/characters.h"

namespace vellora {
namespace {

// 86,400,000 ms in one day; dayLabel steps back from the start of today in multiples of it.
constexpr double day = 86'400'000;  // milliseconds

// Folds a run of non-ASCII bytes with ICU; bytes that are not UTF-8 are kept.
void appendFolded(std::string_view run, std::string& out) {
  // Valid code points collect in `pending` so ICU folds them together; the buffer is flushed
  // before any invalid bytes are copied, which keeps the output in input order.
  icu::UnicodeString pending;
  const auto flush = [&] {
    if (pending.isEmpty()) return;
    pending.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(out);
    pending.remove();
  };
  const auto end = static_cast<std::int64_t>(run.size());
  for (std::int64_t at = 0; at < end;) {
    const std::int64_t start = at;
    UChar32 c;
    // U8_NEXT moves `at` past one code point or past one ill-formed sequence, and sets `c`
    // negative for the ill-formed case.
    U8_NEXT(run.data(), at, end, c);
    if (c >= 0) {
      pending.append(c);
    } else {
      flush();
      // Copies exactly the bytes U8_NEXT skipped, unchanged.
      out.append(run.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
  }
  // Folds whatever valid characters end the run.
  flush();
}

std::string plural(std::int64_t count, std::string_view noun) {
  // Negative counts become 0. The noun takes "s" for any count but 1: "0 lessons", "1 material",
  // "2 materials".
  const std::int64_t n = std::max<std::int64_t>(count, 0);
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

bool holds(const std::optional<std::string>& field, const std::string& id) {
  // An absent id never matches.
  return field && *field == id;
}

}  // namespace

std::string foldedCase(std::string_view text) {
  // Titles are mostly ASCII, which folds byte by byte (case folding needs no
  // context), so ICU only sees the runs that need it.
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      // ASCII uppercase moves up by 32: 'A' (65) becomes 'a' (97); every other byte below 0x80 is
      // kept as it is.
      out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte));
      ++at;
      continue;
    }
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so a run stops only at an ASCII
    // byte and never splits a character.
    std::size_t end = at;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    appendFolded(text.substr(at, end - at), out);
    at = end;
  }
  return out;
}

LessonQuery::LessonQuery(std::string_view search)
    : folded_(foldedCase(trimmedSpacesAndTabs(search))) {}

bool LessonQuery::matches(const WorkspaceState::Lesson& lesson) const {
  // A blank query matches every lesson.
  if (folded_.empty()) return true;
  // Title and topic are folded again on each call; only the query is folded once.
  return foldedCase(lesson.title).find(folded_) != std::string::npos ||
         foldedCase(lesson.topic).find(folded_) != std::string::npos;
}

std::vector<const WorkspaceState::Lesson*> filterLessons(
    const std::vector<WorkspaceState::Lesson>& lessons, const LessonQuery& query) {
  // Pointers into `lessons`: they are valid only while that vector stays unchanged.
  std::vector<const WorkspaceState::Lesson*> shown;
  shown.reserve(lessons.size());
  for (const auto& lesson : lessons) {
    if (query.matches(lesson)) shown.push_back(&lesson);
  }
  return shown;
}

std::string_view dayLabel(double updatedAt, double startOfToday) {
  // Comparisons only: NaN fails them all and lands in "Older".
  if (updatedAt >= startOfToday) return "Today";
  // A lesson updated one hour before startOfToday is "Yesterday"; exactly one day before it still
  // counts, because the test is >=.
  if (updatedAt >= startOfToday - day) return "Yesterday";
  // Reaches back to seven full days before the start of today.
  if (updatedAt >= startOfToday - 7 * day) return "Previous 7 days";
  return "Older";
}

std::vector<LessonGroup> groupByDay(const std::vector<const WorkspaceState::Lesson*>& lessons,
                                    double startOfToday) {
  std::vector<LessonGroup> groups;
  for (const auto* lesson : lessons) {
    const auto label = dayLabel(lesson->updatedAt, startOfToday);
    // There are at most four labels, so a linear search is enough. Groups follow the order in
    // which each label first appears in `lessons`.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const LessonGroup& g) { return g.label == label; });
    if (group == groups.end()) group = groups.insert(groups.end(), {std::string(label), {}});
    group->lessons.push_back(lesson);
  }
  return groups;
}

std::string ageText(double updatedAt, double now, const MonthDay& monthDay) {
  // Milliseconds to seconds; a negative result (a future time) is caught by the first test.
  const double seconds = (now - updatedAt) / 1000;
  // A time in the future, however far, is "now". An age that cannot be
  // measured (NaN) is written as the date, which is empty when the time
  // itself is not a date. Every cast below happens on a value under 30 days.
  if (seconds < 60) return "now";
  const auto whole = [&](double unit, const char* suffix) {
    // Truncates: 119 s gives "1m", and 2,591,999 s gives "4w".
    return std::to_string(static_cast<std::int64_t>(seconds / unit)) + suffix;
  };
  if (seconds < 3600) return whole(60, "m");
  if (seconds < 86'400) return whole(3600, "h");
  if (seconds < 604'800) return whole(86'400, "d");
  if (seconds < 2'592'000) return whole(604'800, "w");
  // Reached at 30 days (2,592,000 s) or more, including +infinity and NaN ages.
  return monthDay(updatedAt);
}

LessonPlace lessonPlace(const WorkspaceState::Lesson& lesson,
                        const std::optional<WorkspaceState>& workspace) {
  LessonPlace place;
  if (!workspace) {
    place.newPaperAllowed = true;
    return place;
  }
  const auto& papers = workspace->papers;
  // The first paper whose lessonId is this lesson's id.
  const auto holder = std::find_if(papers.begin(), papers.end(), [&](const auto& paper) {
    return holds(paper.lessonId, lesson.id);
  });
  // Points into `workspace->papers`, so it is valid only while that workspace is unchanged.
  if (holder != papers.end()) place.holder = &*holder;
  const auto* front = workspace->activePaper();
  place.current = front != nullptr && holds(front->lessonId, lesson.id);
  // A lesson already open in a paper may not open in a second one.
  place.newPaperAllowed = workspace->canAddPaper && place.holder == nullptr;
  return place;
}

std::string_view holderTooltip(const WorkspaceState::Paper& holder) {
  return holder.live ? "Playing in a paper" : "Open in a paper";
}

CoursePlace coursePlace(const WorkspaceState::Course& course,
                        const std::optional<WorkspaceState>& workspace) {
  CoursePlace place;
  // The id "none" marks the entry that stands for no course.
  place.none = course.id == "none";
  if (!workspace) {
    place.newPaperAllowed = true;
    return place;
  }
  const auto* front = workspace->activePaper();
  place.current = front != nullptr && holds(front->course, course.id);
  // Any paper on this course blocks opening it in another paper.
  const bool open = std::any_of(workspace->papers.begin(), workspace->papers.end(),
                                [&](const auto& paper) { return holds(paper.course, course.id); });
  place.newPaperAllowed = workspace->canAddPaper && !open;
  return place;
}

std::string courseTooltip(const WorkspaceState::Course& course) {
  // materials 3 and lessons 1 give "3 materials · 1 lesson".
  return plural(course.materials, "material") + " · " + plural(course.lessons, "lesson");
}

std::vector<const WorkspaceState::Course*> movableCourses(
    const std::vector<WorkspaceState::Course>& courses) {
  std::vector<const WorkspaceState::Course*> movable;
  for (const auto& course : courses) {
    // Pointers into `courses`, in their order.
    if (course.id != "none") movable.push_back(&course);
  }
  return movable;
}

}  // namespace vellora
