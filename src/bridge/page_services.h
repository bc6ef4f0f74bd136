#pragma once
// What messages from the page reach besides the model: the web host's own
// duties, the paper camera's bridge and the updater.

#include <nlohmann/json.hpp>

#include "core/color.h"

namespace vellora {

class PageServices {
 public:
  virtual ~PageServices() = default;
  // Shows the page in place of the loading placeholder.
  virtual void revealPage() = 0;
  // The colour behind the page, seen when it scrolls past its ends.
  virtual void setUnderPageColor(const Rgba& color) = 0;
  // A "paper" message, for the paper camera's bridge.
  virtual void paper(const nlohmann::json& message) = 0;
  // A user-initiated check for updates, when an updater exists.
  virtual void checkForUpdates() = 0;
  // An "auth" message: sign-in in the user's browser.
  virtual void auth(const nlohmann::json& message) = 0;
};

}  // namespace vellora
