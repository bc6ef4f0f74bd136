/*
 * Decides which hosts and origins belong to the service or to its sign-in provider, using two
 * comma-separated rule lists built into the program. Each rule is matched against a host that is
 * already lowercased, either exactly or, when the rule starts with a dot, as a suffix. isOwnHost
 * and isSignInUrl look only at the host and decide where a link stays. isOwnOrigin and
 * isSignInWindowPage judge whole origins, and they require https, port 443 and a non-loopback name
 * before any rule can grant.
 */
#include "bridge/host_rules.h"

#include <algorithm>
#include <array>

#include "core/origin.h"
#include "core/text.h"

namespace vellora {
namespace {

// Empty items are skipped, so "a,,b," gives {"a","b"}. Nothing is trimmed, so an item such as " b"
// is kept as written, with its space.
std::vector<std::string> split(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (auto item = list.substr(0, comma); !item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return items;
}

bool matchesAny(const std::vector<std::string>& rules, std::string_view lowerHost) {
  return std::any_of(rules.begin(), rules.end(),
                     [&](const std::string& rule) { return HostRules::matches(rule, lowerHost); });
}

bool isLoopbackName(std::string_view host) {
  const bool ipv4Loopback =
      host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string_view::npos;
  return ipv4Loopback || host == "localhost" || host.ends_with(".localhost") || host == "[::1]";
}

bool sameOrigin(const Origin& origin, const std::optional<Url>& url) {
  return url && Origin::of(*url) == origin;
}

}  // namespace

// Built once, on first use, from the build's rule strings; every later call returns the same
// object.
const HostRules& HostRules::standard() {
  static const HostRules rules{split(VELLORA_OWN_HOSTS), split(VELLORA_SIGN_IN_HOSTS)};
  return rules;
}

bool HostRules::matches(std::string_view rule, std::string_view lowerHost) {
  // A rule ".school.test" matches "a.school.test" but not "school.test" itself, because the dot is
  // part of the suffix.
  if (rule.starts_with('.')) return lowerHost.ends_with(rule);
  return lowerHost == rule;
}

bool isExternalScheme(std::string_view scheme) {
  static constexpr std::array<std::string_view, 4> external{"mailto", "tel", "sms", "facetime"};
  return std::find(external.begin(), external.end(), scheme) != external.end();
}

bool isOwnHost(const std::optional<std::string>& host, const Url& server, const HostRules& rules) {
  if (!host) return false;
  const std::string h = asciiLowered(*host);
  return h == server.host() || h == "localhost" || h == "127.0.0.1" || matchesAny(rules.own, h);
}

bool isOwnOrigin(const Url& page, const Url& server, const std::optional<Url>& start,
                 const HostRules& rules) {
  const auto origin = Origin::of(page);
  if (!origin) return false;
  // An exact match with the server's or the start address's origin wins even over http, another
  // port or a loopback host. Only the rule-based path below demands https on port 443.
  if (sameOrigin(*origin, server) || sameOrigin(*origin, start)) return true;
  return origin->scheme == "https" && origin->port == 443 && !isLoopbackName(origin->host) &&
         matchesAny(rules.own, origin->host);
}

bool isSignInUrl(const std::optional<Url>& url, const Url& server, const HostRules& rules) {
  // No address at all, or an about: page, stays inside the window.
  if (!url || url->scheme() == "about") return true;
  const std::string& host = url->host();
  return isOwnHost(host, server, rules) || matchesAny(rules.signIn, host);
}

bool isSignInWindowPage(const Url& page, const Url& server, const std::optional<Url>& start,
                        const HostRules& rules) {
  if (isOwnOrigin(page, server, start, rules)) return true;
  const auto origin = Origin::of(page);
  // A blob address is refused on this path whatever origin it reports; it can still pass through
  // isOwnOrigin above.
  return origin && page.scheme() != "blob" && origin->scheme == "https" && origin->port == 443 &&
         !isLoopbackName(origin->host) && matchesAny(rules.signIn, origin->host);
}

}  // namespace vellora
