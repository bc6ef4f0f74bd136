/*
 * Reads the update feed strictly: a size limit first, then JSON parsed without exceptions, then
 * each key checked in turn, where the first problem makes the whole reading unusable with a reason
 * for the log. The download address must pass the same refusal test as a feed address. Versions
 * compare as lists of non-negative integers without trailing zeros, and the build number only
 * breaks a tie between equal versions.
 */
#include "model/update_feed.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>

namespace vellora::updateFeed {
namespace {

// "1.2.0" as {1, 2, 0}; nothing unless it is dotted decimal numbers.
std::optional<std::vector<long>> versionParts(std::string_view version) {
  std::vector<long> parts;
  while (true) {
    const auto dot = version.find('.');
    const auto part = version.substr(0, dot);
    long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Rejects an empty part ("1..2", "1."), a leading '+' or other character, a value too large
    // for long and a negative one; `end` falls short of the part when text follows the digits, as
    // in "2rc".
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) {
      return std::nullopt;
    }
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  while (parts.size() > 1 && parts.back() == 0) parts.pop_back();
  // Trailing zeros were dropped just above, so "1.2.0" and "1.2" both give {1, 2} and compare
  // equal; a lone "0" stays {0}.
  return parts;
}

UpdateReading unusable(std::string why) {
  return {UpdateReading::Verdict::unusable, std::nullopt, std::move(why)};
}

}  // namespace

std::optional<std::string> refusal(const Url& feed, const Origin& production, bool httpsOnly) {
  if (httpsOnly && feed.scheme() != "https") return "is not on https";
  const auto origin = Origin::of(feed);
  // When Origin::of gives nothing, the address is refused just as one on another origin.
  if (!origin || *origin != production) return "is not on " + production.serialized();
  return std::nullopt;
}

UpdateReading read(std::string_view body, const AppInfo& running, const Origin& production,
                   bool httpsOnly) {
  if (body.size() > mostBytes) return unusable("the feed is larger than it may be");
  // With exceptions off, bad JSON yields a discarded value, which the object test below rejects.
  const auto feed = nlohmann::json::parse(body, nullptr, false);
  if (!feed.is_object()) return unusable("the feed is not a JSON object");
  const auto version = feed.find("version");
  if (version == feed.end() || !version->is_string() ||
      !versionParts(version->get<std::string>())) {
    return unusable("the feed has no version");
  }
  UpdateOffer offer{version->get<std::string>(), 0, "", Url::fromPath("/")};
  if (const auto build = feed.find("build"); build != feed.end()) {
    if (!build->is_number_integer()) return unusable("the feed's build is not a number");
    offer.build = build->get<std::int64_t>();
  }
  if (const auto notes = feed.find("notes"); notes != feed.end()) {
    if (!notes->is_string()) return unusable("the feed's notes are not text");
    offer.notes = notes->get<std::string>();
  }
  const auto url = feed.find("url");
  const auto download =
      url != feed.end() && url->is_string() ? Url::parse(url->get<std::string>()) : std::nullopt;
  if (!download) return unusable("the feed has no download address");
  if (auto why = refusal(*download, production, httpsOnly)) {
    return unusable("the download address " + *why);
  }
  offer.download = *download;

  // A higher version wins; with equal versions (neither newer) a higher build wins. Example: offer
  // 1.2.0 build 42 against running 1.2 build 41 is newer.
  const bool newer = isNewer(offer.version, running.version) ||
                     (!isNewer(running.version, offer.version) && offer.build > running.build);
  return {newer ? UpdateReading::Verdict::newer : UpdateReading::Verdict::upToDate,
          std::move(offer), ""};
}

bool isNewer(std::string_view available, std::string_view running) {
  const auto a = versionParts(available), r = versionParts(running);
  // Vectors compare lexicographically: {1, 10} beats {1, 9, 2}, and a prefix such as {1, 2} loses
  // to {1, 2, 1}. Either version failing to parse gives false.
  return a && r && *a > *r;
}

}  // namespace vellora::updateFeed
