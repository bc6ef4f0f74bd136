#pragma once
// Turns messages posted by the page into model changes and service calls.
// Malformed messages are ignored without a reply or a log line; an unreadable
// workspace snapshot is logged and changes nothing.

#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/page_services.h"
#include "core/clipboard.h"
#include "model/app_model.h"

namespace vellora {

class MessageRouter {
 public:
  MessageRouter(AppModel& model, PageServices& page, Clipboard& clipboard)
      : model_(model), page_(page), clipboard_(clipboard) {}

  void receive(const nlohmann::json& message);
  // The message as JSON text, as the web engine hands it over.
  void receiveText(std::string_view jsonText);

  static constexpr Rgba darkUnderPage{24.0 / 255, 24.0 / 255, 24.0 / 255, 1};
  static constexpr Rgba lightUnderPage{1, 1, 1, 1};

 private:
  void state(const nlohmann::json& message);
  void theme(const nlohmann::json& message);

  AppModel& model_;
  PageServices& page_;
  Clipboard& clipboard_;
};

}  // namespace vellora
