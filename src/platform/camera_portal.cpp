/*
 * Asks the desktop portal over D-Bus for camera access and whether a camera is present.
 * CameraPortal owns a shared State, and each GIO callback gets a heap Box with a weak reference to
 * it and the token of the question it served, so callbacks arriving after the portal is gone or
 * after a newer question began do nothing. Work needing the bus goes through withBus, which
 * connects lazily and queues steps until the connection exists. An access question subscribes to
 * its Request's Response signal, calls AccessCamera, and finish hands the answer to the callers
 * queued meanwhile.
 */
#include "platform/camera_portal.h"

#include <gio/gio.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "core/log.h"

namespace vellora {
namespace {

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* cameraInterface = "org.freedesktop.portal.Camera";
constexpr const char* requestInterface = "org.freedesktop.portal.Request";

// The error's own words, without the D-Bus error name GDBus puts in front.
std::string plainMessage(GError* error) {
  g_dbus_error_strip_remote_error(error);
  return error->message;
}

// Unique in the process, since every portal object here may share one
// connection and so one sender name.
std::string nextToken() {
  static std::atomic<unsigned> serial{0};
  return "vellora_camera_" + std::to_string(++serial);
}

}  // namespace

struct CameraPortal::State : std::enable_shared_from_this<State> {
  // What a GIO callback holds: the state weakly, and the question it was for.
  struct Box {
    std::weak_ptr<State> state;
    std::string token;
    std::function<void(std::optional<bool>)> present;
  };

  std::optional<std::string> busAddress;
  // Cancelled by close, so pending connections and calls stop; their callbacks still run and find
  // `closed` set.
  GCancellable* cancellable = g_cancellable_new();
  bool closed = false;  // the portal object is gone; no callback of its users runs

  GDBusConnection* bus = nullptr;
  bool connecting = false;
  std::vector<std::function<void(GDBusConnection*)>> onBus;  // given null when there is none

  // Set only by a grant or a denial; a failed question leaves the last remembered answer.
  std::optional<bool> remembered;
  std::vector<std::function<void(Answer)>> waiting;
  std::string token;   // of the open question; empty when none is open
  std::string handle;  // the Request object its answer comes from
  guint subscription = 0;

  ~State() {
    close();
    if (bus != nullptr) g_object_unref(bus);
    g_object_unref(cancellable);
  }

  void close() {
    closed = true;
    g_cancellable_cancel(cancellable);
    unsubscribe();
    waiting.clear();
    onBus.clear();
  }

  // Ownership of the Box passes to the GIO call: async callbacks take it into a unique_ptr, and a
  // signal subscription frees it through its destroy function.
  Box* box(std::string forToken = {}) { return new Box{weak_from_this(), std::move(forToken), {}}; }

  void withBus(std::function<void(GDBusConnection*)> next) {
    // A connection that closed since it was stored is released so that a new one is made.
    if (bus != nullptr && g_dbus_connection_is_closed(bus)) {
      g_object_unref(bus);
      bus = nullptr;
    }
    if (bus != nullptr) {
      // With a live bus the step runs at once, inside this call.
      next(bus);
      return;
    }
    onBus.push_back(std::move(next));
    // A connection is already on its way; the queued step runs when it arrives.
    if (connecting) return;
    connecting = true;
    if (busAddress) {
      // A given address is treated as a message bus and authenticated as its client; without one
      // the session bus is used.
      g_dbus_connection_new_for_address(
          busAddress->c_str(),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, cancellable, &State::connectedToAddress, box());
    } else {
      g_bus_get(G_BUS_TYPE_SESSION, cancellable, &State::connectedToSession, box());
    }
  }

  static void connectedToSession(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_finish(result, &error);
    connected(data, connection, error);
  }

  static void connectedToAddress(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &error);
    connected(data, connection, error);
  }

  static void connected(gpointer data, GDBusConnection* connection, GError* error) {
    // Takes ownership of the Box made for this connection attempt.
    std::unique_ptr<Box> box(static_cast<Box*>(data));
    auto state = box->state.lock();
    if (state && !state->closed) {
      state->connecting = false;
      // The state takes the connection's reference; clearing the local keeps it from being
      // released below, while a connection arriving after close is released instead.
      state->bus = connection;
      connection = nullptr;
      if (state->bus == nullptr)
        log::paper("no session bus for the camera portal: " + plainMessage(error));
      // Steps are moved out before they run, so one that adds work does not change the list being
      // walked; after a failed connection each step gets null.
      auto next = std::exchange(state->onBus, {});
      for (auto& step : next) {
        if (state->closed) break;
        step(state->bus);
      }
    }
    if (connection != nullptr) g_object_unref(connection);
    if (error != nullptr) g_error_free(error);
  }

