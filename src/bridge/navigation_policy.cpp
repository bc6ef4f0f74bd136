#include "bridge/navigation_policy.h"

#include "core/text.h"

namespace vellora {

NavigationDecision decideNavigation(const NavigationRequest& request, const Url& server,
                                    const std::optional<std::string>& linkScheme,
                                    const HostRules& rules) {
  if (request.wantsDownload) return NavigationDecision::download;
  if (!request.url) return NavigationDecision::allow;
  if (isAddressedToUs(*request.url, linkScheme)) return NavigationDecision::refuse;
  const auto& scheme = request.url->scheme();
  if (isExternalScheme(scheme)) return NavigationDecision::openOnDesktop;
  // Blob and data addresses hold what the page itself made (a download link,
  // most often): they belong to the page, a blob to the origin it names.
  if (scheme == "data") return NavigationDecision::allow;
  const auto target = scheme == "blob" ? Url::parse(request.url->path()) : request.url;
  if (request.mainFrameOfMainView && request.linkClick && !isSignInUrl(target, server, rules)) {
    return NavigationDecision::openOnDesktop;
  }
  return NavigationDecision::allow;
}

bool isAddressedToUs(const Url& url, const std::optional<std::string>& linkScheme) {
  return linkScheme && asciiLowered(url.scheme()) == asciiLowered(*linkScheme);
}

}  // namespace vellora
