/*
 * Tests for the lesson-list helpers. They cover Unicode case folding and search over title or
 * topic, and day-group labels counted back from the start of today. They also cover short age
 * texts, a lesson's or course's place among the workspace papers, course tooltips, and which
 * courses a lesson can move to. The lesson, paper and workspace helpers set only the fields these
 * functions read. Times are doubles in milliseconds, and NaN and infinities are used to probe the
 * edges.
 */
#include "presentation/lesson_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vellora {
namespace {

using Lesson = WorkspaceState::Lesson;
using Paper = WorkspaceState::Paper;
using Course = WorkspaceState::Course;

// Milliseconds are the unit of updatedAt and of every "now" and "start" passed below.
constexpr double second = 1000;
constexpr double minute = 60 * second;
constexpr double hour = 60 * minute;
constexpr double day = 24 * hour;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Any field left out stays empty or zero, so only the fields under test differ.
Lesson lesson(std::string id, std::string title = "", std::string topic = "",
              double updatedAt = 0) {
  Lesson l;
  l.id = std::move(id);
  l.title = std::move(title);
  l.topic = std::move(topic);
  l.updatedAt = updatedAt;
  return l;
}

// Turns pointer results into ids, so both order and membership can be compared with EXPECT_EQ.
std::vector<std::string> ids(const std::vector<const Lesson*>& lessons) {
  std::vector<std::string> out;
  for (const auto* l : lessons) out.push_back(l->id);
  return out;
}

// Folding maps both capital and small sharp s to "ss", so the two spellings compare equal. Bytes
// that do not form valid UTF-8 are copied through rather than dropped.
TEST(LessonList, FoldingFollowsUnicodeAndKeepsStrayBytes) {
  struct Case {
    const char* text;
    const char* folded;
  };
  for (const auto& c : {
           Case{"Fractions", "fractions"},                    // ASCII alone
           Case{"STRAẞE und Straße", "strasse und strasse"},  // full folding
           Case{"ΛΌΓΟΣ λόγος", "λόγοσ λόγοσ"},                // final sigma too
           Case{"\u212A elvin", "k elvin"},                   // Kelvin sign to ASCII
           Case{"Éa\377\376B\303", "éa\377\376b\303"},        // stray and cut-off bytes stay
       }) {
    EXPECT_EQ(foldedCase(c.text), c.folded) << c.text;
  }
}

// A query matches when its folded form occurs anywhere in the folded title or topic. For example,
// "math" finds the topic "Maths", and "s" finds three lessons in their input order. A blank query
// keeps every lesson.
TEST(LessonList, FilterMatchesTitleOrTopicFoldedAlike) {
  const std::vector<Lesson> lessons = {
      lesson("street", "Straße lernen", "Deutsch"),
      lesson("word", "Der λόγος", "Greek"),
      lesson("fractions", "Fractions", "Maths"),
      lesson("plants", "Photosynthesis", "Biology"),
  };
  struct Case {
    const char* search;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> all = {"street", "word", "fractions", "plants"};
  for (const auto& c : {
           Case{"", all},
           Case{"   ", all},
           Case{"\t \t", all},
           Case{"STRASSE", {"street"}},
           Case{"straße", {"street"}},
           Case{"ΛΌΓΟΣ", {"word"}},
           Case{" FRACTIONS\t", {"fractions"}},
           Case{"\nfractions", {}},  // only spaces and tabs are trimmed
           Case{"biology", {"plants"}},
           Case{"math", {"fractions"}},
           Case{"s", {"street", "fractions", "plants"}},
           Case{"chemistry", {}},
       }) {
    const LessonQuery query(c.search);
    EXPECT_EQ(ids(filterLessons(lessons, query)), c.shown) << '"' << c.search << '"';
  }
  // empty() is judged after trimming, so a query of only spaces and tabs counts as empty.
  EXPECT_TRUE(LessonQuery(" \t").empty());
  EXPECT_FALSE(LessonQuery(" a").empty());
}

// Labels come from the gap below the start of today. The "Yesterday" band runs from start − 1 ms
// down to start − day, and "Previous 7 days" runs down to start − 7·day. Both ends are inclusive,
// as the exact boundary cases show. Times in the future count as today, while −inf and NaN fall to
// "Older".
TEST(LessonList, DayLabelsCountBackFromTheStartOfToday) {
  const double start = 1'772'236'800'000;  // any midnight
  struct Case {
    double updatedAt;
    std::string_view label;
  };
  for (const auto& c : {
           Case{start, "Today"},
           Case{start + 5 * hour, "Today"},
           Case{start - 1, "Yesterday"},
           Case{start - day, "Yesterday"},
           Case{start - day - 1, "Previous 7 days"},
           Case{start - 7 * day, "Previous 7 days"},
           Case{start - 7 * day - 1, "Older"},
           Case{start - 8 * day, "Older"},
           Case{inf, "Today"},
           Case{-inf, "Older"},
           Case{nan, "Older"},
       }) {
    // std::fixed prints the offset from midnight without an exponent.
    EXPECT_EQ(dayLabel(c.updatedAt, start), c.label) << std::fixed << c.updatedAt - start;
  }
  // A NaN start of day also gives "Older".
  EXPECT_EQ(dayLabel(start, nan), "Older");
}

// Groups appear in the order their labels first occur, not by date. y1 comes first, so "Yesterday"
// leads, and t2, ten hours into the future, joins "Today" after t1.
TEST(LessonList, GroupsFollowTheOrderTheirLabelsFirstOccur) {
  const double start = 1'772'236'800'000;
  const std::vector<Lesson> lessons = {
      lesson("y1", "", "", start - hour),      lesson("t1", "", "", start),
      lesson("y2", "", "", start - day),       lesson("o1", "", "", start - 30 * day),
      lesson("t2", "", "", start + 10 * hour),
  };
  // groupByDay takes pointers into lessons, which must outlive shown and groups.
  std::vector<const Lesson*> shown;
  for (const auto& l : lessons) shown.push_back(&l);

  const auto groups = groupByDay(shown, start);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].label, "Yesterday");
  EXPECT_EQ(ids(groups[0].lessons), (std::vector<std::string>{"y1", "y2"}));
  EXPECT_EQ(groups[1].label, "Today");
  EXPECT_EQ(ids(groups[1].lessons), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(groups[2].label, "Older");
  EXPECT_EQ(ids(groups[2].lessons), (std::vector<std::string>{"o1"}));
  EXPECT_TRUE(groupByDay({}, start).empty());
}

// Under one minute, including negative ages, the text is "now". After that the age is cut down to
// whole minutes, hours, days or weeks. For example, 3599 s gives 59m, and 29 days gives 4w because
// 29 / 7 rounds down to 4. From 30 days on, the text comes from monthDay.
TEST(LessonList, AgesShortenToTheLargestWholeUnit) {
  const double now = 1'772'290'000'000;
  // Each monthDay call is recorded, to show that it is reached only for ages of 30 days or more.
  std::vector<double> written;
  const MonthDay monthDay = [&](double ms) {
    written.push_back(ms);
    return std::string("Mar 5");
  };
  struct Case {
    double ago;
    const char* text;
  };
  for (const auto& c : {
           Case{0, "now"},
           Case{59 * second, "now"},
           Case{59.999 * second, "now"},
           Case{-5 * second, "now"},
           Case{60 * second, "1m"},
           Case{3599 * second, "59m"},
           Case{hour, "1h"},
           Case{day - 1, "23h"},
           Case{day, "1d"},
           Case{7 * day - 1, "6d"},
           Case{7 * day, "1w"},
           Case{29 * day, "4w"},
           Case{30 * day - 1, "4w"},
           Case{30 * day, "Mar 5"},
           Case{400 * day, "Mar 5"},
       }) {
    EXPECT_EQ(ageText(now - c.ago, now, monthDay), c.text) << c.ago / second << " s";
  }
  // Exactly two calls, for the 30-day and 400-day cases, and the first receives the lesson's own
  // time.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], now - 30 * day) << "the date written is the lesson's";
}

// The stub monthDay returns "date" for a finite time and "" otherwise. So "now" means it was never
// called, "date" means it got a finite time, and an empty text means it got a non-finite one.
TEST(LessonList, AbsurdTimesStillGiveAnAge) {
  // Run under -fsanitize=float-cast-overflow to see that nothing converts
  // out of range.
  const double now = 1'772'290'000'000;
  const MonthDay monthDay = [](double ms) { return std::isfinite(ms) ? "date" : ""; };
  struct Case {
    double updatedAt, now;
    const char* text;
  };
  for (const auto& c : {
           Case{1e300, now, "now"},
           Case{inf, now, "now"},
           Case{9.3e18, now, "now"},  // beyond int64 milliseconds
           Case{-9.3e18, now, "date"},
           Case{-1e300, now, "date"},
           Case{-inf, now, ""},
           Case{nan, now, ""},  // not a time: the calendar writes nothing
           Case{now, nan, "date"},
           Case{now, inf, "date"},
           Case{inf, inf, ""},
           Case{-1e300, 1e300, "date"},
       }) {
    EXPECT_EQ(ageText(c.updatedAt, c.now, monthDay), c.text) << c.updatedAt << " at " << c.now;
  }
}

// A paper counts as blank only when it has neither a lesson nor a course.
Paper paper(std::string id, std::optional<std::string> lessonId,
            std::optional<std::string> course = {}, bool live = false) {
  Paper p;
  p.id = std::move(id);
  p.lessonId = std::move(lessonId);
  p.course = std::move(course);
  p.live = live;
  p.blank = !p.lessonId && !p.course;
  return p;
}

// The fixed layout: p1 (live) and p3 both hold L1, p2 holds L2, p4 shows course algebra, and p5 is
// blank. active may name a paper that does not exist.
WorkspaceState workspace(std::string active, bool canAddPaper) {
  WorkspaceState w;
  w.papers = {paper("p1", "L1", {}, true), paper("p2", "L2"), paper("p3", "L1"),
              paper("p4", {}, "algebra"), paper("p5", {})};
  w.active = std::move(active);
  w.canAddPaper = canAddPaper;
  return w;
}

// holder is the first paper whose lesson matches, so L1 resolves to p1 rather than p3. current
// needs the holder to be the active paper. A new paper is offered only when no paper holds the
// lesson and canAddPaper is set, or when there is no workspace at all.
TEST(LessonList, ALessonsPlaceAmongThePapers) {
  struct Case {
    const char* lesson;
    std::optional<WorkspaceState> workspace;
    std::optional<std::string> holder;
    bool current, newPaper;
  };
  for (const auto& c : {
           Case{"L1", workspace("p2", true), "p1", false, false},  // the first paper holds it
           Case{"L2", workspace("p2", true), "p2", true, false},
           Case{"L2", workspace("p4", true), "p2", false, false},
           Case{"L3", workspace("p2", true), std::nullopt, false, true},
           Case{"L3", workspace("p2", false), std::nullopt, false, false},
           Case{"L2", workspace("gone", true), "p2", false, false},     // no paper in front
           Case{"", workspace("p5", true), std::nullopt, false, true},  // a paper without a lesson
           Case{"L1", std::nullopt, std::nullopt, false, true},
       }) {
    const auto place = lessonPlace(lesson(c.lesson), c.workspace);
    SCOPED_TRACE(::testing::Message() << c.lesson << " in front "
                                      << (c.workspace ? c.workspace->active : "(no workspace)"));
    // Holders are compared by id only.
    EXPECT_EQ(place.holder ? std::optional(place.holder->id) : std::nullopt, c.holder);
    EXPECT_EQ(place.current, c.current);
    EXPECT_EQ(place.newPaperAllowed, c.newPaper);
  }
  const auto w = workspace("p1", true);
  // The tooltip depends on the paper's live flag: p1 is live, p2 is not.
  EXPECT_EQ(holderTooltip(w.papers[0]), "Playing in a paper");
  EXPECT_EQ(holderTooltip(w.papers[1]), "Open in a paper");
}

// current means the active paper shows this course. none is set for the course id "none". A new
// paper follows the same rule as for lessons: nothing open and room to add, or no workspace.
TEST(LessonList, ACoursesPlaceAmongThePapers) {
  struct Case {
    const char* course;
    std::optional<WorkspaceState> workspace;
    bool current, none, newPaper;
  };
  for (const auto& c : {
           Case{"algebra", workspace("p4", true), true, false, false},
           Case{"algebra", workspace("p2", true), false, false, false},  // open, not in front
           Case{"poetry", workspace("p2", true), false, false, true},
           Case{"poetry", workspace("p2", false), false, false, false},
           Case{"none", workspace("p5", true), false, true, true},
           Case{"algebra", std::nullopt, false, false, true},
       }) {
    Course course;
    course.id = c.course;
    const auto place = coursePlace(course, c.workspace);
    SCOPED_TRACE(::testing::Message() << c.course << " in front "
                                      << (c.workspace ? c.workspace->active : "(no workspace)"));
    EXPECT_EQ(place.current, c.current);
    EXPECT_EQ(place.none, c.none);
    EXPECT_EQ(place.newPaperAllowed, c.newPaper);
  }
}

// Negative counts, including the int64 minimum, show as zero. A count of exactly 1 takes the
// singular noun.
TEST(LessonList, CourseTooltipsCountInWords) {
  struct Case {
    std::int64_t materials, lessons;
    const char* text;
  };
  for (const auto& c : {
           Case{3, 1, "3 materials · 1 lesson"},
           Case{1, 2, "1 material · 2 lessons"},
           Case{0, 0, "0 materials · 0 lessons"},
           Case{-4, -1, "0 materials · 0 lessons"},
           Case{std::numeric_limits<std::int64_t>::min(), 1, "0 materials · 1 lesson"},
       }) {
    Course course;
    course.materials = c.materials;
    course.lessons = c.lessons;
    EXPECT_EQ(courseTooltip(course), c.text);
  }
}

// Only the exact id "none" is excluded, so "None" stays. Order is kept, and the pointers refer
// into the input vector.
TEST(LessonList, LessonsMoveToAnyCourseButNone) {
  std::vector<Course> courses(4);
  courses[0].id = "algebra";
  courses[1].id = "none";
  courses[2].id = "poetry";
  courses[3].id = "None";
  const auto movable = movableCourses(courses);
  ASSERT_EQ(movable.size(), 3u);
  EXPECT_EQ(movable[0], &courses[0]);
  EXPECT_EQ(movable[1], &courses[2]);
  EXPECT_EQ(movable[2], &courses[3]);
}

}  // namespace
}  // namespace vellora
