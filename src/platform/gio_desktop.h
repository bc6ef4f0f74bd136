#pragma once
// Opens URLs with the applications the desktop chose (browser, mail program).

#include "core/desktop.h"

namespace vellora {

class GioDesktop final : public Desktop {
 public:
  void open(const Url& url) override;
};

}  // namespace vellora
