#include "options.h"

#include <gio/gio.h>

#include <charconv>
#include <stdexcept>

namespace vellora::local_service {
namespace {

std::optional<std::uint16_t> portNumber(const std::string& text) {
  unsigned value = 0;
  const auto* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit, so `at != end` rejects "80x". It refuses a sign and
  // reports a value too large for unsigned as an error; "65536" parses but fails the limit.
  if (text.empty() || error != std::errc{} || at != end || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// The address in the form GIO prints it, when it is a loopback address other
// than 127.0.0.1 (the service's own): nothing else is ever listened on.
std::optional<std::string> foreignLoopback(const std::string& text) {
  GInetAddress* address = g_inet_address_new_from_string(text.c_str());
  if (address == nullptr) return std::nullopt;
  const bool loopback = g_inet_address_get_is_loopback(address) != FALSE;
  gchar* printed = g_inet_address_to_string(address);
  std::string canonical(printed);
  g_free(printed);
  g_object_unref(address);
  if (!loopback || canonical == "127.0.0.1") return std::nullopt;
  return canonical;
}

}  // namespace

Options Options::parse(std::span<const std::string> arguments, std::filesystem::path defaultRoot) {
  Options options;
  options.root = std::move(defaultRoot);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // --help may appear anywhere, but parsing goes on, so a bad argument after it still throws.
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name != "--port" && name != "--root" && name != "--foreign-host") {
      throw std::invalid_argument("unknown argument " + name);
    }
    // A flag given as the last argument has no value; this check before ++i keeps arguments[++i]
    // in range.
    if (i + 1 == arguments.size()) throw std::invalid_argument(name + " needs a value");
    const std::string& value = arguments[++i];
    if (name == "--port") {
      const auto port = portNumber(value);
      if (!port) throw std::invalid_argument("not a port number: " + value);
      options.port = *port;
    } else if (name == "--root") {
      options.root = value;
    } else {
      options.foreignHost = foreignLoopback(value);
      if (!options.foreignHost) {
        throw std::invalid_argument(
            "--foreign-host must be a loopback address other than 127.0.0.1: " + value);
      }
    }
  }
  return options;
}

}  // namespace vellora::local_service
