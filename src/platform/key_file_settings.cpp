/*
 * Holds every setting in one group of an in-memory GKeyFile that is read once when constructed.
 * text and flag read only from memory; setText and setFlag change it and then save rewrites the
 * whole file at path_, so each write persists all settings together.
 */
#include "platform/key_file_settings.h"

#include <glib.h>

#include <string>

#include "core/log.h"

namespace vellora {
namespace {

// All keys live in this one group.
constexpr const char* group = "settings";

std::string key(std::string_view k) { return std::string(k); }

}  // namespace

struct KeyFileSettings::KeyFile {
  GKeyFile* file = g_key_file_new();
  ~KeyFile() { g_key_file_unref(file); }
};

std::filesystem::path KeyFileSettings::userPath() {
  return std::filesystem::path(g_get_user_config_dir()) / "vellora" / "settings.ini";
}

KeyFileSettings::KeyFileSettings(std::filesystem::path path)
    : path_(std::move(path)), file_(std::make_unique<KeyFile>()) {
  GError* error = nullptr;
  // Keeping comments lets lines a person added to the file survive the next save.
  if (g_key_file_load_from_file(file_->file, path_.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error))
    return;
  // A missing file means starting empty with nothing logged; any other failure also leaves memory
  // empty.
  const bool missing = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
  if (!missing) {
    log::web(std::string("settings file unreadable, set aside: ") + error->message);
    std::error_code ignored;
    // A failed rename is dropped, and the next save then writes over the old file.
    std::filesystem::rename(path_, path_.string() + ".unreadable", ignored);
  }
  g_error_free(error);
}

KeyFileSettings::~KeyFileSettings() = default;

std::optional<std::string> KeyFileSettings::text(std::string_view k) const {
  gchar* value = g_key_file_get_string(file_->file, group, key(k).c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  std::string result(value);
  g_free(value);
  return result;
}

std::optional<bool> KeyFileSettings::flag(std::string_view k) const {
  GError* error = nullptr;
  // A missing key, or a value that is not a boolean, sets the error, and both read as unset.
  const gboolean value = g_key_file_get_boolean(file_->file, group, key(k).c_str(), &error);
  if (error != nullptr) {
    g_error_free(error);
    return std::nullopt;
  }
  return value != FALSE;
}

void KeyFileSettings::setText(std::string_view k, std::string_view value) {
  g_key_file_set_string(file_->file, group, key(k).c_str(), std::string(value).c_str());
  save();
}

void KeyFileSettings::setFlag(std::string_view k, bool value) {
  g_key_file_set_boolean(file_->file, group, key(k).c_str(), value ? TRUE : FALSE);
  save();
}

void KeyFileSettings::save() {
  std::error_code ignored;
  // The directory may not exist yet on the first write.
  std::filesystem::create_directories(path_.parent_path(), ignored);
  GError* error = nullptr;
  // g_key_file_save_to_file writes a temporary file and renames it into place.
  if (!g_key_file_save_to_file(file_->file, path_.c_str(), &error)) {
    log::web(std::string("settings not saved: ") + error->message);
    g_error_free(error);
  }
}

}  // namespace vellora
