/*
 * Table tests for the account_text helpers on WorkspaceState accounts and usage. They cover
 * initials and display name with their fallbacks, the header detail and button tooltip, and usage
 * numbers clamped into a consistent range. They also cover the upgrade tooltip, the usage summary
 * text, and which picture addresses may be fetched given the server in use. Each row names an
 * input and the exact value expected.
 */
#include "presentation/account_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace vellora {
namespace {

using Account = WorkspaceState::Account;
using Usage = WorkspaceState::Usage;

// The int64 extremes check that clamping neither overflows nor goes negative.
constexpr auto most = std::numeric_limits<std::int64_t>::max();
constexpr auto least = std::numeric_limits<std::int64_t>::min();

// Builds an account with no photo. An absent field and an empty string are separate cases below.
Account account(std::optional<std::string> name, std::optional<std::string> email) {
  return {.name = std::move(name), .email = std::move(email), .photo = std::nullopt};
}

// remaining defaults to absent, in which case usageNumbers works it out from limit and used.
Usage usage(std::int64_t used, std::optional<std::int64_t> limit,
            std::optional<std::int64_t> remaining = {}) {
  return {.used = used, .limit = limit, .remaining = remaining};
}

TEST(AccountText, InitialsTakeTheFirstCharacterOfTwoWords) {
  struct Case {
    std::optional<Account> account;
    const char* initials;
  };
  // Initials take the upper-cased first character of the first two words, split on any white
  // space. Without a usable name, the email's first character is used. An empty email gives empty
  // initials, and with neither name nor email the result is V.
  for (const auto& c : {
           Case{account("Ada Lovelace", "ada@example.com"), "AL"},
           Case{account("Ada King Lovelace", {}), "AK"},
           Case{account("\t ada   lovelace \t", {}), "AL"},
           Case{account("Ada", {}), "A"},
           Case{account("élodie ßeta", {}), "ÉSS"},  // ß upper-cases to two letters
           Case{account("Øyvind Ørn", {}), "ØØ"},
           Case{account("ирина петрова", {}), "ИП"},
           Case{account("李 小龍", {}), "李小"},
           Case{account("😀 smile", {}), "😀S"},
           Case{account("i ı", {}), "II"},  // the same in every locale, Turkish too
           Case{account("   ", "zoe@example.com"), "Z"},
           Case{account("", "éva@example.com"), "É"},
           Case{account({}, "zoe@example.com"), "Z"},
           Case{account({}, ""), ""},
           Case{account({}, {}), "V"},
           Case{account("\t", {}), "V"},
           Case{std::nullopt, "V"},
       }) {
    // Labels each failure by the name, or by why there is none.
    const auto name = c.account ? c.account->name.value_or("(none)") : "(no account)";
    EXPECT_EQ(initials(c.account), c.initials) << name;
  }
}

TEST(AccountText, DisplayNameFallsBackToTheEmail) {
  struct Case {
    std::optional<Account> account;
    const char* shown;
  };
  // The name is trimmed of Unicode white space at both ends, with inner runs kept. A blank or
  // absent name falls back to the email, and an empty or absent email gives Your account.
  for (const auto& c : {
           Case{account("Ada Lovelace", "ada@example.com"), "Ada Lovelace"},
           Case{account(" \t\nAda  Lovelace\r\n", {}), "Ada  Lovelace"},
           Case{account("\u00a0Ada\u2028", {}), "Ada"},  // Unicode white space too
           Case{account(" \n ", "ada@example.com"), "ada@example.com"},
           Case{account({}, "ada@example.com"), "ada@example.com"},
           Case{account({}, ""), "Your account"},
           Case{account({}, {}), "Your account"},
           Case{std::nullopt, "Your account"},
       }) {
    EXPECT_EQ(displayName(c.account), c.shown);
  }
}

TEST(AccountText, HeaderDetailAndButtonTooltip) {
  struct Case {
    std::optional<Account> account;
    const char *detail, *tooltip;
  };
  // The detail shows the email, even an empty one, only when a name is present, even an empty one.
  // Otherwise it reads Personal account. The tooltip puts the email before Settings only when the
  // email is non-empty.
  for (const auto& c : {
           Case{account("Ada", "ada@example.com"), "ada@example.com", "ada@example.com · Settings"},
           Case{account("", "ada@example.com"), "ada@example.com", "ada@example.com · Settings"},
           Case{account({}, "ada@example.com"), "Personal account", "ada@example.com · Settings"},
           Case{account("Ada", {}), "Personal account", "Account and settings"},
           Case{account("Ada", ""), "", "Account and settings"},
           Case{std::nullopt, "Personal account", "Account and settings"},
       }) {
    EXPECT_EQ(accountDetail(c.account), c.detail);
    EXPECT_EQ(accountButtonTooltip(c.account), c.tooltip);
  }
}

TEST(AccountText, UsageNumbersAreClamped) {
  // No usage, or usage with no limit, gives no numbers.
  EXPECT_EQ(usageNumbers(std::nullopt), std::nullopt);
  EXPECT_EQ(usageNumbers(usage(3, std::nullopt, 2)), std::nullopt) << "unlimited";

  struct Case {
    Usage usage;
    std::int64_t used, limit, remaining;
    double fraction;
    bool usedUp;
  };
  // Used and limit are clamped to at least 0. Remaining is the page's count when given, else limit
  // minus used, never below 0. Fraction is used over limit capped at 1: 7 of 5 gives 1, and 3 of 0
  // gives 1, but 0 of 0 gives 0. In every row, usedUp matches remaining being 0.
  for (const auto& c : {
           Case{usage(2, 5), 2, 5, 3, 0.4, false},
           Case{usage(2, 5, 1), 2, 5, 1, 0.4, false},  // the page's count wins
           Case{usage(7, 5), 7, 5, 0, 1.0, true},
           Case{usage(5, 5, 0), 5, 5, 0, 1.0, true},
           Case{usage(0, 0), 0, 0, 0, 0.0, true},
           Case{usage(3, 0), 3, 0, 0, 1.0, true},
           Case{usage(-4, -2, -1), 0, 0, 0, 0.0, true},
           Case{usage(-4, 5), 0, 5, 5, 0.0, false},
           Case{usage(least, most), 0, most, most, 0.0, false},
           Case{usage(most, least), most, 0, 0, 1.0, true},
           Case{usage(most, most, least), most, most, 0, 1.0, true},
           Case{usage(1, most), 1, most, most - 1, 0.0, false},
       }) {
    const auto n = usageNumbers(c.usage);
    // Dereferencing the limit is fine because every row here has one.
    SCOPED_TRACE(::testing::Message() << c.usage.used << " of " << *c.usage.limit);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->used, c.used);
    EXPECT_EQ(n->limit, c.limit);
    EXPECT_EQ(n->remaining, c.remaining);
    EXPECT_NEAR(n->fraction, c.fraction, 1e-9);
    EXPECT_GE(n->fraction, 0.0);
    EXPECT_LE(n->fraction, 1.0);
    EXPECT_EQ(n->usedUp, c.usedUp);
  }
}

