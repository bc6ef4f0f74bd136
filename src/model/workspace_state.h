#pragma once
// The snapshot of the student's workspace that the web application reports:
// lessons, courses, open papers and the one in front, usage and the user.
// Plain values, compared field by field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/result.h"

namespace vellora {

struct WorkspaceState {
  struct Lesson {
    std::string id;
    std::string title;
    std::string topic;
    double updatedAt = 0;  // milliseconds since 1970-01-01 00:00 UTC
    std::optional<std::string> kind;
    std::optional<std::string> course;
    bool operator==(const Lesson&) const = default;
  };

  struct Course {
    std::string id;
    std::string name;
    std::int64_t materials = 0;
    std::int64_t lessons = 0;
    bool operator==(const Course&) const = default;
  };

  struct Paper {
    std::string id;
    std::string title;
    bool live = false;
    std::optional<std::string> lessonId;
    bool blank = true;
    std::optional<bool> call;  // absent counts as not in a call
    std::optional<std::string> course;
    bool operator==(const Paper&) const = default;
  };

  struct Usage {
    std::int64_t used = 0;
    std::optional<std::int64_t> limit;      // absent: unlimited
    std::optional<std::int64_t> remaining;  // absent: derived from limit and used
    bool operator==(const Usage&) const = default;
  };

  struct Account {
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> photo;
    bool operator==(const Account&) const = default;
  };

  std::vector<Lesson> lessons;
  std::optional<std::vector<Course>> courses;
  std::vector<Paper> papers;
  std::string active;
  std::optional<Usage> usage;
  bool canAddPaper = false;
  std::optional<Account> user;

  bool operator==(const WorkspaceState&) const = default;

  // The first paper whose id is `active`; nothing when none matches.
  [[nodiscard]] const Paper* activePaper() const;
  // Index of that paper in `papers`.
  [[nodiscard]] std::optional<std::size_t> activeIndex() const;

  // What a snapshot may hold at most. Beyond these, the lists are cut and
  // texts that are shown (titles, topics, names) are cut short with "…",
  // with a log line: no label needs more, and the window must stay usable.
  static constexpr std::size_t mostLessons = 5000;
  static constexpr std::size_t mostCourses = 1000;
  static constexpr std::size_t mostPapers = 100;
  static constexpr std::size_t longestShownText = 400;  // characters

  // Decodes one snapshot strictly: required keys present and not null, exact
  // JSON types, unknown keys ignored. The error names the key that failed.
  static Result<WorkspaceState> decode(const nlohmann::json& body);
  static Result<WorkspaceState> decode(std::string_view jsonText);
};

}  // namespace vellora
