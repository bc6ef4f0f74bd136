#pragma once
// What happens to a navigation: own pages, sign-in pages and script
// navigations stay inside; link clicks to other sites and external schemes go
// to the desktop.

#include <optional>

#include "bridge/host_rules.h"
#include "core/url.h"

namespace vellora {

struct NavigationRequest {
  bool wantsDownload = false;
  std::optional<Url> url;
  bool mainFrameOfMainView = false;
  bool linkClick = false;
};

enum class NavigationDecision { allow, download, openOnDesktop };

NavigationDecision decideNavigation(const NavigationRequest& request, const Url& server,
                                    const HostRules& rules = HostRules::standard());

}  // namespace vellora
