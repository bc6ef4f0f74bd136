#pragma once
// Turning the path of a request into a file inside one folder, so that no
// request can read anything outside that folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellora::local_service {

// Decodes %XX escapes once. Nothing for a malformed escape or an encoded NUL.
std::optional<std::string> percentDecode(std::string_view text);

// The regular file that `relative` (already decoded) names inside `folder`.
// Nothing when it is empty or absolute, has an empty, "." or ".." segment,
// does not exist, or resolves (through symbolic links) outside `folder`.
std::optional<std::filesystem::path> fileInside(const std::filesystem::path& folder,
                                                std::string_view relative);

}  // namespace vellora::local_service
