/*
 * Checks the command builders: how newCourse trims and limits a name, and the keys and value types
 * of the other commands.
 */
#include "model/commands.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(Commands, NewCourseNamesAreTrimmedAndCut) {
  // A name that is empty after trimming gives no command.
  EXPECT_FALSE(command::newCourse(" \t "));
  EXPECT_FALSE(command::newCourse(""));
  EXPECT_EQ(command::newCourse("\t Algebra  ")->at("name"), "Algebra");
  // Cut at 80 characters, not bytes: "é" is two bytes in UTF-8.
  std::string name;
  for (int i = 0; i < 100; ++i) name += "é";
  const auto cut = command::newCourse(name)->at("name").get<std::string>();
  EXPECT_EQ(cut.size(), 160u);
  // Inner spaces stay.
  EXPECT_EQ(command::newCourse(" a b ")->at("name"), "a b");
}

TEST(Commands, CarryTheirKeysWithTheirTypes) {
  // newPaper must be a JSON boolean, not text, for equality to hold.
  EXPECT_EQ(command::openLesson("l1", true),
            (EventDictionary{{"cmd", "open"}, {"id", "l1"}, {"newPaper", true}}));
  // The enum action is written as its name in text.
  EXPECT_EQ(command::lesson(command::LessonAction::restart),
            (EventDictionary{{"cmd", "lesson"}, {"action", "restart"}}));
  EXPECT_EQ(command::paperCheck(), (EventDictionary{{"cmd", "paper"}, {"event", "check"}}));
}

}  // namespace
}  // namespace vellora
