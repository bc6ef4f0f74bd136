#pragma once
// The user's settings: a small store of named texts and flags.

#include <optional>
#include <string>
#include <string_view>

namespace vellora {

struct TextSetting {
  std::string_view key;
  std::string_view fallback;
};

struct FlagSetting {
  std::string_view key;
  bool fallback;
};

// Every key the application stores, with the value it has when unset.
namespace setting {
inline constexpr TextSetting panelTab{"panelTab", "lessons"};
inline constexpr TextSetting server{"server", ""};  // unset: the production origin
inline constexpr FlagSetting developer{"developer", false};
inline constexpr FlagSetting paperPinned{"paperPinned", false};
inline constexpr FlagSetting paperSetUp{"paperSetUp", false};
inline constexpr FlagSetting paperUpsideDown{"paperUpsideDown", false};
inline constexpr TextSetting paperSize{"paperSize", "pip"};
inline constexpr TextSetting paperCorner{"paperCorner", "bottomLeading"};
// The camera the student chose for the desk, by its id and, for when it comes
// back under another id, its name; empty: none chosen.
inline constexpr TextSetting paperCamera{"paperCamera", ""};
inline constexpr TextSetting paperCameraName{"paperCameraName", ""};
}  // namespace setting

class Settings {
 public:
  virtual ~Settings() = default;

  // Nothing when the key is unset or holds a value of another kind.
  [[nodiscard]] virtual std::optional<std::string> text(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<bool> flag(std::string_view key) const = 0;
  virtual void setText(std::string_view key, std::string_view value) = 0;
  virtual void setFlag(std::string_view key, bool value) = 0;

  [[nodiscard]] std::string get(const TextSetting& s) const {
    return text(s.key).value_or(std::string(s.fallback));
  }
  [[nodiscard]] bool get(const FlagSetting& s) const { return flag(s.key).value_or(s.fallback); }
};

}  // namespace vellora
