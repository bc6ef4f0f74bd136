#pragma once
// A GET that follows redirects only where the caller allows: every hop, not
// just the first address, must pass `mayGo`, so a permitted server cannot
// send the request on to plain http, another host or a service on this
// machine. Main thread only.

#include <functional>
#include <string>

#include "core/url.h"

typedef struct _SoupSession SoupSession;
typedef struct _GCancellable GCancellable;
typedef struct _GInputStream GInputStream;

namespace vellora {

struct CheckedResponse {
  GInputStream* body = nullptr;  // the receiver's to unref; nothing when it failed
  unsigned status = 0;
  long long length = -1;  // as the server declared it; -1 when it did not
  std::string error;      // why it failed, for the log
};

inline constexpr int mostRedirects = 5;

// Sends a GET for `url` on `session`, without cookies' help for credentials.
// `done` runs once, unless `cancellable` is cancelled first.
void sendChecked(SoupSession* session, const Url& url, GCancellable* cancellable,
                 std::function<bool(const Url&)> mayGo, std::function<void(CheckedResponse)> done);

}  // namespace vellora
