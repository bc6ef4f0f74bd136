#pragma once
// What the account button, the account menu and the usage footer say.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/url.h"
#include "model/workspace_state.h"

namespace vellora {

// Up to two letters for the avatar: the first characters (not bytes) of the
// first two words of the name (split at spaces), in upper case with Unicode's
// rules in any locale ("ß" gives "SS"); else the e-mail's first character;
// "V" without an account or either.
std::string initials(const std::optional<WorkspaceState::Account>& account);

// The account's name trimmed of white space and line breaks; else its
// e-mail, unless empty; else "Your account".
std::string displayName(const std::optional<WorkspaceState::Account>& account);

// The header's second line: the e-mail when the account has a name and an
// e-mail; "Personal account" otherwise.
std::string accountDetail(const std::optional<WorkspaceState::Account>& account);

// "ada@example.com · Settings", or "Account and settings" without an e-mail
// (or with an empty one).
std::string accountButtonTooltip(const std::optional<WorkspaceState::Account>& account);

// The usage numbers, clamped so that negative or inconsistent values from the
// page never show as negative counts or bars outside their track.
struct UsageNumbers {
  std::int64_t used;       // never below 0
  std::int64_t limit;      // never below 0
  std::int64_t remaining;  // the page's count, or limit − used; never below 0
  double fraction;         // of the bar: used ÷ max(limit, 1), from 0 to 1
  bool usedUp;             // remaining is 0
};
// Nothing without a usage or without a limit (no footer, no upgrade button).
std::optional<UsageNumbers> usageNumbers(const std::optional<WorkspaceState::Usage>& usage);

// "Upgrade to Orbit · N free lessons left today", N the page's remaining
// count, or 0 when it gives none.
std::string upgradeTooltip(const WorkspaceState::Usage& usage);

// The usage page: a title and a line under it, and the progress bar's value
// and total when there is a limit.
struct UsageSummary {
  std::string title;
  std::string detail;
  std::optional<std::pair<double, double>> progress;  // value, total
  std::string progressValue;                          // "2 of 5", for assistive technologies
};
UsageSummary usageSummary(const std::optional<WorkspaceState::Usage>& usage);

// Whether a picture address from the page may be fetched: https, or the
// development server's own origin (`server`, when it is a loopback one).
bool isFetchablePicture(std::string_view address, const Url& server);

}  // namespace vellora
