/*
 * Decodes a workspace snapshot from JSON into WorkspaceState and then trims it to its size limits.
 * Decoding walks the object with Fields and the read and decodeRecord templates; any mismatch
 * throws DecodeError, which decode catches and turns into an error result. A Where chain built on
 * the stack names the failing path, such as "papers[2].title". Trimming runs only after a complete
 * decode and reports everything it cut in one log line.
 */
#include "model/workspace_state.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/text.h"

namespace vellora {
namespace {

using nlohmann::json;

// Thrown inside this file and caught by WorkspaceState::decode, so the first failure ends the
// whole decode.
struct DecodeError {
  std::string message;
};

// Where a value sits in the snapshot, kept as a chain of links on the stack
// so that a path is only spelled out when decoding fails.
struct Where {
  const Where* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;

  // Builds the path from the root down: the root has an empty key, so its direct child prints as
  // the bare key, an element appends "[i]" and a deeper key appends ".key"; root, papers, element
  // 2, title gives "papers[2].title".
  [[nodiscard]] std::string text() const {
    if (parent == nullptr) return std::string(key);
    std::string head = parent->text();
    if (isIndex) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(key) : head + "." + std::string(key);
  }
  // The returned link points at this one, so it must not outlive it; each use here passes it
  // straight down the call.
  [[nodiscard]] Where child(std::string_view k) const { return {this, k, 0, false}; }
  [[nodiscard]] Where element(std::size_t i) const { return {this, {}, i, true}; }
};

[[noreturn]] void fail(const Where& where, std::string_view what) {
  const std::string name = where.text();
  // An empty path means the top-level value itself, reported as "snapshot", as in "snapshot" is
  // not an object.
  throw DecodeError{"\"" + (name.empty() ? std::string("snapshot") : name) + "\" " +
                    std::string(what)};
}

// A missing key and a null value read the same.
const json* present(const json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

template <class T>
T read(const json& value, const Where& where);

template <>
std::string read<std::string>(const json& value, const Where& where) {
  if (!value.is_string()) fail(where, "is not a string");
  return value.get_ref<const std::string&>();
}

template <>
bool read<bool>(const json& value, const Where& where) {
  if (!value.is_boolean()) fail(where, "is not a boolean");
  return value.get<bool>();
}

template <>
double read<double>(const json& value, const Where& where) {
  // Any JSON number is accepted, integers included.
  if (!value.is_number()) fail(where, "is not a number");
  return value.get<double>();
}

template <>
std::int64_t read<std::int64_t>(const json& value, const Where& where) {
  // Checked before is_number_integer, which is also true for unsigned values, so values above the
  // int64 maximum fail instead of wrapping.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      fail(where, "is out of range");
    }
    return static_cast<std::int64_t>(n);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  // A float counts only as a whole number in range: 3.0 gives 3, while 3.5, infinity or NaN fail.
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 2^63 is the first double past the largest int64.
    if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
        d < 9223372036854775808.0) {
      return static_cast<std::int64_t>(d);
    }
  }
  fail(where, "is not an integer");
}

// Reads the fields of one JSON object.
class Fields {
 public:
  Fields(const json& value, const Where& where) : where_(where), object_(value) {
    // Every later lookup assumes an object, so this check comes first.
    if (!value.is_object()) fail(where_, "is not an object");
  }

  [[nodiscard]] const json& need(std::string_view key) const {
    const json* value = present(object_, key);
    // A null value reads as missing, so a required key set to null reports "is missing".
    if (value == nullptr) fail(where_.child(key), "is missing");
    return *value;
  }

  template <class T>
  T required(std::string_view key) const {
    return read<T>(need(key), where_.child(key));
  }

  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const json* value = present(object_, key);
    // Absent or null gives nothing; a present value of the wrong type still fails.
    if (value == nullptr) return std::nullopt;
    return read<T>(*value, where_.child(key));
  }

 private:
  const Where& where_;
  const json& object_;
};

template <class T>
T decodeRecord(const json& value, const Where& where);

template <class T>
std::vector<T> decodeList(const json& value, const Where& where) {
  if (!value.is_array()) fail(where, "is not an array");
  std::vector<T> list;
  // Elements decode in order, so the index reported is that of the first bad element.
  list.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    list.push_back(decodeRecord<T>(value[i], where.element(i)));
  }
  return list;
}

template <>
WorkspaceState::Lesson decodeRecord(const json& value, const Where& where) {
  // A braced initialiser evaluates left to right, so keys are checked in field order and the first
  // bad one is named; the order must match the struct's fields.
  Fields f(value, where);
  return {f.required<std::string>("id"),    f.required<std::string>("title"),
          f.required<std::string>("topic"), f.required<double>("updatedAt"),
          f.optional<std::string>("kind"),  f.optional<std::string>("course")};
}

template <>
WorkspaceState::Course decodeRecord(const json& value, const Where& where) {
  Fields f(value, where);
  return {f.required<std::string>("id"), f.required<std::string>("name"),
          f.required<std::int64_t>("materials"), f.required<std::int64_t>("lessons")};
}

template <>
WorkspaceState::Paper decodeRecord(const json& value, const Where& where) {
  Fields f(value, where);
  return {f.required<std::string>("id"),    f.required<std::string>("title"),
          f.required<bool>("live"),         f.optional<std::string>("lessonId"),
          f.required<bool>("blank"),        f.optional<bool>("call"),
          f.optional<std::string>("course")};
}

