#pragma once
// Who may talk to the application. The page posts through
// window.webkit.messageHandlers.vellora as usual, but that object is a small
// stand-in defined in the top frame only; it hands each message as JSON text
// (the only form that crosses between script worlds) to a relay in an
// isolated world, which the page cannot reach or fool, and the relay adds the
// document's true address. The application then
// honours only messages from top-level documents of its own hosts. Frames
// inside the page have no bridge at all.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/url.h"

namespace vellora {

namespace pageGuard {
// The isolated world that holds the relay and the real message handler.
inline constexpr const char* worldName = "vellora-bridge";
inline constexpr const char* handlerName = "vellora";

// Main world, top frame, document start, before the boot script.
const std::string& standInScript();
// Isolated world, top frame, document start.
const std::string& relayScript();

// Isolated world, top frame: whether a frame of another origin inside the
// page could be the one asking for the camera, microphone or screen. Such a
// frame gets them only when a document of the page's own origin delegated
// them with an "allow" attribute on the frame's element, so those are looked
// for through the page and its same-origin frames. Evaluates to true or false.
const std::string& mediaDelegationScript();

// A link the student clicked in the top frame of a page that `isOwnPage`
// accepts: navigations that follow such a click belong to the main frame,
// not to a frame inside it.
std::optional<std::string> clickedLink(const nlohmann::json& envelope,
                                       const std::function<bool(const Url&)>& isOwnPage);

// The message inside a relayed envelope, when the document that sent it is
// one `isOwnPage` accepts; nothing otherwise.
const nlohmann::json* openEnvelope(const nlohmann::json& envelope,
                                   const std::function<bool(const Url&)>& isOwnPage);
}  // namespace pageGuard

}  // namespace vellora
