#pragma once
// Where a window was left: its size when not maximised, and whether it was
// maximised, kept by name in $XDG_STATE_HOME/vellora/windows.ini. (Wayland
// gives windows no position to restore.)

#include <filesystem>
#include <optional>
#include <string>

namespace vellora {

struct WindowGeometry {
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool operator==(const WindowGeometry&) const = default;
};

class WindowStateFile {
 public:
  static std::filesystem::path userPath();
  explicit WindowStateFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Nothing when the window was never saved, or its entry cannot be read.
  [[nodiscard]] std::optional<WindowGeometry> load(const std::string& name) const;
  // Written atomically; other windows' entries are kept.
  void save(const std::string& name, const WindowGeometry& geometry) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vellora
