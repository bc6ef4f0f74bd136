/*
 * Checks that Url parses only absolute addresses and exposes their parts. Also checks how path
 * components and query items are appended, and how file URLs are built from filesystem paths.
 */
#include "core/url.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(Url, ParsesAbsoluteUrlsOnly) {
  struct Case {
    const char* text;
    bool parses;
  };
  for (const auto& c :
       {Case{"http://localhost:3000", true}, Case{"https://Vellora.APP/a?b#c", true},
        Case{"http://[::1]:8080/x", true}, Case{"mailto:ada@example.com", true},
        Case{"not a url", false}, Case{"/relative/path", false}, Case{"", false},
        Case{"http://bad host/", false}}) {
    EXPECT_EQ(Url::parse(c.text).has_value(), c.parses) << c.text;
  }
}

TEST(Url, SplitsIntoParts) {
  // The host comes back lowercased, without the user or the port. An IPv6 host keeps its brackets,
  // and mailto has no host at all.
  auto url = Url::parse("https://ada@Vellora.APP:8443/a/b?x=1#top").value();
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.host(), "vellora.app");
  EXPECT_EQ(url.path(), "/a/b");
  EXPECT_EQ(url.query(), "x=1");
  EXPECT_EQ(Url::parse("http://[::1]:80/").value().host(), "[::1]");
  EXPECT_EQ(Url::parse("mailto:a@b").value().host(), "");
}

TEST(Url, AppendsPathComponentsAndQueryItems) {
  struct Case {
    const char* base;
    const char* expected;
  };
  for (const auto& c :
       {Case{"http://localhost:3000", "http://localhost:3000/app?guest"},
        Case{"http://localhost:3000/", "http://localhost:3000/app?guest"},
        Case{"http://localhost:3000/base", "http://localhost:3000/base/app?guest"},
        Case{"http://localhost:3000/?a=1", "http://localhost:3000/app?a=1&guest"}}) {
    auto url = Url::parse(c.base).value().appendingPathComponent("app").appendingQueryItem("guest");
    EXPECT_EQ(url.text(), c.expected) << c.base;
  }
}

TEST(Url, FileUrlsRoundTripAwkwardPaths) {
  // The space, the non-ASCII letter and the "#" must be escaped in the URL, yet filePath returns
  // the path unchanged.
  const std::filesystem::path path = "/tmp/desk pages/ä#1.png";
  auto url = Url::fromPath(path);
  EXPECT_EQ(url.scheme(), "file");
  EXPECT_EQ(url.filePath(), path);
  // A relative path is resolved against the current directory.
  EXPECT_EQ(Url::fromPath("a.png").filePath(), std::filesystem::current_path() / "a.png");
}

}  // namespace
}  // namespace vellora
