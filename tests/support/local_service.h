#pragma once
// The local service, started for a test on a free port and stopped after it.

#include <gio/gio.h>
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
  // `port`: 0 lets the system choose one.
  explicit LocalService(const std::string& foreignHost = "", int port = 0) {
    std::string command = std::string(VELLORA_LOCAL_SERVICE) + " --port " + std::to_string(port);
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
  // A port on 127.0.0.1 that nothing listens on, for a service that is down.
  static int freePort() {
    GSocket* socket =
        g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr);
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* any = g_inet_socket_address_new(loopback, 0);
    g_socket_bind(socket, any, TRUE, nullptr);
    GSocketAddress* bound = g_socket_get_local_address(socket, nullptr);
    const int port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    for (gpointer object : {static_cast<gpointer>(bound), static_cast<gpointer>(any),
                            static_cast<gpointer>(loopback), static_cast<gpointer>(socket)}) {
      g_object_unref(object);
    }
    return port;
  }

  [[nodiscard]] std::string foreignUrl(const std::string& path) const {
    return "http://" + foreignHost_ + ":" + port_ + path;
  }

 private:
  GPid pid_ = 0;
  FILE* stream_ = nullptr;
  std::string origin_, port_, foreignHost_;
};

}  // namespace vellora::testing
