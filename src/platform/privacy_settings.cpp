/*
 * Finds gnome-control-center on PATH and starts its camera page as a separate process, logging why
 * when it cannot.
 */
#include "platform/privacy_settings.h"

#include <glib.h>

#include "core/log.h"

namespace vellora {
namespace {}  // namespace

std::optional<std::vector<std::string>> cameraPrivacySettingsCommand() {
  gchar* settings = g_find_program_in_path("gnome-control-center");
  if (settings == nullptr) return std::nullopt;
  std::vector<std::string> command{settings, "camera"};
  g_free(settings);
  return command;
}

bool openCameraPrivacySettings() {
  const auto command = cameraPrivacySettingsCommand();
  if (!command) {
    log::paper("no camera privacy settings to open on this desktop");
    return false;
  }
  std::vector<gchar*> argv;
  // g_spawn_async takes non-const argv; the strings stay owned by command for the call, and the
  // list ends with nullptr.
  for (const auto& word : *command) argv.push_back(const_cast<gchar*>(word.c_str()));
  argv.push_back(nullptr);
  GError* error = nullptr;
  // Without G_SPAWN_SEARCH_PATH the first word must be a full path, which g_find_program_in_path
  // gives.
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr,
                     &error)) {
    log::paper(std::string("camera privacy settings didn't open: ") + error->message);
    g_error_free(error);
    return false;
  }
  return true;
}

}  // namespace vellora
