#pragma once
// What the model asks of the web host that shows the service's pages.

#include <string_view>

#include "core/url.h"
#include "model/event.h"

namespace vellora {

class WebHost {
 public:
  virtual ~WebHost() = default;
  // Delivers an event to the page now; one that cannot be serialised is dropped.
  virtual void dispatch(const EventDictionary& event) = 0;
  // Navigates to an in-app path such as "/app", through the page's router.
  virtual void open(std::string_view path) = 0;
  // Loads an address from scratch.
  virtual void load(const Url& url) = 0;
  // Gives the page the keyboard, when it is in a window.
  virtual void focusPage() = 0;
};

}  // namespace vellora
