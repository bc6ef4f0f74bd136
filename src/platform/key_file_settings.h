#pragma once
// Settings in a key file, by default $XDG_CONFIG_HOME/vellora/settings.ini.
// Every write saves the whole file atomically (a temporary file renamed over it).

#include <filesystem>
#include <memory>

#include "core/settings.h"

namespace vellora {

class KeyFileSettings final : public Settings {
 public:
  // The user's settings file.
  static std::filesystem::path userPath();

  // Reads `path` if it exists. An unreadable file is set aside beside it
  // (".unreadable") so that the next write does not destroy it.
  explicit KeyFileSettings(std::filesystem::path path);
  ~KeyFileSettings() override;

  [[nodiscard]] std::optional<std::string> text(std::string_view key) const override;
  [[nodiscard]] std::optional<bool> flag(std::string_view key) const override;
  void setText(std::string_view key, std::string_view value) override;
  void setFlag(std::string_view key, bool value) override;

 private:
  void save();

  struct KeyFile;
  std::filesystem::path path_;
  std::unique_ptr<KeyFile> file_;
};

}  // namespace vellora
