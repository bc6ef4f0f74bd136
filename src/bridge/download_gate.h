#pragma once
// Which downloads land in the Downloads folder without a question: those the
// service's own page started itself, a few a minute. A page of another site,
// a frame of another site inside an own page, or an own page that saves file
// after file gets a question for each.

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/loop.h"
#include "core/url.h"

namespace vellora {

class DownloadGate {
 public:
  // Downloads from one page that land unasked within a minute.
  static constexpr int unaskedPerMinute = 3;
  // How long a click in an own page vouches for the download it starts.
  static constexpr Seconds vouchTime{10};

  explicit DownloadGate(const Clock& clock) : clock_(clock) {}

  // The own page's top frame followed a link to `address` (seen by the page
  // guard): a download of that address soon after is the page's own.
  void vouchFor(const std::string& address);

  struct Download {
    std::string address;        // what is downloaded
    std::optional<Url> page;    // the document of the view it started in
    bool pageIsOwn = false;     // that document is one of the service's own
    bool addressIsOwn = false;  // the address is on an own origin (http(s) or blob)
  };
  // True: save it without asking, and count it for its page. False: ask.
  bool landsUnasked(const Download& download);
  // The student allowed a download that was asked about: it counts too.
  void landedAfterAsking(const Download& download);
  // Which page a download counts for: the origin of its page.
  [[nodiscard]] static std::string pageKey(const Download& download);

 private:
  const Clock& clock_;
  std::map<std::string, std::deque<MonoTime>> vouched_;  // a time for each click
  std::map<std::string, std::deque<MonoTime>> landed_;
};

}  // namespace vellora
