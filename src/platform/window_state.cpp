/*
 * Reads the key file afresh on every load and save, one group per window name, so save rewrites
 * the file with only that window's three keys changed.
 */
#include "platform/window_state.h"

#include <glib.h>

#include <memory>

#include "core/log.h"

namespace vellora {
namespace {

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;

// Load errors are ignored: a missing or unreadable file yields an empty key file, which load
// reports as nothing and save starts over from.
KeyFile read(const std::filesystem::path& path) {
  KeyFile file(g_key_file_new(), &g_key_file_free);
  g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr);
  return file;
}

// Sizes outside this range are not a window anybody left behind.
constexpr int largest = 1 << 15;

}  // namespace

std::filesystem::path WindowStateFile::userPath() {
  return std::filesystem::path(g_get_user_state_dir()) / "vellora" / "windows.ini";
}

std::optional<WindowGeometry> WindowStateFile::load(const std::string& name) const {
  auto file = read(path_);
  GError* error = nullptr;
  WindowGeometry geometry;
  geometry.width = g_key_file_get_integer(file.get(), name.c_str(), "width", &error);
  // Each read runs only while no error is set, so the first missing or malformed key stops the
  // rest.
  if (error == nullptr) {
    geometry.height = g_key_file_get_integer(file.get(), name.c_str(), "height", &error);
  }
  if (error == nullptr) {
    geometry.maximized = g_key_file_get_boolean(file.get(), name.c_str(), "maximized", &error);
  }
  if (error != nullptr) {
    g_error_free(error);
    return std::nullopt;
  }
  // A stored width of 0 or 40000 is treated like no entry.
  if (geometry.width <= 0 || geometry.height <= 0 || geometry.width > largest ||
      geometry.height > largest) {
    return std::nullopt;
  }
  return geometry;
}

void WindowStateFile::save(const std::string& name, const WindowGeometry& geometry) const {
  auto file = read(path_);
  g_key_file_set_integer(file.get(), name.c_str(), "width", geometry.width);
  g_key_file_set_integer(file.get(), name.c_str(), "height", geometry.height);
  g_key_file_set_boolean(file.get(), name.c_str(), "maximized", geometry.maximized);
  std::error_code ignored;
  std::filesystem::create_directories(path_.parent_path(), ignored);
  GError* error = nullptr;
  if (!g_key_file_save_to_file(file.get(), path_.c_str(), &error)) {
    log::web(std::string("window state not saved: ") + error->message);
    g_error_free(error);
  }
}

}  // namespace vellora
