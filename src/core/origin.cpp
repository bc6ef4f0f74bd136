/*
 * Derives a web origin from a parsed address and writes it back in browser form; only http and
 * https have default ports here, so every other scheme except blob yields no origin.
 */
#include "core/origin.h"

#include <charconv>

#include "core/text.h"

namespace vellora {
namespace {

std::optional<std::uint16_t> defaultPort(std::string_view scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return std::nullopt;
}

}  // namespace

std::optional<Origin> Origin::of(const Url& url) {
  std::string scheme = asciiLowered(url.scheme());
  if (scheme == "blob") {
    const auto inner = Url::parse(url.path());
    return inner && asciiLowered(inner->scheme()) != "blob" ? of(*inner) : std::nullopt;
  }
  const auto standard = defaultPort(scheme);
  if (!standard || url.host().empty()) return std::nullopt;
  std::uint16_t port = *standard;
  if (const auto written = url.port(); written && !written->empty()) {
    const char* end = written->data() + written->size();
    const auto [stop, error] = std::from_chars(written->data(), end, port);
    if (error != std::errc() || stop != end) return std::nullopt;
  }
  return Origin{std::move(scheme), url.host(), port};
}

std::string Origin::serialized() const {
  std::string text = scheme + "://" + host;
  if (port != defaultPort(scheme)) text += ":" + std::to_string(port);
  return text;
}

}  // namespace vellora
