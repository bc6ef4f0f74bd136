#pragma once
// UTF-8 text measured and cased by characters (code points), never by bytes,
// so that a cut or a first letter never splits a multibyte sequence.

#include <cstddef>
#include <string>
#include <string_view>

namespace vellora {

// Without the spaces and tabs at both ends.
std::string_view trimmedSpacesAndTabs(std::string_view text);

// Without Unicode white space (line breaks included) at both ends.
std::string_view trimmedWhiteSpace(std::string_view text);

// The first `count` characters; an invalid byte counts as one character.
std::string_view leadingCharacters(std::string_view text, std::size_t count);

// Upper case by Unicode's rules, independent of the user's locale ("ß"
// becomes "SS"); invalid bytes become U+FFFD.
std::string upperCased(std::string_view text);

}  // namespace vellora
