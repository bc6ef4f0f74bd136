/*
 * Checks build-number parsing and the version, link scheme and server every build reports about
 * itself.
 */
#include "model/app_info.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(AppInfo, BuildNumberParsing) {
  struct Case {
    std::optional<std::string_view> text;
    std::int64_t build;
  };
  // A text parses only if it is an optional sign followed by digits, fills the whole text, and
  // fits in 64 bits. Anything else gives 0, including one past INT64_MAX.
  const Case cases[] = {
      {std::nullopt, 0},
      {"", 0},
      {"42", 42},
      {"+7", 7},
      {"-3", -3},
      {"12a", 0},
      {" 12", 0},
      {"+", 0},
      {"+-1", 0},
      {"1.0", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseBuildNumber(c.text), c.build) << (c.text ? *c.text : "(none)");
  }
}

TEST(AppInfo, ThisBuildHasAVersionASchemeAndAnHttpsOrigin) {
  const auto& info = AppInfo::current();
  EXPECT_FALSE(info.version.empty());
  EXPECT_EQ(info.linkScheme, "vellora");
  EXPECT_EQ(defaultServer().scheme(), "https");
}

}  // namespace
}  // namespace vellora
