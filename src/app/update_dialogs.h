#pragma once
// The update dialogs, over the application's active window.

#include "app/updates.h"

namespace vellora {

class UpdateDialogs final : public UpdatePrompt {
 public:
  void offer(const UpdateOffer& offer, const std::string& running,
             std::function<void()> download) override;
  void upToDate(const std::string& running) override;
  void failed() override;
};

}  // namespace vellora
