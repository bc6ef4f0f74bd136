#include "bridge/page_scripts.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using nlohmann::json;

// What a JSON (and so JavaScript) reader makes of a string literal.
std::string readBack(const std::string& literal) { return json::parse(literal).get<std::string>(); }

TEST(JsonString, AwkwardTextRoundTripsAndStaysOneStatement) {
  const std::string awkward[] = {
      "/app",
      R"(say "hi")",
      R"(back\slash)",
      "line\nbreak\ttab",
      "sep\u2028ara\u2029tors",
      "</script><script>alert(1)</script>",
      "emoji 🙂 and ü",
      std::string("nul\0byte", 8),
  };
  for (const auto& text : awkward) {
    const auto literal = jsonString(text);
    EXPECT_EQ(literal.front(), '"');
    EXPECT_EQ(literal.back(), '"');
    EXPECT_EQ(readBack(literal), text) << literal;
    EXPECT_EQ(literal.find("\u2028"), std::string::npos);
    EXPECT_EQ(literal.find("</"), std::string::npos);
    EXPECT_EQ(literal.find('\n'), std::string::npos);
  }
  EXPECT_EQ(jsonString("/app"), "\"/app\"");
}

TEST(JsonString, TextThatIsNotUtf8BecomesTheRootPath) {
  EXPECT_EQ(jsonString("bad \xff byte"), "\"/\"");
}

TEST(DispatchScript, WrapsTheEventAsTheDetail) {
  EXPECT_EQ(
      dispatchScript({{"cmd", "new"}}),
      "window.dispatchEvent(new CustomEvent('vellora:desktop', { detail: {\"cmd\":\"new\"} }))");
  const auto script =
      dispatchScript({{"cmd", "open"}, {"id", "</script>\u2028"}, {"newPaper", true}});
  ASSERT_TRUE(script);
  const auto start = script->find("detail: ") + 8;
  const auto detail = json::parse(script->substr(start, script->size() - start - 4));
  EXPECT_EQ(detail["id"], "</script>\u2028");
  EXPECT_EQ(detail["newPaper"], true);
}

TEST(DispatchScript, EventsThatCannotBeSerialisedAreDropped) {
  EXPECT_FALSE(dispatchScript({{"cmd", "open"}, {"id", "\xc3\x28"}}));
}

TEST(DispatchScript, RunsOnlyInTheOriginItWasMeantFor) {
  const auto origin = Origin::of(*Url::parse("http://localhost:3000/app"));
  EXPECT_EQ(onlyInOrigin(*origin, "f()"),
            R"(if (location.origin === "http://localhost:3000") { f() })");
}

TEST(NavigationScript, UsesTheRouterWhenThePageHasOne) {
  EXPECT_EQ(
      navigationScript("/app"),
      R"((window.next?.router ? window.next.router.push("/app") : location.assign("/app")), true)");
  EXPECT_EQ(
      navigationScript("/a\"b"),
      R"((window.next?.router ? window.next.router.push("/a\"b") : location.assign("/a\"b")), true)");
}

}  // namespace
}  // namespace vellora
