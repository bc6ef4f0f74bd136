#pragma once
// Sign-in through the user's browser: the page asks for the service's sign-in
// page to open there, and the browser comes back with a deep link carrying a
// one-time code.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/url.h"

namespace vellora {

// The address to open in the browser for an "auth" message: only the chosen
// server's own "/signin" page qualifies.
std::optional<Url> browserSignInAddress(const nlohmann::json& message, const Url& server);

// The code of a "signed-in" deep link: the first "code" query item's value
// (an empty value counts). Nothing for any other link.
std::optional<std::string> signInCode(const Url& link);

// Whether a link is addressed to this application at all.
bool isOwnLink(const Url& link, const std::optional<std::string>& linkScheme);

}  // namespace vellora
