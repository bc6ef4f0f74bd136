/*
 * Tests how WorkspaceState::decode turns a JSON snapshot into typed lessons, courses, papers,
 * usage and user data. validBody supplies a complete body, and most tests start from it and edit
 * it. The table test changes one key at a time and checks either that decoding still succeeds or
 * that the error quotes the path of the bad key. Other tests cover the active paper lookup,
 * field-by-field equality, and how oversized snapshots are cut with cutShort, which is also tested
 * directly.
 */
#include "model/workspace_state.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/text.h"

namespace vellora {
namespace {

using nlohmann::json;

// Every key the decoder reads is present, so a table case that fails can only fail at the key it
// edited. updatedAt carries a fraction of a millisecond.
json validBody() {
  return json::parse(R"({
    "type": "state",
    "lessons": [{"id": "l1", "title": "Fractions", "topic": "Maths", "updatedAt": 1700000000000.5,
                 "kind": "homework", "course": "c1", "color": "red"}],
    "courses": [{"id": "c1", "name": "Year 9", "materials": 4, "lessons": 2, "color": "blue"}],
    "papers": [{"id": "p1", "title": "One", "live": false, "blank": true},
               {"id": "p2", "title": "Two", "live": true, "blank": false, "lessonId": "l1",
                "call": true, "course": "c1"}],
    "active": "p2",
    "usage": {"used": 3, "limit": 5, "remaining": 2},
    "canAddPaper": true,
    "user": {"name": "Ada", "email": "ada@example.com", "photo": "https://example.com/a.png"}
  })");
}

TEST(WorkspaceState, DecodesEveryField) {
  auto state = WorkspaceState::decode(validBody());
  ASSERT_TRUE(state) << state.error();
  // The fraction survives decoding, so updatedAt is held as a floating value and not truncated to
  // an integer.
  EXPECT_EQ(state->lessons.at(0).updatedAt, 1700000000000.5);
  EXPECT_EQ(state->lessons.at(0).course, "c1");
  EXPECT_EQ(state->courses->at(0).materials, 4);
  EXPECT_EQ(state->papers.at(1).call, true);
  EXPECT_EQ(state->usage->remaining, 2);
  EXPECT_EQ(state->user->email, "ada@example.com");
  ASSERT_NE(state->activePaper(), nullptr);
  EXPECT_EQ(state->activePaper()->title, "Two");
}

// Only the required keys are given: type, lessons, papers, active and canAddPaper.
TEST(WorkspaceState, MinimalBodyLeavesOptionalsAbsent) {
  auto state = WorkspaceState::decode(json::parse(R"({"type": "state", "lessons": [],
    "papers": [{"id": "a", "title": "A", "live": false, "blank": true},
               {"id": "b", "title": "B", "live": false, "blank": true}],
    "active": "b", "canAddPaper": true})"));
  ASSERT_TRUE(state) << state.error();
  EXPECT_FALSE(state->courses);
  EXPECT_FALSE(state->usage);
  EXPECT_FALSE(state->user);
  EXPECT_FALSE(state->papers[0].call);
  // activePaper returns a pointer into `papers` itself, so it compares equal to that element's
  // address.
  EXPECT_EQ(state->activePaper(), &state->papers[1]);
}

// Each case edits the valid body at a JSON pointer; `failsAt` names the key
// the error must mention, or is empty when the body must still decode.
TEST(WorkspaceState, StrictDecodingTable) {
  struct Case {
    const char* pointer;
    json value;  // discarded: remove the key
    const char* failsAt;
  };
  // A discarded json value cannot be written into a body, so the table uses it to mean "erase this
  // key".
  const json remove = json(json::value_t::discarded);
  // Optional keys may be removed or set to null: courses, usage, user, a paper's call, and
  // usage.limit. 4.0 is accepted as a whole count, and an integer is accepted where a number is
  // expected. Removing or nulling a required key fails. Counts must be whole and fit an integer,
  // so 2.5 and 2^63 are rejected. A wrong type at any depth fails with its path, such as
  // papers[1].call.
  const Case cases[] = {
      {"/courses", remove, ""},
      {"/courses", nullptr, ""},
      {"/usage", nullptr, ""},
      {"/user", nullptr, ""},
      {"/papers/1/call", nullptr, ""},
      {"/usage/limit", remove, ""},
      {"/courses/0/materials", 4.0, ""},
      {"/lessons/0/updatedAt", 12, ""},
      {"/canAddPaper", remove, "canAddPaper"},
      {"/active", nullptr, "active"},
      {"/papers", remove, "papers"},
      {"/lessons", nullptr, "lessons"},
      {"/papers/0/live", 1, "papers[0].live"},
      {"/papers/1/call", "yes", "papers[1].call"},
      {"/courses/0/lessons", 2.5, "courses[0].lessons"},
      {"/courses/0/lessons", "2", "courses[0].lessons"},
      {"/usage/used", 9223372036854775808.0, "usage.used"},
      {"/usage/remaining", true, "usage.remaining"},
      {"/lessons/0/updatedAt", "1700", "lessons[0].updatedAt"},
      {"/lessons/0/kind", 3, "lessons[0].kind"},
      {"/user", "Ada", "user"},
      {"/user/name", json::array(), "user.name"},
      {"/courses", json::object(), "courses"},
      {"/papers/1", "p2", "papers[1]"},
      {"/active", 2, "active"},
  };
  for (const auto& c : cases) {
    json body = validBody();
    const json::json_pointer at(c.pointer);
    if (c.value.is_discarded()) {
      // erase needs the containing object and the last key, so the removal goes through the parent
      // pointer.
      body[at.parent_pointer()].erase(at.back());
    } else {
      body[at] = c.value;
    }
    auto state = WorkspaceState::decode(body);
    if (std::string(c.failsAt).empty()) {
      EXPECT_TRUE(state) << c.pointer << ": " << state.error();
    } else {
      ASSERT_FALSE(state) << c.pointer;
      // The path is searched inside double quotes, so "papers" matches only an error that names
      // that key exactly and not "papers[0].live".
      EXPECT_NE(state.error().find(std::string("\"") + c.failsAt + "\""), std::string::npos)
          << c.pointer << ": " << state.error();
    }
  }
}

// An array body, text that does not parse, and text that parses to a number are all rejected. The
// string_view overload parses the text before decoding.
TEST(WorkspaceState, RejectsBodiesThatAreNotObjects) {
  EXPECT_FALSE(WorkspaceState::decode(json::array()));
  EXPECT_FALSE(WorkspaceState::decode(std::string_view("{not json")));
  EXPECT_FALSE(WorkspaceState::decode(std::string_view("42")));
}

TEST(WorkspaceState, ActivePaperIsTheFirstMatchAndAbsentWithoutOne) {
  json body = validBody();
  // Two papers now share the id "p2", and the earlier one is returned.
  body["papers"][0]["id"] = "p2";
  auto state = WorkspaceState::decode(body).value();
  EXPECT_EQ(state.activePaper(), &state.papers[0]);
  // An id that matches no paper, or an empty list, gives nullptr, with no fallback to another
  // paper.
  state.active = "nobody";
  EXPECT_EQ(state.activePaper(), nullptr);
  state.papers.clear();
  EXPECT_EQ(state.activePaper(), nullptr);
}

TEST(WorkspaceState, EqualityIsFieldByFieldAndOrderMatters) {
  json body = validBody();
  // The added lesson leaves out kind, course and color, so those stay absent.
  body["lessons"].push_back({{"id", "l2"}, {"title", "T"}, {"topic", "t"}, {"updatedAt", 1}});
  const auto a = WorkspaceState::decode(body).value();
  EXPECT_EQ(a, WorkspaceState::decode(body).value());
  std::swap(body["lessons"][0], body["lessons"][1]);
  EXPECT_NE(a, WorkspaceState::decode(body).value());
  body = validBody();
  // validBody's first paper has no "call", so an absent call and an explicit false decode
  // differently and compare unequal.
  body["papers"][0]["call"] = false;  // absent versus false
  EXPECT_NE(WorkspaceState::decode(validBody()).value(), WorkspaceState::decode(body).value());
}

TEST(WorkspaceState, EnormousSnapshotsAreCutToWhatAWindowCanShow) {
  json body = validBody();
  // Texts longer than longestShownText characters keep longestShownText - 1 characters plus "…".
  // That ellipsis is three bytes in UTF-8, which is why the cut 1000-character topic measures
  // longestShownText - 1 + 3 bytes. The 240 papers are cut to mostPapers.
  const std::string huge(400'000, 'x');
  body["courses"][0]["name"] = huge;
  body["lessons"][0]["topic"] = std::string(1000, 'y');
  body["user"]["email"] = "\u00e9" + huge;  // two bytes a character at its start
  body["papers"] = json::array();
  for (int n = 0; n < 240; ++n) {
    body["papers"].push_back(
        {{"id", "p" + std::to_string(n)}, {"title", "Paper"}, {"live", false}, {"blank", true}});
  }
  const auto state = WorkspaceState::decode(body);
  ASSERT_TRUE(state) << state.error();
  EXPECT_EQ(state->papers.size(), WorkspaceState::mostPapers);
  const std::string& name = state->courses->at(0).name;
  EXPECT_EQ(name, std::string(WorkspaceState::longestShownText - 1, 'x') + "\u2026");
  EXPECT_EQ(state->lessons[0].topic.size(), WorkspaceState::longestShownText - 1 + 3);
  // The email starts with a two-byte character, and it must survive the cut whole.
  EXPECT_TRUE(state->user->email->starts_with("\u00e9x"));
  EXPECT_EQ(state->lessons[0].title, "Fractions") << "short texts stay as they are";
  EXPECT_EQ(state->lessons[0].id, "l1");
}

TEST(Text, CutShortNeverSplitsACharacter) {
  struct Case {
    const char* text;
    std::size_t most;
    const char* cut;
  };
  // A text of at most `most` characters is returned unchanged. A longer one keeps most - 1
  // characters and adds "…", so "Fractions" cut to 5 becomes "Frac…". Characters are whole code
  // points: "été s" without the space is four characters in six bytes and fits at 4, and each
  // four-byte emoji counts as one. With most at 1 only the ellipsis is left, and at 0 the result
  // is empty.
  const Case cases[] = {
      {"Fractions", 9, "Fractions"},
      {"Fractions", 20, "Fractions"},
      {"Fractions", 5, "Frac\u2026"},
      {"\u00e9t\u00e9s", 2, "\u00e9\u2026"},
      {"\u00e9t\u00e9s", 4, "\u00e9t\u00e9s"},
      {"\U0001F4DAbooks", 1, "\u2026"},
      {"\U0001F4DA\U0001F4DA\U0001F4DA", 2, "\U0001F4DA\u2026"},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cutShort(c.text, c.most), c.cut) << c.text << " " << c.most;
}

}  // namespace
}  // namespace vellora
