#pragma once
// The Content-Type of a served file, chosen by its extension.

#include <filesystem>
#include <string_view>

namespace vellora::local_service {

// application/octet-stream for extensions the service does not know.
std::string_view contentTypeFor(const std::filesystem::path& file);

}  // namespace vellora::local_service
