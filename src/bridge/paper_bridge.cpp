/*
 * Maps the page's paper messages onto the paper camera by their "action" text. Opening goes
 * through model.desk(), while close, seen and pin use model.paperCamera() and do nothing when it
 * returns null. A capture is answered later: its callback holds only a weak reference to the model
 * and dispatches a capture or error event tagged with the request's id.
 */
#include "bridge/paper_bridge.h"

#include <optional>
#include <string>

#include "model/paper_events.h"

namespace vellora {
namespace {

// Only a real JSON boolean counts. The text "true" or the number 1 gives nothing, so callers fall
// back to their default.
std::optional<bool> flag(const nlohmann::json& message, const char* key) {
  const auto found = message.find(key);
  if (found == message.end() || !found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

void requestPhoto(AppModel& model, const nlohmann::json& message) {
  const auto id = message.find("id");
  // A missing id, or one that is not text, becomes the empty string, and the reply still goes out
  // with that id.
  std::string requestId = id != message.end() && id->is_string() ? id->get<std::string>() : "";
  const bool quiet = flag(message, "quiet").value_or(false);
  const bool fresh = flag(message, "fresh").value_or(false);
  // weak_from_this needs the model to be owned by a shared_ptr. The weak reference lets a late
  // photo find the model gone and drop its reply.
  std::weak_ptr<AppModel> weak = model.weak_from_this();
  // Several requests may be under way; each reply carries its own id and
  // goes out when its photo is done.
  model.desk().capture(fresh, quiet,
                       [weak, requestId = std::move(requestId)](Result<nlohmann::json> photo) {
                         auto owner = weak.lock();
                         // The reply is also dropped when the model has no web host at the moment
                         // the photo finishes.
                         if (!owner || !owner->hasWeb()) return;
                         owner->web().dispatch(photo ? paperEvent::capture(requestId, *photo)
                                                     : paperEvent::error(requestId, photo.error()));
                       });
}

}  // namespace

void handlePaperMessage(AppModel& model, const nlohmann::json& message) {
  if (!message.is_object()) return;
  const auto action = message.find("action");
  if (action == message.end() || !action->is_string()) return;
  const auto& name = action->get_ref<const std::string&>();
  if (name == "open") {
    model.desk().setOpen(true, flag(message, "auto").value_or(false));
  } else if (name == "close") {
    if (auto* camera = model.paperCamera()) camera->setOpen(false, false);
  } else if (name == "capture") {
    requestPhoto(model, message);
  } else if (name == "seen") {
    const auto photo = message.find("photo");
    auto* camera = model.paperCamera();
    // Only an integer photo number is accepted; a float or text leaves the camera untouched.
    if (camera && photo != message.end() && photo->is_number_integer()) {
      camera->seen(photo->get<std::int64_t>());
    }
  } else if (name == "pin") {
    // A pin message without a boolean "on" pins.
    if (auto* camera = model.paperCamera()) camera->setPinned(flag(message, "on").value_or(true));
  }
}

}  // namespace vellora
