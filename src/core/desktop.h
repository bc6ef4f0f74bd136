#pragma once

#include "core/url.h"

namespace vellora {

// The user's desktop: default browser, mail program and other URL handlers.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Opens `url` with the application the desktop chose for its scheme.
  virtual void open(const Url& url) = 0;
};

}  // namespace vellora
