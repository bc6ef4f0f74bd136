#pragma once
// Which hosts belong to the service and which to its sign-in provider: what
// stays inside the window, what may open sign-in windows, and whose pages may
// talk to the application.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/url.h"

namespace vellora {

struct HostRules {
  // A rule that begins with "." matches by suffix, any other exactly.
  std::vector<std::string> own;
  std::vector<std::string> signIn;

  // This build's rules.
  static const HostRules& standard();
  static bool matches(std::string_view rule, std::string_view lowerHost);
};

// Schemes that always go to the desktop's own handlers.
bool isExternalScheme(std::string_view scheme);

// Hosts whose pages stay inside the window when the student follows a link
// to them: the chosen server's, the loopback names and the own-host rules.
// Case-insensitive. Staying inside grants nothing; see isOwnOrigin.
bool isOwnHost(const std::optional<std::string>& host, const Url& server,
               const HostRules& rules = HostRules::standard());

// Pages that may talk to the application, receive its events (the sign-in
// code above all) and use the camera without asking: those of the chosen
// server's exact origin, of the start address's exact origin, and https pages
// on the default port of a host that the own-host rules match. A loopback
// name is never own by name alone: any program on the machine can serve it.
bool isOwnOrigin(const Url& page, const Url& server, const std::optional<Url>& start,
                 const HostRules& rules = HostRules::standard());

// Addresses that a link click in the main window follows inside it rather
// than in the browser: no address, about: pages, own hosts and the sign-in
// provider's hosts. Staying inside grants nothing.
bool isSignInUrl(const std::optional<Url>& url, const Url& server,
                 const HostRules& rules = HostRules::standard());

// Pages a sign-in window may show, and so where one may go: the service's own
// pages (isOwnOrigin) and https pages on the default port of the sign-in
// provider's hosts. Never a blank page, another port or another scheme,
// which a page could fill with a form of its own.
bool isSignInWindowPage(const Url& page, const Url& server, const std::optional<Url>& start,
                        const HostRules& rules = HostRules::standard());

}  // namespace vellora
