/*
 * Dispatches each message the page posts on its text "type" to the model, the page services or the
 * clipboard. Text input is parsed without exceptions. Unparseable text, non-objects, a missing
 * type and unknown types all end silently. A workspace snapshot is applied only when it decodes,
 * and the page is revealed whenever the model still reports not loaded after applying it.
 */
#include "bridge/message_router.h"

#include <string>

#include "core/log.h"

namespace vellora {
namespace {

// The text at `key`, if there is text there.
const std::string* textAt(const nlohmann::json& message, std::string_view key) {
  auto it = message.find(key);
  return it != message.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

void MessageRouter::receiveText(std::string_view jsonText) {
  // The nullptr callback and the false flag make a parse error return a discarded value instead of
  // throwing.
  auto message = nlohmann::json::parse(jsonText, nullptr, false);
  if (!message.is_discarded()) receive(message);
}

void MessageRouter::receive(const nlohmann::json& message) {
  if (!message.is_object()) return;
  const std::string* type = textAt(message, "type");
  if (type == nullptr) return;

  if (*type == "state") {
    state(message);
  } else if (*type == "leave") {
    model_.leftWorkspace();
  } else if (*type == "theme") {
    theme(message);
  } else if (*type == "paper") {
    page_.paper(message);
  } else if (*type == "update") {
    page_.checkForUpdates();
  } else if (*type == "auth") {
    page_.auth(message);
  } else if (*type == "copy") {
    // A copy message without text neither touches the clipboard nor shows the toast.
    if (const auto* text = textAt(message, "text")) {
      clipboard_.setText(*text);
      model_.showToast("Transcript copied");
    }
  } else if (*type == "toast") {
    if (const auto* text = textAt(message, "text")) model_.showToast(*text);
  }
}

void MessageRouter::state(const nlohmann::json& message) {
  auto decoded = WorkspaceState::decode(message);
  if (!decoded) {
    log::web("unreadable workspace state: " + decoded.error());
    return;
  }
  // This is checked before apply, so the count line is written only for the snapshot that fills an
  // empty workspace.
  if (!model_.workspace->has_value()) {
    // Counts only: what the page holds stays out of the log.
    log::web("first workspace: " + std::to_string(decoded->papers.size()) + " papers, " +
             std::to_string(decoded->lessons.size()) + " lessons");
  }
  model_.apply(*decoded);
  if (!*model_.loaded) page_.revealPage();
}

void MessageRouter::theme(const nlohmann::json& message) {
  const auto* theme = textAt(message, "theme");
  // Anything other than the exact text "light", including a missing theme, selects dark.
  const auto scheme = theme && *theme == "light" ? ColorScheme::light : ColorScheme::dark;
  model_.scheme.set(scheme);
  page_.setUnderPageColor(scheme == ColorScheme::dark ? darkUnderPage : lightUnderPage);
}

}  // namespace vellora
