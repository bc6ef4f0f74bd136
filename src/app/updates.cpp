/*
 * Checks the update feed over HTTP with libsoup and reports the verdict through an UpdatePrompt.
 * Updates owns a shared State holding the feed, the session, the cancellable and the callbacks. A
 * check first vets the feed address, then sends a request whose redirects are vetted the same way,
 * reads at most one byte beyond the feed's limit asynchronously, and parses the result. Each
 * asynchronous stage reaches State only through a Check's weak pointer, so after Updates is
 * destroyed a late answer finds nothing and is dropped. Every outcome ends in State::finished,
 * which chooses what the student sees from the verdict and whether the check was quiet.
 */
#include "app/updates.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <vector>

#include "app/update_dialogs.h"
#include "core/log.h"
#include "model/app_info.h"
#include "platform/checked_request.h"

namespace vellora {

struct Updates::State {
  State(Feed f, Desktop& d, std::unique_ptr<UpdatePrompt> p)
      : feed(std::move(f)), desktop(d), prompt(std::move(p)) {}
  // Copying is deleted because State owns the session and the cancellable references, which the
  // destructor releases once.
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Feed feed;
  Desktop& desktop;
  std::unique_ptr<UpdatePrompt> prompt;
  std::function<void(const UpdateReading&)> onChecked;
  // Every request on this session times out after 30 seconds.
  SoupSession* soup = soup_session_new_with_options("timeout", 30, nullptr);
  GCancellable* cancellable = g_cancellable_new();

  ~State() {
    // Cancelling comes before the unrefs. A read still pending on this cancellable then finishes
    // with an error, and its callback finds no State and stops.
    g_cancellable_cancel(cancellable);
    g_object_unref(cancellable);
    g_object_unref(soup);
  }
  void finished(bool quiet, const UpdateReading& reading);
};

namespace {

// One check in flight. It holds the updater weakly: an answer that comes
// after the updater has gone is dropped.
struct Check {
  std::weak_ptr<Updates::State> state;
  bool quiet;
  GInputStream* body = nullptr;
  std::vector<char> bytes = std::vector<char>(updateFeed::mostBytes + 1);

  ~Check() {
    // Check takes over the response's stream reference, which is released with the last CheckRef,
    // whichever stage holds it last.
    if (body != nullptr) g_object_unref(body);
  }
};

UpdateReading failure(std::string why) {
  return {UpdateReading::Verdict::unusable, std::nullopt, std::move(why)};
}

// Ends the check: reads what came, unless the updater has gone meanwhile.
using CheckRef = std::shared_ptr<Check>;

void conclude(const CheckRef& check, const UpdateReading& reading) {
  if (auto state = check->state.lock()) state->finished(check->quiet, reading);
}

void bodyRead(GObject* source, GAsyncResult* result, gpointer data) {
  // This reclaims the CheckRef that answered allocated as user data, so the Check's reference
  // drops when this callback returns.
  const std::unique_ptr<CheckRef> held(static_cast<CheckRef*>(data));
  const CheckRef& check = *held;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_input_stream_read_all_finish(G_INPUT_STREAM(source), result, &length, &error)) {
    const std::string why = error->message;
    g_error_free(error);
    conclude(check, failure("the feed could not be read: " + why));
    return;
  }
  auto state = check->state.lock();
  if (!state) return;
  // The buffer holds one byte more than a feed may have: a full one is too long.
  conclude(check,
           updateFeed::read(std::string_view(check->bytes.data(), length), AppInfo::current(),
                            state->feed.production, state->feed.httpsOnly));
}

void answered(const CheckRef& check, CheckedResponse response) {
  if (response.body == nullptr) {
    conclude(check, failure("the feed could not be fetched: " + response.error));
    return;
  }
  // The stream is stored before the status test, so a non-OK response still has its stream
  // released with the Check.
  check->body = response.body;
  if (response.status != SOUP_STATUS_OK) {
    conclude(check, failure("the feed answered " + std::to_string(response.status)));
    return;
  }
  auto state = check->state.lock();
  if (!state) return;
  // read_all keeps reading until the buffer is full or the stream ends. The heap copy of the
  // CheckRef keeps the Check and its buffer alive until bodyRead runs.
  g_input_stream_read_all_async(check->body, check->bytes.data(), check->bytes.size(),
                                G_PRIORITY_LOW, state->cancellable, &bodyRead, new CheckRef(check));
}

}  // namespace

void Updates::State::finished(bool quiet, const UpdateReading& reading) {
  const std::string& running = AppInfo::current().version;
  switch (reading.verdict) {
    case UpdateReading::Verdict::newer: {
      log::web("update " + reading.offer->version + " is available");
      prompt->offer(*reading.offer, running,
                    [&desktop = desktop, url = reading.offer->download] { desktop.open(url); });
      break;
    }
    case UpdateReading::Verdict::upToDate:
      // A quiet check speaks only for a newer build; up to date stays silent, and unusable is only
      // logged.
      if (!quiet) prompt->upToDate(running);
      break;
    case UpdateReading::Verdict::unusable:
      log::web("update check: " + reading.why);
      if (!quiet) prompt->failed();
      break;
  }
  // onChecked runs after every verdict, quiet or not.
  if (onChecked) onChecked(reading);
}

std::unique_ptr<Updates> Updates::forExecutable(const std::string& executable, Desktop& desktop) {
  const std::string buildTree = VELLORA_BUILD_TREE;
  // rfind with start position 0 is a prefix test: with build tree /b, an executable at /b/app gets
  // no updater, while /bx/app does not match.
  if (executable.rfind(buildTree + "/", 0) == 0) return nullptr;
  const auto address = Url::parse(VELLORA_UPDATE_FEED);
  const auto production = Origin::of(defaultServer());
  // If the feed URL or the production origin does not parse, there is no updater.
  if (!address || !production) return nullptr;
  return std::make_unique<Updates>(Feed{*address, *production, true}, desktop,
                                   std::make_unique<UpdateDialogs>());
}

Updates::Updates(Feed feed, Desktop& desktop, std::unique_ptr<UpdatePrompt> prompt)
    : state_(std::make_shared<State>(std::move(feed), desktop, std::move(prompt))) {}

Updates::~Updates() = default;

void Updates::checkNow() { check(false); }
void Updates::checkQuietly() { check(true); }

void Updates::setOnChecked(std::function<void(const UpdateReading&)> callback) {
  state_->onChecked = std::move(callback);
}

void Updates::check(bool quiet) {
  if (auto refusal = updateFeed::refusal(state_->feed.address, state_->feed.production,
                                         state_->feed.httpsOnly)) {
    // A refused feed address never reaches the network: finished runs synchronously, so onChecked
    // fires before check returns.
    state_->finished(quiet, failure("the feed " + *refusal));
    return;
  }
  // Every redirect must stay where the feed itself may be.
  auto mayGo = [production = state_->feed.production, httpsOnly = state_->feed.httpsOnly](
                   const Url& hop) { return !updateFeed::refusal(hop, production, httpsOnly); };
  // The Check is given state_ as a weak pointer; the redirect test above holds copies of the
  // feed's rules, not the State.
  CheckRef check(new Check{state_, quiet});
  sendChecked(state_->soup, state_->feed.address, state_->cancellable, mayGo,
              [check](CheckedResponse response) { answered(check, std::move(response)); });
}

}  // namespace vellora
