/*
 * Turns navigation and new-window requests into decisions in a fixed order: downloads first, then
 * links addressed to this application, then external schemes, then page-made data and blob
 * addresses, and only then the host rules. An address is handed to the desktop only when it is
 * http(s) with a host or an external scheme, and only after a link click or a user gesture.
 */
#include "bridge/navigation_policy.h"

#include "core/text.h"

namespace vellora {

NavigationDecision decideNavigation(const NavigationRequest& request, const Url& server,
                                    const std::optional<std::string>& linkScheme,
                                    const HostRules& rules) {
  // A download wins before the address is even looked at, so a download request with no address
  // still downloads.
  if (request.wantsDownload) return NavigationDecision::download;
  if (!request.url) return NavigationDecision::allow;
  // Our own scheme is refused even with a gesture, before the external-scheme check could hand it
  // to the desktop.
  if (isAddressedToUs(*request.url, linkScheme)) return NavigationDecision::refuse;
  const auto& scheme = request.url->scheme();
  if (isExternalScheme(scheme)) {
    return request.userGesture ? NavigationDecision::openOnDesktop : NavigationDecision::refuse;
  }
  // Blob and data addresses hold what the page itself made (a download link,
  // most often): they belong to the page, a blob to the origin it names.
  if (scheme == "data") return NavigationDecision::allow;
  // A blob's path is parsed as an address so that the host rules judge the origin it names. If
  // that parse fails, target is empty, and isSignInUrl keeps the navigation inside.
  const auto target = scheme == "blob" ? Url::parse(request.url->path()) : request.url;
  // Only top-level link clicks in the main view can leave the window; script navigations and
  // frames stay inside whatever their host.
  if (request.mainFrameOfMainView && request.linkClick && !isSignInUrl(target, server, rules)) {
    return mayHandToDesktop(*request.url, linkScheme) ? NavigationDecision::openOnDesktop
                                                      : NavigationDecision::refuse;
  }
  return NavigationDecision::allow;
}

NewWindowDecision decideNewWindow(const NewWindowRequest& request, const Url& server,
                                  const std::optional<Url>& start,
                                  const std::optional<std::string>& linkScheme,
                                  const HostRules& rules) {
  if (!request.url) return NewWindowDecision::refuse;
  // A sign-in window is offered only to own pages; a request from any other page falls through to
  // the desktop check.
  if (request.fromOwnPage && isSignInWindowPage(*request.url, server, start, rules)) {
    return NewWindowDecision::signInWindow;
  }
  if (request.userGesture && mayHandToDesktop(*request.url, linkScheme)) {
    return NewWindowDecision::openOnDesktop;
  }
  return NewWindowDecision::refuse;
}

bool mayHandToDesktop(const Url& url, const std::optional<std::string>& linkScheme) {
  if (isAddressedToUs(url, linkScheme)) return false;
  const std::string scheme = asciiLowered(url.scheme());
  // An http or https address is handed over only when it has a host.
  if (scheme == "http" || scheme == "https") return !url.host().empty();
  return isExternalScheme(scheme);
}

bool isAddressedToUs(const Url& url, const std::optional<std::string>& linkScheme) {
  return linkScheme && asciiLowered(url.scheme()) == asciiLowered(*linkScheme);
}

}  // namespace vellora
