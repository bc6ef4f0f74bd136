#pragma once

#include <string_view>

namespace vellora {

// The desktop's general clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces whatever the clipboard held with plain text.
  virtual void setText(std::string_view text) = 0;
};

}  // namespace vellora
