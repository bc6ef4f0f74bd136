// Reading the update feed: what counts as newer, and every way a feed from
// the network can be unusable.

#include "model/update_feed.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using Verdict = UpdateReading::Verdict;

// The origin that download links must match. The dereferences rely on this literal parsing as a
// URL and yielding an origin.
const Origin production = *Origin::of(*Url::parse("https://vellora.app"));
// The installed app the feeds are compared against: version 1.4.0, build 20.
const AppInfo running{"1.4.0", 20, "vellora"};

// Builds a well-formed feed body with the given version, build 7, notes and an https download link
// on the production origin. `rest` is spliced in before the closing brace, so it must begin with a
// comma.
std::string feed(const std::string& version, const std::string& rest = "") {
  return R"({"version": ")" + version + R"(", "build": 7, "notes": "Faster pages",)" +
         R"( "url": "https://vellora.app/download/linux")" + rest + "}";
}

TEST(UpdateFeed, NewerIsALaterVersionOrTheSameVersionWithALaterBuild) {
  struct Case {
    std::string body;
    Verdict verdict;
  };
  // Versions compare part by part as numbers, so "1.10.0" is newer than 1.4.0 even though it sorts
  // lower as text, and "2" is newer too. "1.4" is not newer than 1.4.0. The build only counts when
  // the versions are equal: build 21 against 20 is newer. A later version wins even with a lower
  // build, such as 7, and an earlier version loses even with a higher one, such as 99.
  const Case cases[] = {
      {feed("1.5.0"), Verdict::newer},
      {feed("1.10.0"), Verdict::newer},
      {feed("2"), Verdict::newer},
      {feed("1.4.0"), Verdict::upToDate},
      {feed("1.4"), Verdict::upToDate},
      {feed("1.3.9"), Verdict::upToDate},
      {R"({"version": "1.4.0", "build": 21, "url": "https://vellora.app/d"})", Verdict::newer},
      {R"({"version": "1.4.0", "build": 20, "url": "https://vellora.app/d"})", Verdict::upToDate},
      {R"({"version": "1.3.0", "build": 99, "url": "https://vellora.app/d"})", Verdict::upToDate},
  };
  for (const auto& c : cases) {
    const auto reading = updateFeed::read(c.body, running, production);
    // `why` is printed so that a wrong verdict shows the reader's own reason.
    EXPECT_EQ(reading.verdict, c.verdict) << c.body << ": " << reading.why;
  }
  // A newer verdict carries an offer that copies version, build, notes and the download URL from
  // the feed.
  const auto reading = updateFeed::read(feed("1.5.0"), running, production);
  ASSERT_TRUE(reading.offer);
  EXPECT_EQ(reading.offer->version, "1.5.0");
  EXPECT_EQ(reading.offer->build, 7);
  EXPECT_EQ(reading.offer->notes, "Faster pages");
  EXPECT_EQ(reading.offer->download.text(), "https://vellora.app/download/linux");
}

TEST(UpdateFeed, AnythingUnexpectedMakesTheFeedUnusable) {
  // Each body fails at a different check. The cases are: empty, not JSON, truncated, not an
  // object, a version that is missing or not a string, and a version that is not dot-separated
  // non-negative numbers. Then come a build or notes of the wrong type, a missing or relative
  // download URL, and URLs whose scheme, host or port differ from the production origin. The last
  // body is otherwise valid but is longer than updateFeed::mostBytes, so the size limit applies on
  // its own.
  const std::string body[] = {
      "",
      "not json",
      R"({"version": "1.5.0")",
      R"(["1.5.0"])",
      R"({"build": 30, "url": "https://vellora.app/d"})",
      R"({"version": 2, "url": "https://vellora.app/d"})",
      R"({"version": "1.x", "url": "https://vellora.app/d"})",
      R"({"version": "-1.5", "url": "https://vellora.app/d"})",
      R"({"version": "1..5", "url": "https://vellora.app/d"})",
      R"({"version": "1.5.0", "build": "30", "url": "https://vellora.app/d"})",
      R"({"version": "1.5.0", "notes": ["a"], "url": "https://vellora.app/d"})",
      R"({"version": "1.5.0"})",
      R"({"version": "1.5.0", "url": "download"})",
      R"({"version": "1.5.0", "url": "http://vellora.app/d"})",
      R"({"version": "1.5.0", "url": "https://vellora.app.evil.example/d"})",
      R"({"version": "1.5.0", "url": "https://vellora.app:8443/d"})",
      R"({"version": "1.5.0", "url": "file:///etc/passwd"})",
      R"({"version": "1.5.0", "url": "vellora://signed-in?code=1"})",
      feed("1.5.0", R"(, "padding": ")" + std::string(updateFeed::mostBytes, 'x') + "\""),
  };
  for (const auto& b : body) {
    const auto reading = updateFeed::read(b, running, production);
    EXPECT_EQ(reading.verdict, Verdict::unusable) << b.substr(0, 80);
    // Every unusable reading has to give a reason and carry no offer.
    EXPECT_FALSE(reading.why.empty());
    EXPECT_FALSE(reading.offer);
  }
}

TEST(UpdateFeed, TheFeedItselfIsFetchedOnlyOverHttpsFromTheProductionOrigin) {
  struct Case {
    const char* feed;
    const char* production;
    bool httpsOnly;
    bool refused;
  };
  // With httpsOnly set, a plain http feed is refused even when its origin matches, as with
  // localhost:3000. With it cleared, http is accepted, but host and port must still match, so port
  // 3001 against 3000 is refused.
  for (const Case& c :
       {Case{"https://vellora.app/desktop/linux/update.json", "https://vellora.app", true, false},
        Case{"http://vellora.app/desktop/linux/update.json", "https://vellora.app", true, true},
        Case{"https://cdn.example/update.json", "https://vellora.app", true, true},
        Case{"https://vellora.app:444/update.json", "https://vellora.app", true, true},
        Case{"http://localhost:3000/update.json", "http://localhost:3000", true, true},
        Case{"http://localhost:3000/update.json", "http://localhost:3000", false, false},
        Case{"http://localhost:3001/update.json", "http://localhost:3000", false, true}}) {
    const auto origin = *Origin::of(*Url::parse(c.production));
    // refusal returns a reason only when the feed address is refused, so has_value() stands for
    // "refused".
    EXPECT_EQ(updateFeed::refusal(*Url::parse(c.feed), origin, c.httpsOnly).has_value(), c.refused)
        << c.feed << " from " << c.production;
  }
}

}  // namespace
}  // namespace vellora
