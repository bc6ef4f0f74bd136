/*
 * Guards sign-in through the browser. browserSignInAddress accepts only the server's own /signin
 * page. begin arms a pending flag that a loop timer clears after the time limit. accept takes a
 * code only from a signed-in link while that flag is set, and clears the flag so each sign-in
 * yields one code.
 */
#include "bridge/sign_in.h"

#include "core/log.h"

namespace vellora {

std::optional<Url> browserSignInAddress(const nlohmann::json& message, const Url& server) {
  const auto action = message.find("action");
  const auto url = message.find("url");
  // The action must be exactly the JSON string "browser".
  if (action == message.end() || !action->is_string() || *action != "browser") return std::nullopt;
  if (url == message.end() || !url->is_string()) return std::nullopt;
  auto target = Url::parse(url->get<std::string>());
  if (!target) return std::nullopt;
  // Scheme, host, port and path must all equal the server's; the query and any fragment are not
  // compared.
  if (target->scheme() != server.scheme() || target->host() != server.host() ||
      target->port() != server.port() || target->path() != "/signin") {
    return std::nullopt;
  }
  return target;
}

std::optional<std::string> signInCode(const Url& link) {
  // The host is compared as it is, with no case folding.
  if (link.host() != "signed-in") return std::nullopt;
  for (auto& item : link.queryItems()) {
    if (item.name == "code") return item.value;
  }
  return std::nullopt;
}

void PendingSignIn::begin() {
  pending_ = true;
  // Cancelling the old timer first keeps an earlier expiry from clearing a restarted sign-in.
  expiry_.cancel();
  expiry_ = loop_.after(timeLimit, [this] { pending_ = false; });
}

std::optional<std::string> PendingSignIn::accept(const Url& link) {
  auto code = signInCode(link);
  if (!code) {
    log::web("dropped a link to the application that carries no sign-in code");
    return std::nullopt;
  }
  if (!pending_) {
    log::web("dropped a sign-in link: no sign-in in the browser is under way");
    return std::nullopt;
  }
  pending_ = false;
  expiry_.cancel();
  return code;
}

bool isOwnLink(const Url& link, const std::optional<std::string>& linkScheme) {
  // The scheme is compared exactly, so case matters here, unlike in isAddressedToUs.
  return linkScheme && link.scheme() == *linkScheme;
}

}  // namespace vellora
