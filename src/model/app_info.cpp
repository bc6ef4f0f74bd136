/*
 * Turns build settings into runtime values: a leniently parsed build number, the application info
 * assembled once on first call, the production origin parsed once, and the support address.
 */
#include "model/app_info.h"

#include <charconv>

namespace vellora {

std::int64_t parseBuildNumber(std::optional<std::string_view> text) {
  if (!text || text->empty()) return 0;
  std::string_view digits = *text;
  bool negative = false;
  // from_chars accepts no leading "+", so the sign is taken off here and only a minus is put back
  // below.
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // A second sign or a lone sign gives 0, so "+-5" and "-" both yield 0.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return 0;
  // Parse with the sign attached so that the most negative value still fits.
  std::string signedText = negative ? "-" + std::string(digits) : std::string(digits);
  std::int64_t value = 0;
  const char* end = signedText.data() + signedText.size();
  auto [ptr, error] = std::from_chars(signedText.data(), end, value);
  // Any unparsed tail or out-of-range value gives 0: "12a" stops before "a", so ptr is not end.
  if (error != std::errc() || ptr != end) return 0;
  return value;
}

const AppInfo& AppInfo::current() {
  static const AppInfo info = [] {
    AppInfo i;
    i.version = VELLORA_VERSION;
    i.build = parseBuildNumber(VELLORA_BUILD);
    std::string scheme = VELLORA_LINK_SCHEME;
    if (!scheme.empty()) i.linkScheme = scheme;
    return i;
  }();
  return info;
}

const Url& defaultServer() {
  static const Url origin = *Url::parse(VELLORA_PRODUCTION_ORIGIN);
  return origin;
}

}  // namespace vellora

namespace vellora {

std::string_view supportAddress() { return VELLORA_SUPPORT_ADDRESS; }

}  // namespace vellora
