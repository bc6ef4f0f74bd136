#pragma once
// Reading the update feed. It comes from the network, so anything unexpected
// (not JSON, too large, no version, a download anywhere but on the production
// origin) makes the whole feed unusable rather than half read. The feed:
//   {"version": "1.2.0", "build": 42, "notes": "What is new",
//    "url": "https://vellora.app/download/linux"}

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/origin.h"
#include "core/url.h"
#include "model/app_info.h"

namespace vellora {

struct UpdateOffer {
  std::string version;
  std::int64_t build = 0;
  std::string notes;
  Url download;  // the page to get it from, on the production origin
};

struct UpdateReading {
  enum class Verdict { newer, upToDate, unusable };
  Verdict verdict = Verdict::unusable;
  std::optional<UpdateOffer> offer;  // with `newer` and `upToDate`
  std::string why;                   // with `unusable`, for the log
};

namespace updateFeed {

// A feed longer than this is not read at all.
inline constexpr std::size_t mostBytes = 64 * 1024;

// Why an address may not be used for the feed or a download ("is not on
// https"), or nothing: it must be https on `production` (`httpsOnly` off lets
// tests use a plain local service).
std::optional<std::string> refusal(const Url& feed, const Origin& production, bool httpsOnly);

UpdateReading read(std::string_view body, const AppInfo& running, const Origin& production,
                   bool httpsOnly = true);

// "1.10.0" is later than "1.9.2"; a missing part counts as 0.
bool isNewer(std::string_view available, std::string_view running);

}  // namespace updateFeed
}  // namespace vellora