  void ask(GDBusConnection* connection) {
    if (connection == nullptr) {
      finish(Answer::failed);  // the missing bus has been logged
      return;
    }
    // Listen before asking: the answer may follow the call's reply at once.
    subscribe(requestPath(g_dbus_connection_get_unique_name(connection), token));
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    // The reply carries only the Request path; the answer itself comes later as the Response
    // signal. The Box carries the token so that a reply to an older question is ignored.
    g_dbus_connection_call(connection, portalName, portalPath, cameraInterface, "AccessCamera",
                           g_variant_new("(a{sv})", &options), G_VARIANT_TYPE("(o)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, cancellable, &State::asked, box(token));
  }

  static void asked(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Box> box(static_cast<Box*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    auto state = box->state.lock();
    // Acts only for the question still open: a reply after close or after the token changed is
    // dropped, and the reply and error are freed either way.
    if (state && !state->closed && state->token == box->token) {
      if (reply != nullptr) {
        const gchar* path = nullptr;
        g_variant_get(reply, "(&o)", &path);
        // Older portals choose the object themselves; listen where they say.
        if (state->handle != path) state->subscribe(path);
      } else {
        log::paper("camera access through the desktop portal failed: " + plainMessage(error));
        state->finish(Answer::failed);
      }
    }
    if (reply != nullptr) g_variant_unref(reply);
    if (error != nullptr) g_error_free(error);
  }

  void subscribe(const std::string& path) {
    unsubscribe();
    handle = path;
    // Filters on the portal's name, the Request interface and this exact path; the Box made here
    // lives as long as the subscription.
    subscription = g_dbus_connection_signal_subscribe(
        bus, portalName, requestInterface, "Response", handle.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &State::responded, box(token),
        [](gpointer data) { delete static_cast<Box*>(data); });
  }

  void unsubscribe() {
    // Without a bus there is nothing to remove; the fields are reset either way.
    if (subscription != 0 && bus != nullptr)
      g_dbus_connection_signal_unsubscribe(bus, subscription);
    subscription = 0;
    handle.clear();
  }

  static void responded(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, gpointer data) {
    // The subscription owns this Box, so it is only borrowed here.
    const auto& box = *static_cast<Box*>(data);
    auto state = box.state.lock();
    if (!state || state->closed || state->token != box.token) return;
    const Answer answer = answerOf(parameters);
    if (answer == Answer::failed)
      log::paper("the camera portal ended the question without an answer");
    state->finish(answer);
  }

  void finish(Answer answer) {
    // Clearing the token closes the question, so a later accessCamera starts a new one and stale
    // callbacks see a mismatch.
    unsubscribe();
    token.clear();
    if (answer == Answer::granted) remembered = true;
    if (answer == Answer::denied) remembered = false;
    // Callers may ask again from their callbacks; that starts a new question.
    auto callers = std::exchange(waiting, {});
    for (auto& caller : callers) {
      // A callback may destroy the portal; once closed, the remaining callers are not called.
      if (closed) return;
      caller(answer);
    }
  }

  static void present(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Box> box(static_cast<Box*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    std::optional<bool> present;
    if (reply != nullptr) {
      GVariant* value = nullptr;
      g_variant_get(reply, "(v)", &value);
      // A reply that is not a boolean, or a failed call, leaves the answer empty.
      if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
        present = g_variant_get_boolean(value) != FALSE;
      g_variant_unref(value);
      g_variant_unref(reply);
    }
    if (error != nullptr) g_error_free(error);
    auto state = box->state.lock();
    // The reply and error are released first, and the caller is skipped once the portal is closed.
    if (state && !state->closed) box->present(present);
  }
};

CameraPortal::CameraPortal(std::optional<std::string> busAddress)
    : state_(std::make_shared<State>()) {
  state_->busAddress = std::move(busAddress);
}

// Marks the state closed at once, so any callback that locks it before it is freed does nothing.
CameraPortal::~CameraPortal() { state_->close(); }

std::optional<bool> CameraPortal::remembered() const { return state_->remembered; }

void CameraPortal::accessCamera(std::function<void(Answer)> answer) {
  state_->waiting.push_back(std::move(answer));
  if (!state_->token.empty()) return;  // the question is already open
  state_->token = nextToken();
  // The queued step asks only if the question it was queued for is still the open one.
  std::weak_ptr<State> weak = state_;
  const std::string token = state_->token;
  state_->withBus([weak, token](GDBusConnection* bus) {
    auto state = weak.lock();
    if (state && state->token == token) state->ask(bus);
  });
}

void CameraPortal::isCameraPresent(std::function<void(std::optional<bool>)> answer) {
  std::weak_ptr<State> weak = state_;
  state_->withBus([weak, answer = std::move(answer)](GDBusConnection* bus) mutable {
    auto state = weak.lock();
    if (!state) return;
    // Without a bus the answer is unknown and is given at once.
    if (bus == nullptr) {
      answer(std::nullopt);
      return;
    }
    auto* box = state->box();
    box->present = std::move(answer);
    g_dbus_connection_call(bus, portalName, portalPath, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", cameraInterface, "IsCameraPresent"),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, state->cancellable,
                           &State::present, box);
  });
}

std::string CameraPortal::requestPath(std::string_view uniqueName, std::string_view token) {
  std::string sender(uniqueName);
  // The unique name ":1.42" with the token "vellora_camera_3" gives
  // "/org/freedesktop/portal/desktop/request/1_42/vellora_camera_3".
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  std::replace(sender.begin(), sender.end(), '.', '_');
  return std::string(portalPath) + "/request/" + sender + "/" + std::string(token);
}

CameraPortal::Answer CameraPortal::answerOf(GVariant* parameters) {
  // A missing parameter or any other signature reads as failed.
  if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})")))
    return Answer::failed;
  guint32 response = 0;
  g_variant_get_child(parameters, 0, "u", &response);
  switch (response) {
    case 0:
      return Answer::granted;
    case 1:
      return Answer::denied;
    // Response codes other than 0 and 1 read as failed.
    default:
      return Answer::failed;
  }
}

}  // namespace vellora
