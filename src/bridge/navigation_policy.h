#pragma once
// What happens to a navigation: own pages, sign-in pages and script
// navigations stay inside; link clicks to other sites and external schemes go
// to the desktop, but only web and mail-like addresses and only when the
// student asked for them; links to this application itself go nowhere, since
// the desktop would only hand them back to us as if they came from the browser.

#include <optional>
#include <string>

#include "bridge/host_rules.h"
#include "core/url.h"

namespace vellora {

struct NavigationRequest {
  bool wantsDownload = false;
  std::optional<Url> url;
  bool mainFrameOfMainView = false;
  bool linkClick = false;
  // The student's own click or key press started it, not a script on its own.
  bool userGesture = false;
};

enum class NavigationDecision { allow, download, openOnDesktop, refuse };

// `linkScheme`: this application's own link scheme, if it has one.
NavigationDecision decideNavigation(const NavigationRequest& request, const Url& server,
                                    const std::optional<std::string>& linkScheme,
                                    const HostRules& rules = HostRules::standard());

// A page asks for a new window (window.open, a link with a target).
struct NewWindowRequest {
  std::optional<Url> url;  // nothing: a blank window, or an address that cannot be read
  // The page that asks is one of the service's own (see isOwnOrigin).
  bool fromOwnPage = false;
  bool userGesture = false;
};

enum class NewWindowDecision { signInWindow, openOnDesktop, refuse };

NewWindowDecision decideNewWindow(const NewWindowRequest& request, const Url& server,
                                  const std::optional<Url>& start,
                                  const std::optional<std::string>& linkScheme,
                                  const HostRules& rules = HostRules::standard());

// Whether the desktop may be handed `url`: web and mail-like addresses only
// (no files, shares, shells or other programs' schemes), never our own links.
bool mayHandToDesktop(const Url& url, const std::optional<std::string>& linkScheme);

// Whether `url` is addressed to this application (its scheme, in any case).
bool isAddressedToUs(const Url& url, const std::optional<std::string>& linkScheme);

}  // namespace vellora
