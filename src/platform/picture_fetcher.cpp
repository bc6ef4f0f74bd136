/*
 * Fetches one picture at a time: fetch cancels the previous Request, sends through sendChecked,
 * then reads the body in 64 KiB chunks until end of stream or the byte cap. Each pending callback
 * holds a shared_ptr to its Request, so resetting current_ never frees one still under way;
 * cancellation ends the reads and finish stays silent.
 */
#include "platform/picture_fetcher.h"

#include <libsoup/soup.h>

#include <memory>

#include "core/log.h"
#include "platform/checked_request.h"

namespace vellora {

struct PictureFetcher::Request {
  GCancellable* cancellable = g_cancellable_new();
  Done done;
  std::vector<unsigned char> bytes;
  GInputStream* stream = nullptr;
  bool finished = false;

  ~Request() {
    if (stream != nullptr) g_object_unref(stream);
    g_object_unref(cancellable);
  }

  // Runs `done` once, unless the request was dropped.
  void finish(std::optional<std::vector<unsigned char>> result) {
    if (finished || g_cancellable_is_cancelled(cancellable)) return;
    finished = true;
    if (done) done(std::move(result));
  }
};

namespace {

constexpr gsize chunk = 64 * 1024;

// Keeps a request alive while the network holds it.
using Holder = std::shared_ptr<PictureFetcher::Request>;

void readMore(const Holder& request);

void chunkRead(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the Holder that readMore allocated, freeing it when this callback returns.
  std::unique_ptr<Holder> holder(static_cast<Holder*>(data));
  auto& request = **holder;
  GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
  // A read error or cancellation ends the fetch with nothing.
  if (bytes == nullptr) {
    request.finish(std::nullopt);
    return;
  }
  gsize size = 0;
  const auto* data_ = static_cast<const unsigned char*>(g_bytes_get_data(bytes, &size));
  // An empty read is end of stream: the collected bytes are the picture.
  if (size == 0) {
    g_bytes_unref(bytes);
    request.finish(std::move(request.bytes));
    return;
  }
  // With the 4 MiB cap, 4,190,000 bytes held plus a 65,536-byte chunk exceeds 4,194,304 and fails.
  if (request.bytes.size() + size > PictureFetcher::maxBytes) {
    g_bytes_unref(bytes);
    request.finish(std::nullopt);  // too large to be an avatar
    return;
  }
  request.bytes.insert(request.bytes.end(), data_, data_ + size);
  g_bytes_unref(bytes);
  readMore(*holder);
}

void readMore(const Holder& request) {
  g_input_stream_read_bytes_async(request->stream, chunk, G_PRIORITY_LOW, request->cancellable,
                                  &chunkRead, new Holder(request));
}

void answered(const Holder& request, CheckedResponse response) {
  if (response.body == nullptr) {
    log::web("account picture not fetched: " + response.error);
    request->finish(std::nullopt);
    return;
  }
  // The Request takes the body stream and releases it in its destructor, even when the fetch is
  // refused below.
  request->stream = response.body;
  // A declared length over the cap is refused before reading; the cap is checked again per chunk.
  if (response.status != SOUP_STATUS_OK ||
      response.length > static_cast<long long>(PictureFetcher::maxBytes)) {
    request->finish(std::nullopt);
    return;
  }
  readMore(request);
}

}  // namespace

PictureFetcher::PictureFetcher()
    // A session of its own: no cookie jar, no stored credentials.
    : session_(soup_session_new_with_options("timeout", 20, "idle-timeout", 30, nullptr)) {}

PictureFetcher::~PictureFetcher() {
  // Cancelled before the session goes, so callbacks still queued find their request dropped.
  cancel();
  g_object_unref(session_);
}

void PictureFetcher::cancel() {
  if (current_) g_cancellable_cancel(current_->cancellable);
  current_.reset();
}

void PictureFetcher::fetch(const Url& url, MayFetch mayFetch, Done done) {
  cancel();
  current_ = std::make_shared<Request>();
  current_->done = std::move(done);
  Holder request = current_;
  sendChecked(session_, url, current_->cancellable, std::move(mayFetch),
              [request](CheckedResponse response) { answered(request, std::move(response)); });
}

}  // namespace vellora
