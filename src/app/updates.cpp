#include "app/updates.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <vector>

#include "app/update_dialogs.h"
#include "core/log.h"
#include "model/app_info.h"

namespace vellora {

struct Updates::State {
  State(Feed f, Desktop& d, std::unique_ptr<UpdatePrompt> p)
      : feed(std::move(f)), desktop(d), prompt(std::move(p)) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  Feed feed;
  Desktop& desktop;
  std::unique_ptr<UpdatePrompt> prompt;
  std::function<void(const UpdateReading&)> onChecked;
  SoupSession* soup = soup_session_new_with_options("timeout", 30, nullptr);
  GCancellable* cancellable = g_cancellable_new();

  ~State() {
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
  SoupMessage* message;
  GInputStream* body = nullptr;
  std::vector<char> bytes = std::vector<char>(updateFeed::mostBytes + 1);

  ~Check() {
    if (body != nullptr) g_object_unref(body);
    g_object_unref(message);
  }
};

UpdateReading failure(std::string why) {
  return {UpdateReading::Verdict::unusable, std::nullopt, std::move(why)};
}

// Ends the check: reads what came, unless the updater has gone meanwhile.
void conclude(std::unique_ptr<Check> check, const UpdateReading& reading) {
  if (auto state = check->state.lock()) state->finished(check->quiet, reading);
}

void bodyRead(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Check> check(static_cast<Check*>(data));
  gsize length = 0;
  GError* error = nullptr;
  if (!g_input_stream_read_all_finish(G_INPUT_STREAM(source), result, &length, &error)) {
    const std::string why = error->message;
    g_error_free(error);
    conclude(std::move(check), failure("the feed could not be read: " + why));
    return;
  }
  auto state = check->state.lock();
  if (!state) return;
  // The buffer holds one byte more than a feed may have: a full one is too long.
  conclude(std::move(check),
           updateFeed::read(std::string_view(check->bytes.data(), length), AppInfo::current(),
                            state->feed.production, state->feed.httpsOnly));
}

void answered(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Check> check(static_cast<Check*>(data));
  GError* error = nullptr;
  GInputStream* body = soup_session_send_finish(SOUP_SESSION(source), result, &error);
  if (body == nullptr) {
    const std::string why = error->message;
    g_error_free(error);
    conclude(std::move(check), failure("the feed could not be fetched: " + why));
    return;
  }
  check->body = body;
  const auto status = soup_message_get_status(check->message);
  if (status != SOUP_STATUS_OK) {
    conclude(std::move(check), failure("the feed answered " + std::to_string(status)));
    return;
  }
  auto state = check->state.lock();
  if (!state) return;
  Check* reading = check.release();
  g_input_stream_read_all_async(body, reading->bytes.data(), reading->bytes.size(), G_PRIORITY_LOW,
                                state->cancellable, &bodyRead, reading);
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
      if (!quiet) prompt->upToDate(running);
      break;
    case UpdateReading::Verdict::unusable:
      log::web("update check: " + reading.why);
      if (!quiet) prompt->failed();
      break;
  }
  if (onChecked) onChecked(reading);
}

std::unique_ptr<Updates> Updates::forExecutable(const std::string& executable, Desktop& desktop) {
  const std::string buildTree = VELLORA_BUILD_TREE;
  if (executable.rfind(buildTree + "/", 0) == 0) return nullptr;
  const auto address = Url::parse(VELLORA_UPDATE_FEED);
  const auto production = Origin::of(defaultServer());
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
    state_->finished(quiet, failure("the feed " + *refusal));
    return;
  }
  SoupMessage* message = soup_message_new("GET", state_->feed.address.text().c_str());
  if (message == nullptr) {
    state_->finished(quiet, failure("the feed's address is unusable"));
    return;
  }
  auto* check = new Check{state_, quiet, message};
  soup_session_send_async(state_->soup, message, G_PRIORITY_LOW, state_->cancellable, &answered,
                          check);
}

}  // namespace vellora
