#pragma once
// A scratch home for a test process that runs the whole application:
// settings, website data, caches and window sizes go there, never to the
// user's folders, and GSettings keeps everything in memory.

#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vellora::testing {

inline void useScratchHome(const std::string& name) {
  namespace fs = std::filesystem;
  const auto home = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  for (const char* variable :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    fs::create_directories(home / variable);
    g_setenv(variable, (home / variable).c_str(), TRUE);
  }
  g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
}

}  // namespace vellora::testing