TEST(AccountText, UpgradeTooltipCountsWhatIsLeft) {
  // The count shown is the page's own remaining field, not limit minus used. An absent or negative
  // count shows as 0, so 2 of 5 with no count reads 0.
  EXPECT_EQ(upgradeTooltip(usage(2, 5, 3)), "Upgrade to Orbit · 3 free lessons left today");
  EXPECT_EQ(upgradeTooltip(usage(2, 5)), "Upgrade to Orbit · 0 free lessons left today");
  EXPECT_EQ(upgradeTooltip(usage(2, 5, -3)), "Upgrade to Orbit · 0 free lessons left today");
}

TEST(AccountText, UsageSummaryForEachKindOfUsage) {
  const auto none = usageSummary(std::nullopt);
  EXPECT_EQ(none.title, "Usage is unavailable right now.");
  EXPECT_EQ(none.detail, "Try reopening this menu after your account finishes loading.");
  EXPECT_EQ(none.progress, std::nullopt);

  // Unlimited plans show the started count, with negative counts shown as 0, and have no progress
  // bar.
  for (const auto& [used, started] : {std::pair{4, "4"}, std::pair{-4, "0"}}) {
    const auto unlimited = usageSummary(usage(used, std::nullopt, 9));
    EXPECT_EQ(unlimited.title, "Unlimited lessons");
    EXPECT_EQ(unlimited.detail,
              std::string("No daily lesson limit. You've started ") + started + " today.");
    EXPECT_EQ(unlimited.progress, std::nullopt);
  }

  struct Case {
    Usage usage;
    const char* title;
    std::pair<double, double> progress;
    const char* progressValue;
  };
  // With a limit, the title counts remaining out of the clamped limit. Progress is used capped at
  // the limit, over the limit, with 1 as the upper bound when the limit is 0. The spoken value
  // keeps used above the limit (7 of 5) but never below 0.
  for (const auto& c : {
           Case{usage(2, 5), "3 of 5 lessons left", {2, 5}, "2 of 5"},
           Case{usage(2, 5, 1), "1 of 5 lessons left", {2, 5}, "2 of 5"},
           Case{usage(7, 5), "0 of 5 lessons left", {5, 5}, "7 of 5"},
           Case{usage(0, 0), "0 of 0 lessons left", {0, 1}, "0 of 0"},
           Case{usage(-3, -5, -1), "0 of 0 lessons left", {0, 1}, "0 of 0"},
       }) {
    const auto summary = usageSummary(c.usage);
    EXPECT_EQ(summary.title, c.title);
    EXPECT_EQ(summary.detail, "Your daily allowance resets at midnight UTC.");
    EXPECT_EQ(summary.progress, c.progress) << c.title;
    EXPECT_EQ(summary.progressValue, c.progressValue);
  }
}

