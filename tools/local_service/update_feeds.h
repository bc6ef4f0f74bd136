#pragma once
// Update feeds for the application's updater, one per case the tests need:
//   /desktop/linux/update.json          the version being built (up to date)
//   /desktop/linux/update-newer.json    a later version, downloaded from here
//   /desktop/linux/update-older.json    an earlier version
//   /desktop/linux/update-broken.json   not JSON
//   /desktop/linux/update-huge.json     10 MB
//   /desktop/linux/update-foreign.json  a later version, downloaded elsewhere
// Download addresses are on `origin`, the address the request came to.

#include <optional>
#include <string_view>

#include "routes.h"

namespace vellora::local_service {

std::optional<Reply> updateFeed(std::string_view path, std::string_view origin);

}  // namespace vellora::local_service
