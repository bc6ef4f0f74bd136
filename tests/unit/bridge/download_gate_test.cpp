// Which downloads land without a question: the own page's, a few a minute.

#include "bridge/download_gate.h"

#include <gtest/gtest.h>

#include "support/manual_loop.h"

namespace vellora {
namespace {

using Download = DownloadGate::Download;

const auto ownPage = Url::parse("http://localhost:3000/app");
const auto foreignPage = Url::parse("http://127.0.0.2:3000/x");

Download madeByPage(const std::string& address, const std::optional<Url>& page = ownPage) {
  return {address, page, page == ownPage, false};
}

TEST(DownloadGate, WhoMayDropAFileUnasked) {
  testing::ManualLoop clock;
  struct Case {
    const char* what;
    Download download;
    bool vouched;
    bool unasked;
  };
  const Case cases[] = {
      {"the own page's click on page data", madeByPage("data:text/plain,a"), true, true},
      {"the own page's file of its own origin",
       {"http://localhost:3000/board.png", ownPage, true, true},
       false,
       true},
      {"page data with no click the top frame saw (a frame inside)",
       madeByPage("data:text/plain,b"), false, false},
      {"another site's file in the own page", madeByPage("http://127.0.0.2:3000/x.sh"), false,
       false},
      {"a foreign page, even clicked", madeByPage("data:text/plain,c", foreignPage), true, false},
      {"a foreign page's own file",
       {"http://127.0.0.2:3000/x.sh", foreignPage, false, false},
       false,
       false},
      {"no page at all", {"data:text/plain,d", std::nullopt, false, false}, true, false},
  };
  for (const auto& c : cases) {
    DownloadGate gate(clock);
    if (c.vouched) gate.vouchFor(c.download.address);
    EXPECT_EQ(gate.landsUnasked(c.download), c.unasked) << c.what;
  }
}

TEST(DownloadGate, EachClickVouchesForOneDownloadForAFewSeconds) {
  testing::ManualLoop clock;
  DownloadGate gate(clock);
  const auto same = madeByPage("data:text/plain,same");
  gate.vouchFor(same.address);
  gate.vouchFor(same.address);
  EXPECT_TRUE(gate.landsUnasked(same));
  EXPECT_TRUE(gate.landsUnasked(same));
  EXPECT_FALSE(gate.landsUnasked(same)) << "two clicks, two downloads";

  gate.vouchFor("data:text/plain,late");
  clock.advance(DownloadGate::vouchTime + Seconds(1));
  EXPECT_FALSE(gate.landsUnasked(madeByPage("data:text/plain,late")));
}

TEST(DownloadGate, AFewAMinuteFromOnePageThenEveryOneIsAsked) {
  testing::ManualLoop clock;
  DownloadGate gate(clock);
  const Download own{"http://localhost:3000/board.png", ownPage, true, true};
  for (int n = 0; n < DownloadGate::unaskedPerMinute; ++n) EXPECT_TRUE(gate.landsUnasked(own)) << n;
  EXPECT_FALSE(gate.landsUnasked(own));
  // Another page of the same site counts with it.
  auto settings = own;
  settings.page = Url::parse("http://localhost:3000/settings");
  EXPECT_FALSE(gate.landsUnasked(settings));
  // What the student allowed counts too; a minute after the last, the page may again.
  clock.advance(Seconds(30));
  gate.landedAfterAsking(own);
  clock.advance(Seconds(31));
  EXPECT_TRUE(gate.landsUnasked(own)) << "the first three are a minute old";
  EXPECT_TRUE(gate.landsUnasked(own));
  EXPECT_FALSE(gate.landsUnasked(own)) << "the allowed one is still within the minute";
}

}  // namespace
}  // namespace vellora
