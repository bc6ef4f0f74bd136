#include "platform/picture_fetcher.h"

#include <libsoup/soup.h>

#include <memory>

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
  std::unique_ptr<Holder> holder(static_cast<Holder*>(data));
  auto& request = **holder;
  GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
  if (bytes == nullptr) {
    request.finish(std::nullopt);
    return;
  }
  gsize size = 0;
  const auto* data_ = static_cast<const unsigned char*>(g_bytes_get_data(bytes, &size));
  if (size == 0) {
    g_bytes_unref(bytes);
    request.finish(std::move(request.bytes));
    return;
  }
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

void sent(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Holder> holder(static_cast<Holder*>(data));
  auto& request = **holder;
  SoupSession* session = SOUP_SESSION(source);
  GInputStream* stream = soup_session_send_finish(session, result, nullptr);
  SoupMessage* message = soup_session_get_async_result_message(session, result);
  if (stream == nullptr) {
    request.finish(std::nullopt);
    return;
  }
  request.stream = stream;
  const auto status = message != nullptr ? soup_message_get_status(message) : 0;
  const auto length =
      message != nullptr
          ? soup_message_headers_get_content_length(soup_message_get_response_headers(message))
          : 0;
  if (status != SOUP_STATUS_OK || length > static_cast<goffset>(PictureFetcher::maxBytes)) {
    request.finish(std::nullopt);
    return;
  }
  readMore(*holder);
}

}  // namespace

PictureFetcher::PictureFetcher()
    // A session of its own: no cookie jar, no stored credentials.
    : session_(soup_session_new_with_options("timeout", 20, "idle-timeout", 30, nullptr)) {}

PictureFetcher::~PictureFetcher() {
  cancel();
  g_object_unref(session_);
}

void PictureFetcher::cancel() {
  if (current_) g_cancellable_cancel(current_->cancellable);
  current_.reset();
}

void PictureFetcher::fetch(const Url& url, Done done) {
  cancel();
  SoupMessage* message = soup_message_new("GET", url.text().c_str());
  if (message == nullptr) {
    done(std::nullopt);
    return;
  }
  current_ = std::make_shared<Request>();
  current_->done = std::move(done);
  soup_message_set_flags(message, SOUP_MESSAGE_DO_NOT_USE_AUTH_CACHE);
  soup_session_send_async(session_, message, G_PRIORITY_LOW, current_->cancellable, &sent,
                          new Holder(current_));
  g_object_unref(message);
}

}  // namespace vellora
