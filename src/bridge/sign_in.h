#pragma once
// Sign-in through the user's browser: the page asks for the service's sign-in
// page to open there, and the browser comes back with a deep link carrying a
// one-time code.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/loop.h"
#include "core/url.h"

namespace vellora {

// The address to open in the browser for an "auth" message: only the chosen
// server's own "/signin" page qualifies.
std::optional<Url> browserSignInAddress(const nlohmann::json& message, const Url& server);

// The code of a "signed-in" deep link: the first "code" query item's value
// (an empty value counts). Nothing for any other link.
std::optional<std::string> signInCode(const Url& link);

// A sign-in in the user's browser that this application started. Its code
// is taken from the first "signed-in" link that comes back within the time
// limit; every other link to the application is dropped, so a link that some
// page handed to the desktop cannot sign the student in to another account.
class PendingSignIn {
 public:
  static constexpr Seconds timeLimit{600};

  explicit PendingSignIn(Loop& loop) : loop_(loop) {}
  ~PendingSignIn() { expiry_.cancel(); }
  PendingSignIn(const PendingSignIn&) = delete;
  PendingSignIn& operator=(const PendingSignIn&) = delete;

  // A browser sign-in starts (again): the time limit starts over.
  void begin();
  // The code of `link` when it is the awaited "signed-in" link; the sign-in
  // is then over. Nothing otherwise, with a log line that names no code.
  std::optional<std::string> accept(const Url& link);
  [[nodiscard]] bool pending() const { return pending_; }

 private:
  Loop& loop_;
  bool pending_ = false;
  Timer expiry_;
};

// Whether a link is addressed to this application at all.
bool isOwnLink(const Url& link, const std::optional<std::string>& linkScheme);

}  // namespace vellora
