#pragma once
// Settings held in memory, for tests and for runs that must not touch the user's file.

#include <map>
#include <variant>

#include "core/settings.h"

namespace vellora {

class MemorySettings final : public Settings {
 public:
  [[nodiscard]] std::optional<std::string> text(std::string_view key) const override;
  [[nodiscard]] std::optional<bool> flag(std::string_view key) const override;
  void setText(std::string_view key, std::string_view value) override;
  void setFlag(std::string_view key, bool value) override;

  // How many writes the store has seen, for tests that check write-back.
  [[nodiscard]] int writes() const { return writes_; }

 private:
  std::map<std::string, std::variant<std::string, bool>, std::less<>> values_;
  int writes_ = 0;
};

}  // namespace vellora
