#pragma once
// The origin of a web address (RFC 6454): scheme, host and port. Two pages
// share their storage, cookies and trust only when their origins are equal.

#include <cstdint>
#include <optional>
#include <string>

#include "core/url.h"

namespace vellora {

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case; IPv6 addresses in brackets
  std::uint16_t port;  // the scheme's default when the address names none

  // The origin of an http or https address, and of a blob address by the
  // address it names; nothing for the rest (data:, about:, file:, links to
  // applications), whose origins match no other, and for unreadable ports.
  static std::optional<Origin> of(const Url& url);

  // As a page's script sees it in location.origin: "http://localhost:3000".
  [[nodiscard]] std::string serialized() const;

  bool operator==(const Origin&) const = default;
};

}  // namespace vellora
