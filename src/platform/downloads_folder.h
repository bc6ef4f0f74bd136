#pragma once
// Files arriving in the Downloads folder, written so that a download can
// neither reach outside the folder nor destroy what is there. Each download
// is written into a new private staging folder of its own inside it, so the
// engine never opens anything the folder held before (a file, or a link that
// leads elsewhere); once complete, the file moves to the first free name, and
// a move never replaces anything.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace vellora::downloadsFolder {

// `name` for n = 1, then "base 2.ext", "base 3.ext", … ("notes 2" without an extension).
std::string numberedName(std::string_view name, int n);

// A new, empty folder inside `folder` that only this user may enter.
Result<std::filesystem::path> makeStaging(const std::filesystem::path& folder);

// Moves `file` into `folder` under the first free numbered name of `name`,
// and says where it went. Nothing in `folder` is replaced or followed: a
// name held by a file, a folder or a link, even a dangling one, is taken.
Result<std::filesystem::path> placeWithoutReplacing(const std::filesystem::path& file,
                                                    const std::filesystem::path& folder,
                                                    std::string_view name);

}  // namespace vellora::downloadsFolder
