/*
 * Wraps ICU's UTF-8 stepping and root-locale upper-casing in four helpers. The trimming and prefix
 * helpers return views into their input, so the input must outlive the result.
 */
#include "presentation/characters.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

namespace vellora {
namespace {

// ICU's macros take signed indices.
using Index = std::int64_t;

Index length(std::string_view text) { return static_cast<Index>(text.size()); }

}  // namespace

std::string_view trimmedSpacesAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // An empty input, or one made only of spaces and tabs, gives an empty view.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view trimmedWhiteSpace(std::string_view text) {
  // One pass forward: where the first and the last character that is not
  // white space begin and end.
  const Index end = length(text);
  std::optional<Index> start;
  Index stop = 0;
  for (Index at = 0; at < end;) {
    const Index from = at;
    UChar32 c;
    U8_NEXT(text.data(), at, end, c);
    // A negative c marks an invalid sequence, which counts as content rather than white space, so
    // it is never trimmed away.
    if (c < 0 || !u_isUWhiteSpace(c)) {
      if (!start) start = from;
      // stop moves past every character that is not white space, so after the loop it marks the
      // end of the last one.
      stop = at;
    }
  }
  if (!start) return {};
  return text.substr(static_cast<std::size_t>(*start), static_cast<std::size_t>(stop - *start));
}

std::string_view leadingCharacters(std::string_view text, std::size_t count) {
  const Index end = length(text);
  Index at = 0;
  for (std::size_t taken = 0; taken < count && at < end; ++taken) {
    UChar32 c;
    U8_NEXT(text.data(), at, end, c);
  }
  return text.substr(0, static_cast<std::size_t>(at));
}

std::string upperCased(std::string_view text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

}  // namespace vellora
