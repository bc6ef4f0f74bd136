#pragma once
// Pictures fetched for the chrome (the account's photo): no cookies, no
// credentials, a byte cap, every redirect checked like the first address,
// and one request at a time, so that a late answer for an older address
// never replaces a newer one. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/url.h"

typedef struct _SoupSession SoupSession;

namespace vellora {

class PictureFetcher {
 public:
  static constexpr std::size_t maxBytes = 4 << 20;
  // The bytes of the picture, or nothing when it could not be fetched.
  using Done = std::function<void(std::optional<std::vector<unsigned char>>)>;
  // Whether an address, the first or one a redirect names, may be fetched.
  using MayFetch = std::function<bool(const Url&)>;

  PictureFetcher();
  ~PictureFetcher();
  PictureFetcher(const PictureFetcher&) = delete;
  PictureFetcher& operator=(const PictureFetcher&) = delete;

  // Starts fetching `url`, dropping any fetch still under way (its `done`
  // is never called).
  void fetch(const Url& url, MayFetch mayFetch, Done done);
  void cancel();

  // One fetch in flight (internal, named here for the network callbacks).
  struct Request;

 private:
  SoupSession* session_;
  std::shared_ptr<Request> current_;
};

}  // namespace vellora
