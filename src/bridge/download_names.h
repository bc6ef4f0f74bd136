#pragma once
// What a download is called: the page's suggestion, made harmless.

#include <string>
#include <string_view>

namespace vellora {

// A name the page suggested, reduced to a plain file name: no folders, no
// "." or "..", no leading dot, no control characters, at most 200 bytes.
std::string plainFileName(std::string_view suggested);

}  // namespace vellora
