/*
 * Tests how LaunchOptions::parse reads a command line into a start address override and a list of
 * paper fixture files. Every case passes the program name first, as argv would.
 */
#include "model/launch_options.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

// The vector is taken by value so that each test can pass a brace list directly.
LaunchOptions parse(std::vector<std::string> arguments) { return LaunchOptions::parse(arguments); }

TEST(LaunchOptions, StartOverride) {
  EXPECT_EQ(parse({"vellora", "--url", "http://localhost:3000"}).startOverride->text(),
            "http://localhost:3000");
  // A trailing "--url" with no value leaves the override empty, and so does a value that does not
  // parse as a URL.
  EXPECT_FALSE(parse({"vellora", "--url"}).startOverride);
  EXPECT_FALSE(parse({"vellora", "--url", "not a url"}).startOverride);
  // Only the first "--url" counts, even when its value is unusable.
  EXPECT_FALSE(parse({"vellora", "--url", "x y", "--url", "http://a"}).startOverride);
  EXPECT_FALSE(parse({"vellora"}).startOverride);
}

TEST(LaunchOptions, PaperFixturesSplitAtCommasAndResolveAgainstTheCurrentDirectory) {
  // Empty pieces between commas and after the last comma are dropped, so "a.png,,b.png," gives two
  // fixtures. A "--url" that follows the list still parses.
  auto options = parse({"vellora", "--paper-fixture", "a.png,,b.png,", "--url", "http://a"});
  ASSERT_EQ(options.paperFixtures.size(), 2u);
  EXPECT_EQ(options.paperFixtures[0].filePath(), std::filesystem::current_path() / "a.png");
  EXPECT_EQ(options.paperFixtures[1].filePath(), std::filesystem::current_path() / "b.png");
  // An absolute path is kept as given, spaces included, and is not joined to the current
  // directory.
  EXPECT_EQ(parse({"vellora", "--paper-fixture", "/p/x y.png"}).paperFixtures.at(0).filePath(),
            "/p/x y.png");
  EXPECT_TRUE(parse({"vellora", "--paper-fixture"}).paperFixtures.empty());
}

}  // namespace
}  // namespace vellora
