#pragma once
// The desktop's clipboard through GDK.

#include "core/clipboard.h"

namespace vellora {

class GdkClipboard final : public Clipboard {
 public:
  void setText(std::string_view text) override;
};

}  // namespace vellora