TEST(AccountText, PicturesComeOverHttpsOrFromTheDevelopmentServer) {
  const auto local = *Url::parse("http://localhost:3000/app");
  const auto loopback = *Url::parse("http://127.0.0.1:8080/");
  const auto ipv6 = *Url::parse("http://[::1]:3000/");
  const auto production = *Url::parse("https://vellora.example/app");
  const auto lanServer = *Url::parse("http://192.168.1.20:3000/");
  const auto lookalike = *Url::parse("http://127.example.com:3000/");
  const auto fiveNumbers = *Url::parse("http://127.0.0.1.5:3000/");
  const auto threeNumbers = *Url::parse("http://127.0.1:3000/");
  const auto otherLoopback = *Url::parse("http://127.1.2.3:3000/");
  struct Case {
    const char* address;
    const Url& server;
    bool fetchable;
  };
  for (const auto& c : {
           Case{"https://cdn.example/a.png", production, true},
           Case{"HTTPS://cdn.example/a.png", local, true},
           Case{"https://evil@cdn.example/a.png", production, true},
           Case{"https:///a.png", production, false},
           Case{"http://cdn.example/a.png", production, false},
           Case{"http://localhost:3000/me.png", local, true},
           Case{"http://LOCALHOST:3000/me.png", local, true},
           Case{"http://localhost:3001/me.png", local, false},
           Case{"http://127.0.0.1:3000/me.png", local, false},  // another origin
           Case{"http://127.0.0.1:8080/me.png", loopback, true},
           Case{"http://[::1]:3000/me.png", ipv6, true},
           Case{"http://192.168.1.20:3000/me.png", lanServer, false},
           Case{"http://127.example.com:3000/me.png", lookalike, false},
           Case{"http://127.0.0.1.5:3000/me.png", fiveNumbers, false},
           Case{"http://127.0.1:3000/me.png", threeNumbers, false},
           Case{"http://127.1.2.3:3000/me.png", otherLoopback, true},
           Case{"http://localhost:3000/me.png", production, false},
           Case{"blob:http://localhost:3000/9d2c", local, false},
           Case{"file:///home/ada/me.png", local, false},
           Case{"data:image/png;base64,AAAA", local, false},
           Case{"javascript:alert(1)", local, false},
           Case{"/me.png", local, false},
           Case{"//cdn.example/me.png", local, false},
           Case{"", local, false},
           Case{"https://exa mple.com/a.png", production, false},
       }) {
    EXPECT_EQ(isFetchablePicture(c.address, c.server), c.fetchable)
        << c.address << " from " << c.server.text();
  }
}

}  // namespace
}  // namespace vellora
