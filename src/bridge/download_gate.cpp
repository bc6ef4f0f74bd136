/*
 * Decides which downloads save without asking by keeping two maps of time queues. vouched_ holds
 * click times per address, one consumed per download; landed_ holds recent download times per page
 * origin, capped at unaskedPerMinute within a sliding minute.
 */
#include "bridge/download_gate.h"

#include "core/origin.h"

namespace vellora {

void DownloadGate::vouchFor(const std::string& address) {
  const auto now = clock_.monotonicNow();
  // An address is dropped once even its newest click is older than vouchTime, which keeps the map
  // from growing.
  std::erase_if(vouched_, [&](const auto& entry) { return now - entry.second.back() > vouchTime; });
  vouched_[address].push_back(now);
}

bool DownloadGate::landsUnasked(const Download& download) {
  const auto now = clock_.monotonicNow();
  bool vouched = false;
  if (auto found = vouched_.find(download.address); found != vouched_.end()) {
    // One click, one download.
    vouched = now - found->second.front() <= vouchTime;
    // The oldest click is used up even if it had already expired.
    found->second.pop_front();
    if (found->second.empty()) vouched_.erase(found);
  }
  if (!download.pageIsOwn || !(vouched || download.addressIsOwn)) return false;
  // Times a minute old or more leave first: at 61s, the times 0, 30 and 50 become 30 and 50. Two
  // is below three, so the download lands.
  auto& times = landed_[pageKey(download)];
  while (!times.empty() && now - times.front() >= Seconds(60)) times.pop_front();
  // Over the cap the student is asked, and this attempt is not recorded.
  if (static_cast<int>(times.size()) >= unaskedPerMinute) return false;
  times.push_back(now);
  return true;
}

void DownloadGate::landedAfterAsking(const Download& download) {
  // Allowed downloads are recorded without any cap, so they count toward later limits.
  landed_[pageKey(download)].push_back(clock_.monotonicNow());
}

std::string DownloadGate::pageKey(const Download& download) {
  if (!download.page) return {};
  const auto origin = Origin::of(*download.page);
  // A page with no origin is keyed by its full text. Downloads with no page all share the empty
  // key.
  return origin ? origin->serialized() : download.page->text();
}

}  // namespace vellora
