#pragma once
// A large workspace snapshot as the page sends it: six papers, `lessons`
// lessons in twelve courses, and usage. `revision` changes every lesson's
// time, so two revisions always differ.

#include <string>

#include <nlohmann/json.hpp>

#include "support/model_fixture.h"

namespace vellora::bench {

inline nlohmann::json snapshotBody(int lessons, int revision) {
  nlohmann::json body = testing::snapshotJson(
      {{"p1", true}, {"p2", false}, {"p3", true}, {"p4", true}, {"p5", false}, {"p6", true}}, "p2");
  for (int i = 0; i < lessons; ++i) {
    body["lessons"].push_back({{"id", "lesson-" + std::to_string(i)},
                               {"title", "Quadratic equations, part " + std::to_string(i)},
                               {"topic", "Mathematics · factorising and completing the square"},
                               {"updatedAt", 1.7e12 + i * 61000.0 + revision},
                               {"kind", "lesson"},
                               {"course", "course-" + std::to_string(i % 12)}});
  }
  body["courses"] = nlohmann::json::array();
  for (int i = 0; i < 12; ++i) {
    body["courses"].push_back({{"id", "course-" + std::to_string(i)},
                               {"name", "Course " + std::to_string(i)},
                               {"materials", i * 3},
                               {"lessons", 17}});
  }
  body["usage"] = {{"used", 3}, {"limit", 10}};
  return body;
}

inline std::string snapshotText(int lessons, int revision) {
  return snapshotBody(lessons, revision).dump();
}

}  // namespace vellora::bench
