/*
 * Tests the sign-in hand-off between the bridge and the browser: which messages may open the
 * server's own sign-in page, how the code is read from the link that comes back, and how
 * PendingSignIn accepts that code only while a sign-in is pending. A ManualLoop drives time, so
 * the test can step up to the time limit and just past it.
 */
#include "bridge/sign_in.h"

#include <gtest/gtest.h>

#include "support/manual_loop.h"

namespace vellora {
namespace {

using nlohmann::json;

// The cases require an exact match with the server. Scheme, host and port must all equal the
// server's, and the path must be exactly /signin, so a trailing slash fails. Any query is allowed.
// The action must be "browser" and the url must be a string that parses; a message with no action
// fails.
TEST(BrowserSignIn, OnlyTheServersOwnSignInPageOpens) {
  const Url server = *Url::parse("http://localhost:3000");
  struct Case {
    json message;
    bool opens;
  };
  const Case cases[] = {
      {{{"action", "browser"}, {"url", "http://localhost:3000/signin?from=desktop"}}, true},
      {{{"action", "browser"}, {"url", "http://localhost:3000/signin"}}, true},
      {{{"action", "browser"}, {"url", "http://localhost:3000/signin/"}}, false},
      {{{"action", "browser"}, {"url", "http://localhost:3001/signin"}}, false},
      {{{"action", "browser"}, {"url", "http://localhost/signin"}}, false},
      {{{"action", "browser"}, {"url", "https://localhost:3000/signin"}}, false},
      {{{"action", "browser"}, {"url", "http://evil.example:3000/signin"}}, false},
      {{{"action", "popup"}, {"url", "http://localhost:3000/signin"}}, false},
      {{{"action", "browser"}, {"url", 5}}, false},
      {{{"action", "browser"}, {"url", "not a url"}}, false},
      {{{"url", "http://localhost:3000/signin"}}, false},
  };
  // Streaming the message into the expectation names the failing case in the test output.
  for (const auto& c : cases)
    EXPECT_EQ(browserSignInAddress(c.message, server).has_value(), c.opens) << c.message;
  // A server without a port accepts only addresses without one.
  EXPECT_TRUE(browserSignInAddress({{"action", "browser"}, {"url", "https://vellora.app/signin"}},
                                   *Url::parse("https://vellora.app")));
  // The port is compared as written: an explicit 443 differs from a server written without a port,
  // even though 443 is the https default.
  EXPECT_FALSE(
      browserSignInAddress({{"action", "browser"}, {"url", "https://vellora.app:443/signin"}},
                           *Url::parse("https://vellora.app")));
}

// signInCode takes the first code parameter, percent-decoded ("a%2Fb%20c" gives "a/b c"), and
// ignores later ones. "code=" gives an empty string, a bare "code" gives nothing, and a host other
// than signed-in gives nothing.
TEST(BrowserSignIn, CodeOfTheLinkBack) {
  struct Case {
    const char* link;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {"vellora://signed-in?code=abc123", "abc123"},
      {"vellora://signed-in?state=x&code=a%2Fb%20c&code=second", "a/b c"},
      {"vellora://signed-in?code=", ""},
      {"vellora://signed-in?code", std::nullopt},
      {"vellora://signed-in", std::nullopt},
      {"vellora://elsewhere?code=abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(signInCode(*Url::parse(c.link)), c.code) << c.link;
  // The scheme is compared case-sensitively, and when no expected scheme is given, no link counts
  // as the app's own.
  EXPECT_TRUE(isOwnLink(*Url::parse("vellora://signed-in"), "vellora"));
  EXPECT_FALSE(isOwnLink(*Url::parse("Vellora://signed-in"), "vellora"));
  EXPECT_FALSE(isOwnLink(*Url::parse("vellora://signed-in"), std::nullopt));
}

TEST(BrowserSignIn, TheCodeComesBackOnceWhileASignInIsPending) {
  testing::ManualLoop loop;
  PendingSignIn signIn(loop);
  const Url link = *Url::parse("vellora://signed-in?code=abc");
  const Url empty = *Url::parse("vellora://signed-in?code=");
  // Before begin, even a good link is refused.
  EXPECT_EQ(signIn.accept(link), std::nullopt) << "no sign-in was started";

  signIn.begin();
  EXPECT_EQ(signIn.accept(*Url::parse("vellora://signed-in")), std::nullopt);
  EXPECT_EQ(signIn.accept(*Url::parse("vellora://elsewhere?code=abc")), std::nullopt);
  EXPECT_EQ(signIn.accept(empty), "") << "links without a code leave the sign-in pending";
  // The empty code on the line above was returned as "", and that used up the pending sign-in.
  EXPECT_EQ(signIn.accept(link), std::nullopt) << "a code is taken once";

  signIn.begin();
  // The two waits add up to more than the time limit, so the accept below succeeds only because
  // the second begin restarted the clock.
  loop.advance(PendingSignIn::timeLimit - Seconds(1));
  signIn.begin();  // starting again restarts the time limit
  loop.advance(PendingSignIn::timeLimit - Seconds(1));
  EXPECT_EQ(signIn.accept(link), "abc");

  signIn.begin();
  // Waiting exactly timeLimit already ends the sign-in: the boundary itself counts as expired.
  loop.advance(PendingSignIn::timeLimit);
  EXPECT_FALSE(signIn.pending());
  EXPECT_EQ(signIn.accept(link), std::nullopt);
}

}  // namespace
}  // namespace vellora
