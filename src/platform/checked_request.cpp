/*
 * Sends a GET through libsoup with its own redirect handling, so that each hop's target is put to
 * the caller's mayGo before it is requested. sendChecked allocates a Hop that holds references to
 * the session and cancellable along with both callbacks. send releases the Hop into
 * soup_session_send_async, and answered takes it back. answered then either delivers a
 * CheckedResponse through done or hands the same Hop to send with the resolved redirect target.
 * The Hop's destructor drops its references on whichever path ends the chain.
 */
#include "platform/checked_request.h"

#include <libsoup/soup.h>

#include <memory>
#include <utility>

namespace vellora {
namespace {

// One request on its way, from hop to hop; made in place, never copied.
struct Hop {
  SoupSession* session;
  GCancellable* cancellable;
  std::function<bool(const Url&)> mayGo;
  std::function<void(CheckedResponse)> done;
  // The current hop's message: send replaces it on each redirect, and answered reads its status
  // and headers.
  SoupMessage* message = nullptr;
  // Counted over the whole chain and compared after the increment, so with mostRedirects at 5 five
  // redirects are followed and the sixth fails.
  int redirects = 0;

  ~Hop() {
    if (message != nullptr) g_object_unref(message);
    if (cancellable != nullptr) g_object_unref(cancellable);
    g_object_unref(session);
  }
};

// Declared ahead because answered calls send, while send names answered.
void send(std::unique_ptr<Hop> hop, const Url& url);

// Where a redirect answer points, resolved against the address it answered.
std::optional<Url> redirectTarget(SoupMessage* message) {
  const char* location =
      soup_message_headers_get_one(soup_message_get_response_headers(message), "Location");
  if (location == nullptr) return std::nullopt;
  // Resolves a relative Location such as "/next" against the answering URI; an unparsable Location
  // yields nothing, reported as a redirect to nowhere.
  GUri* target =
      g_uri_parse_relative(soup_message_get_uri(message), location, G_URI_FLAGS_ENCODED, nullptr);
  if (target == nullptr) return std::nullopt;
  char* text = g_uri_to_string(target);
  auto url = Url::parse(text);
  g_free(text);
  g_uri_unref(target);
  return url;
}

void answered(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the ownership send released; the Hop dies on return unless it is moved on to send.
  std::unique_ptr<Hop> hop(static_cast<Hop*>(data));
  GError* error = nullptr;
  GInputStream* body = soup_session_send_finish(SOUP_SESSION(source), result, &error);
  if (body == nullptr) {
    // A cancelled request ends without calling done; only the Hop is freed.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    std::string why = error->message;
    g_error_free(error);
    if (!cancelled) hop->done({nullptr, 0, -1, std::move(why)});
    return;
  }
  const unsigned status = soup_message_get_status(hop->message);
  // A 304 is a 3xx status without a target, so it goes back as an ordinary answer.
  if (SOUP_STATUS_IS_REDIRECTION(status) && status != SOUP_STATUS_NOT_MODIFIED) {
    g_input_stream_close(body, nullptr, nullptr);
    g_object_unref(body);
    const auto next = redirectTarget(hop->message);
    if (!next) return hop->done({nullptr, status, -1, "a redirect to nowhere"});
    if (++hop->redirects > mostRedirects)
      return hop->done({nullptr, status, -1, "too many redirects"});
    // A refused hop is logged by scheme and host only, so its path and query stay out of the
    // message.
    if (!hop->mayGo(*next)) {
      const std::string where = next->scheme() + "://" + next->host();
      return hop->done({nullptr, status, -1, "a redirect to " + where + " was not followed"});
    }
    return send(std::move(hop), *next);
  }
  const auto length =
      soup_message_headers_get_content_length(soup_message_get_response_headers(hop->message));
  // A length of zero is reported as -1, the same as an absent one.
  hop->done({body, status, length > 0 ? static_cast<long long>(length) : -1, {}});
}

void send(std::unique_ptr<Hop> hop, const Url& url) {
  // The exchange leaves message null if soup_message_new fails below, so the destructor never
  // unrefs the old message twice.
  if (hop->message != nullptr) g_object_unref(std::exchange(hop->message, nullptr));
  hop->message = soup_message_new("GET", url.text().c_str());
  if (hop->message == nullptr) return hop->done({nullptr, 0, -1, "an unusable address"});
  // NO_REDIRECT returns every 3xx to answered, so each hop passes mayGo; the auth-cache flag keeps
  // stored credentials off the request.
  soup_message_set_flags(
      hop->message,
      static_cast<SoupMessageFlags>(SOUP_MESSAGE_NO_REDIRECT | SOUP_MESSAGE_DO_NOT_USE_AUTH_CACHE));
  Hop* held = hop.release();
  soup_session_send_async(held->session, held->message, G_PRIORITY_LOW, held->cancellable,
                          &answered, held);
}

}  // namespace

void sendChecked(SoupSession* session, const Url& url, GCancellable* cancellable,
                 std::function<bool(const Url&)> mayGo, std::function<void(CheckedResponse)> done) {
  std::unique_ptr<Hop> hop(
      new Hop{SOUP_SESSION(g_object_ref(session)),
              cancellable != nullptr ? G_CANCELLABLE(g_object_ref(cancellable)) : nullptr,
              std::move(mayGo), std::move(done)});
  // The first address is checked before anything is sent.
  if (!hop->mayGo(url)) return hop->done({nullptr, 0, -1, "the address may not be fetched"});
  send(std::move(hop), url);
}

}  // namespace vellora
