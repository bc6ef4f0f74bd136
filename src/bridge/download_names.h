#pragma once
// Where a download lands: a plain file name in the Downloads folder that
// takes no existing file's place ("board.png", then "board 2.png").

#include <filesystem>
#include <string>
#include <string_view>

namespace vellora {

// A name the page suggested, reduced to a plain file name: no folders, no
// "." or "..", no leading dot, no control characters, at most 200 bytes.
std::string plainFileName(std::string_view suggested);

// The first free name in `folder`: `name` itself, then "base 2.ext", "base 3.ext", …
std::filesystem::path uniqueDestination(const std::filesystem::path& folder, std::string_view name);

}  // namespace vellora
