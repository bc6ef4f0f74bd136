/*
 * Turns the optional account and usage records into the text and clamped numbers that the account
 * button, the menu and the usage page show. It also decides which picture addresses may be
 * fetched. Names go through the character helpers, so an initial never splits a UTF-8 sequence.
 * usageSummary takes its counts from usageNumbers.
 */
#include "presentation/account_text.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/origin.h"
#include "core/text.h"
#include "presentation/characters.h"

namespace vellora {
namespace {

constexpr std::string_view noAccountInitial = "V";

// Splits at single spaces and drops the empty pieces that runs of spaces leave: "a  b" gives "a"
// and "b", and "a " gives only "a".
std::vector<std::string_view> words(std::string_view name) {
  std::vector<std::string_view> found;
  while (!name.empty()) {
    const auto space = name.find(' ');
    if (space != 0) found.push_back(name.substr(0, space));
    if (space == std::string_view::npos) break;
    name.remove_prefix(space + 1);
  }
  return found;
}

std::int64_t atLeastZero(std::int64_t n) { return std::max<std::int64_t>(n, 0); }

std::string count(std::int64_t n) { return std::to_string(atLeastZero(n)); }

bool isIPv4Loopback(std::string_view host) {
  // Four decimal numbers up to 255, the first 127; "127.example.com" is a name.
  for (int fields = 1;; ++fields) {
    const auto dot = host.find('.');
    const auto field = host.substr(0, dot);
    unsigned value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    // from_chars must consume the whole field, so "1a" or a signed field fails; an empty field, as
    // in "127..1", fails too.
    if (field.empty() || error != std::errc() || stop != end || value > 255) return false;
    if (fields == 1 && value != 127) return false;
    // Only the field with no dot after it can end the address, and only as the fourth: "127.0.0"
    // stops after three fields and returns false.
    if (dot == std::string_view::npos) return fields == 4;
    // A dot after the fourth field, as in "127.0.0.1.5", rejects the host.
    if (fields == 4) return false;
    host.remove_prefix(dot + 1);
  }
}

bool isLoopback(std::string_view host) {
  return host == "localhost" || host == "[::1]" || isIPv4Loopback(host);
}

}  // namespace

std::string initials(const std::optional<WorkspaceState::Account>& account) {
  if (!account) return std::string(noAccountInitial);
  if (account->name) {
    // A name made only of spaces and tabs yields no words and falls through to the e-mail.
    const auto pieces = words(trimmedSpacesAndTabs(*account->name));
    if (!pieces.empty()) {
      std::string letters;
      for (std::size_t i = 0; i < std::min<std::size_t>(pieces.size(), 2); ++i) {
        letters += leadingCharacters(pieces[i], 1);
      }
      return upperCased(letters);
    }
  }
  if (account->email) return upperCased(leadingCharacters(*account->email, 1));
  return std::string(noAccountInitial);
}

std::string displayName(const std::optional<WorkspaceState::Account>& account) {
  if (account && account->name) {
    // Unlike the initials, this trims all Unicode white space, so a name made only of line breaks
    // falls back to the e-mail.
    const auto name = trimmedWhiteSpace(*account->name);
    if (!name.empty()) return std::string(name);
  }
  // An empty e-mail says no more than no e-mail.
  if (account && account->email && !account->email->empty()) return *account->email;
  return "Your account";
}

std::string accountDetail(const std::optional<WorkspaceState::Account>& account) {
  // An account with an e-mail but no name already shows that e-mail as its display name, so this
  // line does not repeat it.
  if (account && account->name && account->email) return *account->email;
  return "Personal account";
}

std::string accountButtonTooltip(const std::optional<WorkspaceState::Account>& account) {
  if (account && account->email && !account->email->empty()) {
    return *account->email + " · Settings";
  }
  return "Account and settings";
}

std::optional<UsageNumbers> usageNumbers(const std::optional<WorkspaceState::Usage>& usage) {
  if (!usage || !usage->limit) return std::nullopt;
  const std::int64_t used = atLeastZero(usage->used);
  const std::int64_t limit = atLeastZero(*usage->limit);
  // Both are at least 0 here, so the difference cannot overflow.
  const std::int64_t remaining = atLeastZero(usage->remaining.value_or(limit - used));
  // Dividing by max(limit, 1) never divides by zero. Limit 0 with used 3 gives 3, which is clamped
  // to 1; used 2 of 5 gives 0.4.
  const double fraction = std::clamp(
      static_cast<double>(used) / static_cast<double>(std::max<std::int64_t>(limit, 1)), 0.0, 1.0);
  return UsageNumbers{.used = used,
                      .limit = limit,
                      .remaining = remaining,
                      .fraction = fraction,
                      .usedUp = remaining == 0};
}

std::string upgradeTooltip(const WorkspaceState::Usage& usage) {
  // Reads the raw remaining count, not the one from usageNumbers, so a missing count reads 0 even
  // when the limit would give more.
  return "Upgrade to Orbit · " + count(usage.remaining.value_or(0)) + " free lessons left today";
}

UsageSummary usageSummary(const std::optional<WorkspaceState::Usage>& usage) {
  if (!usage) {
    return {.title = "Usage is unavailable right now.",
            .detail = "Try reopening this menu after your account finishes loading.",
            .progress = std::nullopt,
            .progressValue = {}};
  }
  if (!usage->limit) {
    return {.title = "Unlimited lessons",
            .detail = "No daily lesson limit. You've started " + count(usage->used) + " today.",
            .progress = std::nullopt,
            .progressValue = {}};
  }
  // Both usage and its limit are present here, so usageNumbers returns a value.
  const auto numbers = *usageNumbers(usage);
  // The bar's value stops at the limit. Used 7 of 5 shows a full bar at 5 of 5, while
  // progressValue still reads "7 of 5" and the title "0 of 5 lessons left".
  const double shown = static_cast<double>(std::min(numbers.used, numbers.limit));
  const double total = static_cast<double>(std::max<std::int64_t>(numbers.limit, 1));
  return {.title = count(numbers.remaining) + " of " + count(numbers.limit) + " lessons left",
          .detail = "Your daily allowance resets at midnight UTC.",
          .progress = std::pair{shown, total},
          .progressValue = count(numbers.used) + " of " + count(numbers.limit)};
}

bool isFetchablePicture(std::string_view address, const Url& server) {
  const auto url = Url::parse(address);
  if (!url) return false;
  const std::string scheme = asciiLowered(url->scheme());
  if (scheme == "https" && !url->host().empty()) return true;
  // The development server's own pictures, over plain http on this machine.
  if (scheme != "http") return false;
  const auto origin = Origin::of(*url);
  const auto serverOrigin = Origin::of(server);
  // Plain http passes only when the picture shares the server's origin and that host is localhost,
  // [::1] or a 127.x.x.x address. An http picture from any other host is refused, and so is any
  // http picture when the server is not on a loopback host.
  return origin && serverOrigin && *origin == *serverOrigin && isLoopback(serverOrigin->host);
}

}  // namespace vellora
