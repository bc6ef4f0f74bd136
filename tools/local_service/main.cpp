// vellora-local-service: serves the web application of data/local-service on
// 127.0.0.1 (and, for tests of foreign pages, on a second loopback address)
// until SIGINT or SIGTERM. Its first line on stdout names the address.

#include <glib-unix.h>
#include <libsoup/soup.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "options.h"
#include "routes.h"

namespace {

using namespace vellora::local_service;

// A deleter that lets std::unique_ptr drop a GObject reference; an Owned<T> holds exactly one
// reference and releases it when it leaves scope.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, GObjectUnref>;

// State that every request reads: handle receives it as its user data, and main declares it before
// the server so that it is destroyed after the server.
struct Service {
  Routes routes;
  std::optional<std::string> foreignHost;
  std::string foreignOrigin;  // "http://127.0.0.2:PORT", once the port is known
};

// The address that the request's connection arrived on, as GIO prints it, or empty when that is
// not an internet socket address; handle compares it with foreignHost.
std::string localHost(SoupServerMessage* message) {
  auto* local = soup_server_message_get_local_address(message);
  if (local == nullptr || !G_IS_INET_SOCKET_ADDRESS(local)) return {};
  gchar* printed =
      g_inet_address_to_string(g_inet_socket_address_get_address(G_INET_SOCKET_ADDRESS(local)));
  std::string host(printed);
  g_free(printed);
  return host;
}

// Turns a Reply into the libsoup response: the common headers, a Location when there is one, Allow
// for a 405, and then a body read whole from a file or taken from reply.text.
void respond(SoupServerMessage* message, const Reply& reply) {
  auto* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  if (!reply.location.empty())
    soup_message_headers_replace(headers, "Location", reply.location.c_str());
  if (reply.status == SOUP_STATUS_METHOD_NOT_ALLOWED) {
    soup_message_headers_replace(headers, "Allow", "GET, HEAD");
  }
  if (reply.file) {
    gchar* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    // A file that cannot be read when it is sent answers 500 instead. That reply has no file, so
    // the recursive call takes the text branch and cannot recurse again.
    if (!g_file_get_contents(reply.file->c_str(), &contents, &length, &error)) {
      std::cerr << "vellora-local-service: " << error->message << '\n';
      g_error_free(error);
      respond(message, {SOUP_STATUS_INTERNAL_SERVER_ERROR, std::nullopt, "Unreadable file\n"});
      return;
    }
    // SOUP_MEMORY_TAKE hands the buffer from g_file_get_contents to libsoup, which frees it, so it
    // must not be freed here.
    soup_server_message_set_response(message, reply.contentType.c_str(), SOUP_MEMORY_TAKE, contents,
                                     length);
  } else {
    // The text is copied because reply.text belongs to a Reply that ends when the handler returns.
    soup_server_message_set_response(message, reply.contentType.c_str(), SOUP_MEMORY_COPY,
                                     reply.text.data(), reply.text.size());
  }
  // On the 500 path control returns before this line, because the recursive call has already set
  // that status.
  soup_server_message_set_status(message, static_cast<guint>(reply.status), nullptr);
}

// libsoup calls this for every path. With raw paths turned on, `path` still carries its percent
// escapes, and Routes decodes them.
void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
  const auto& service = *static_cast<const Service*>(data);
  // A request is foreign only when a foreign host is configured and the connection's local address
  // equals it. Both strings come from g_inet_address_to_string, so equal addresses print alike.
  const bool foreign = service.foreignHost && localHost(message) == *service.foreignHost;
  const char* host =
      soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Host");
  const std::string origin = std::string("http://") + (host != nullptr ? host : "localhost");
  respond(message, service.routes.answer({soup_server_message_get_method(message), path, foreign,
                                          origin, service.foreignOrigin}));
}

// Adds one listening socket for host:port to the same server, which is how the foreign address
// joins 127.0.0.1. On failure it prints the reason and returns false.
bool listen(SoupServer* server, const std::string& host, std::uint16_t port) {
  Owned<GInetAddress> address(g_inet_address_new_from_string(host.c_str()));
  Owned<GSocketAddress> socket(g_inet_socket_address_new(address.get(), port));
  GError* error = nullptr;
  if (!soup_server_listen(server, socket.get(), static_cast<SoupServerListenOptions>(0), &error)) {
    std::cerr << "vellora-local-service: cannot listen on " << host << ':' << port << ": "
              << error->message << '\n';
    g_error_free(error);
    return false;
  }
  return true;
}

// The port the server listens on; the system chose it when 0 was asked for.
std::uint16_t boundPort(SoupServer* server) {
  GSList* uris = soup_server_get_uris(server);
  const int port = uris != nullptr ? g_uri_get_port(static_cast<GUri*>(uris->data)) : 0;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  return static_cast<std::uint16_t>(port);
}

// The signal-source callback stops the main loop, and G_SOURCE_REMOVE detaches the source after
// its first signal.
gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when there is no web application or a socket cannot be
// opened, and 0 after SIGINT or SIGTERM stops the loop.
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::optional<Options> options;
  try {
    options = Options::parse(arguments, VELLORA_LOCAL_SERVICE_ROOT);
  } catch (const std::invalid_argument& bad) {
    std::cerr << "vellora-local-service: " << bad.what() << '\n' << usage;
    return 2;
  }
  if (options->help) {
    std::cout << usage;
    return 0;
  }
  std::error_code error;
  // The error_code overload keeps a missing or unreadable root from throwing, so either case reads
  // as having no web application.
  if (!std::filesystem::is_regular_file(options->root / "index.html", error)) {
    std::cerr << "vellora-local-service: no web application in " << options->root << '\n';
    return 1;
  }

  // foreignOrigin starts empty and is filled in below once the port is known. handle reads it per
  // request, and requests are dispatched only once the main loop runs.
  Service service{Routes(options->root), options->foreignHost, {}};
  // Raw paths: the routes decode them and answer 404 to a path that escapes,
  // where libsoup itself would answer 400.
  Owned<SoupServer> server(
      static_cast<SoupServer*>(g_object_new(SOUP_TYPE_SERVER, "raw-paths", TRUE, nullptr)));
  // A null path registers handle for every path.
  soup_server_add_handler(server.get(), nullptr, handle, &service, nullptr);

  if (!listen(server.get(), "127.0.0.1", options->port)) return 1;
  // With --port 0 the system picked the port, so reading it back gives the foreign listener and
  // the printed address the real number.
  const std::uint16_t port = boundPort(server.get());
  // The same port on the foreign address, so tests only need to learn one.
  if (options->foreignHost && !listen(server.get(), *options->foreignHost, port)) return 1;

  // std::endl flushes stdout, so a parent process reading it learns the address before the loop
  // blocks.
  std::cout << "listening on http://127.0.0.1:" << port << "/" << std::endl;
  if (options->foreignHost) {
    const bool v6 = options->foreignHost->find(':') != std::string::npos;
    service.foreignOrigin = "http://" + std::string(v6 ? "[" : "") + *options->foreignHost +
                            (v6 ? "]" : "") + ':' + std::to_string(port);
    std::cerr << "foreign site on " << service.foreignOrigin << "/\n";
  }

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, quit, loop);
  g_unix_signal_add(SIGTERM, quit, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  // Closes the listening sockets before Owned drops the server.
  soup_server_disconnect(server.get());
  return 0;
}
