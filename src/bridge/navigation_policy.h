#pragma once
// What happens to a navigation: own pages, sign-in pages and script
// navigations stay inside; link clicks to other sites and external schemes go
// to the desktop; links to this application itself go nowhere, since the
// desktop would only hand them back to us as if they came from the browser.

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
};

enum class NavigationDecision { allow, download, openOnDesktop, refuse };

// `linkScheme`: this application's own link scheme, if it has one.
NavigationDecision decideNavigation(const NavigationRequest& request, const Url& server,
                                    const std::optional<std::string>& linkScheme,
                                    const HostRules& rules = HostRules::standard());

// Whether `url` is addressed to this application (its scheme, in any case).
bool isAddressedToUs(const Url& url, const std::optional<std::string>& linkScheme);

}  // namespace vellora
