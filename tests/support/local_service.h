#pragma once
// The local service, started for a test on a free port and stopped after it.

#include <glib.h>

#include <sys/wait.h>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vellora::testing {

class LocalService {
 public:
  // `foreignHost`: a second loopback address served as somebody else's site.
  explicit LocalService(const std::string& foreignHost = "") {
    std::string command = std::string(VELLORA_LOCAL_SERVICE) + " --port 0";
    if (!foreignHost.empty()) command += " --foreign-host " + foreignHost;
    gchar** argv = nullptr;
    g_shell_parse_argv(command.c_str(), nullptr, &argv, nullptr);
    int out = -1;
    GError* error = nullptr;
    if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                  nullptr, &pid_, nullptr, &out, nullptr, &error)) {
      g_strfreev(argv);
      throw std::runtime_error(error->message);
    }
    g_strfreev(argv);
    FILE* stream = fdopen(out, "r");
    char line[256] = {};
    if (std::fgets(line, sizeof line, stream) == nullptr)
      throw std::runtime_error("the local service did not start");
    std::string text(line);  // "listening on http://127.0.0.1:PORT/"
    const auto start = text.find("http://");
    origin_ = text.substr(start, text.find('/', start + 7) - start);
    port_ = origin_.substr(origin_.rfind(':') + 1);
    foreignHost_ = foreignHost;
    stream_ = stream;
  }
  ~LocalService() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    g_spawn_close_pid(pid_);
    std::fclose(stream_);
  }
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  // An address on the service, such as url("/app").
  [[nodiscard]] std::string url(const std::string& path) const { return origin_ + path; }
  [[nodiscard]] std::string foreignUrl(const std::string& path) const {
    return "http://" + foreignHost_ + ":" + port_ + path;
  }

 private:
  GPid pid_ = 0;
  FILE* stream_ = nullptr;
  std::string origin_, port_, foreignHost_;
};

}  // namespace vellora::testing