template <>
WorkspaceState::Usage decodeRecord(const json& value, const Where& where) {
  Fields f(value, where);
  return {f.required<std::int64_t>("used"), f.optional<std::int64_t>("limit"),
          f.optional<std::int64_t>("remaining")};
}

template <>
WorkspaceState::Account decodeRecord(const json& value, const Where& where) {
  Fields f(value, where);
  return {f.optional<std::string>("name"), f.optional<std::string>("email"),
          f.optional<std::string>("photo")};
}

template <class T>
std::optional<T> decodeOptional(const json& object, std::string_view key, const Where& top) {
  // Relies on the caller's Fields having already checked that `object` is an object.
  const json* value = present(object, key);
  if (value == nullptr) return std::nullopt;
  // Courses are the only optional list; each other optional part is a single record.
  if constexpr (std::is_same_v<T, std::vector<WorkspaceState::Course>>) {
    return decodeList<WorkspaceState::Course>(*value, top.child(key));
  } else {
    return decodeRecord<T>(*value, top.child(key));
  }
}

WorkspaceState decodeState(const json& body) {
  const Where top;
  // Checks that the top value is an object before any key is read; decodeOptional below depends on
  // that.
  Fields f(body, top);
  WorkspaceState state;
  // Keys are decoded in this order, so with several problems the first one here is the one
  // reported.
  state.lessons = decodeList<WorkspaceState::Lesson>(f.need("lessons"), top.child("lessons"));
  state.courses = decodeOptional<std::vector<WorkspaceState::Course>>(body, "courses", top);
  state.papers = decodeList<WorkspaceState::Paper>(f.need("papers"), top.child("papers"));
  state.active = f.required<std::string>("active");
  state.usage = decodeOptional<WorkspaceState::Usage>(body, "usage", top);
  state.canAddPaper = f.required<bool>("canAddPaper");
  state.user = decodeOptional<WorkspaceState::Account>(body, "user", top);
  return state;
}

// Cuts what a snapshot may not hold (see WorkspaceState::most…), and says
// what was cut, or nothing.
std::string trim(WorkspaceState& state) {
  std::string cut;
  // Keeps the first `most` entries; 6000 lessons become 5000 with the note "6000 lessons cut to
  // 5000; ".
  auto shorten = [&cut](auto& list, std::size_t most, const char* what) {
    if (list.size() <= most) return;
    cut += std::to_string(list.size()) + " " + what + " cut to " + std::to_string(most) + "; ";
    list.resize(most);
  };
  shorten(state.lessons, WorkspaceState::mostLessons, "lessons");
  if (state.courses) shorten(*state.courses, WorkspaceState::mostCourses, "courses");
  shorten(state.papers, WorkspaceState::mostPapers, "papers");

  std::size_t texts = 0;
  auto text = [&texts](std::string& shown) {
    if (shown.size() <= WorkspaceState::longestShownText) return;  // bytes ≥ characters
    auto shorter = cutShort(shown, WorkspaceState::longestShownText);
    // Counted only when the length changed, so a text that cutShort leaves as it is goes
    // unreported.
    if (shorter.size() != shown.size()) ++texts;
    shown = std::move(shorter);
  };
  auto optionalText = [&text](std::optional<std::string>& shown) {
    if (shown) text(*shown);
  };
  // Only shown texts are cut: ids, the lesson's course, the paper's lessonId and course, and the
  // user's photo stay as they are.
  for (auto& lesson : state.lessons) {
    text(lesson.title);
    text(lesson.topic);
    optionalText(lesson.kind);
  }
  if (state.courses) {
    for (auto& course : *state.courses) text(course.name);
  }
  for (auto& paper : state.papers) text(paper.title);
  if (state.user) {
    optionalText(state.user->name);
    optionalText(state.user->email);
  }
  if (texts > 0) {
    cut += std::to_string(texts) + (texts == 1 ? " text" : " texts") + " cut to " +
           std::to_string(WorkspaceState::longestShownText) + " characters; ";
  }
  // Drops the final "; " separator; the result stays empty when nothing was cut.
  if (!cut.empty()) cut.resize(cut.size() - 2);
  return cut;
}

}  // namespace

const WorkspaceState::Paper* WorkspaceState::activePaper() const {
  auto index = activeIndex();
  return index ? &papers[*index] : nullptr;
}

std::optional<std::size_t> WorkspaceState::activeIndex() const {
  // A linear scan returning the first match, so with duplicate ids the earliest paper wins; with
  // no papers or no match the result is nothing.
  for (std::size_t i = 0; i < papers.size(); ++i) {
    if (papers[i].id == active) return i;
  }
  return std::nullopt;
}

Result<WorkspaceState> WorkspaceState::decode(const nlohmann::json& body) {
  WorkspaceState state;
  try {
    state = decodeState(body);
  } catch (const DecodeError& e) {
    return Error{e.message};
  }
  // Trimming happens only after a full decode, and its note goes to the web log, not into the
  // result.
  if (const auto cut = trim(state); !cut.empty()) log::web("workspace state trimmed: " + cut);
  return state;
}

Result<WorkspaceState> WorkspaceState::decode(std::string_view jsonText) {
  // Parsed without exceptions; invalid text gets its own error before any key is examined.
  json body = json::parse(jsonText, nullptr, false);
  if (body.is_discarded()) return Error{"the snapshot is not valid JSON"};
  return decode(body);
}

}  // namespace vellora
