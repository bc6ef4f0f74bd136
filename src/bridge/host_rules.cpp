#include "bridge/host_rules.h"

#include <algorithm>
#include <array>

#include "core/text.h"

namespace vellora {
namespace {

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

}  // namespace

const HostRules& HostRules::standard() {
  static const HostRules rules{split(VELLORA_OWN_HOSTS), split(VELLORA_SIGN_IN_HOSTS)};
  return rules;
}

bool HostRules::matches(std::string_view rule, std::string_view lowerHost) {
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

bool isSignInUrl(const std::optional<Url>& url, const Url& server, const HostRules& rules) {
  if (!url || url->scheme() == "about") return true;
  const std::string& host = url->host();
  return isOwnHost(host, server, rules) || matchesAny(rules.signIn, host);
}

}  // namespace vellora
