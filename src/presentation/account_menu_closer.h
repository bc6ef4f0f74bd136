#pragma once
// The account menu closes whenever the student turns elsewhere: the chrome
// hides, the page moves to another path, or the window loses the focus.

#include "core/signal.h"
#include "model/app_model.h"

namespace vellora {

class AccountMenuCloser {
 public:
  explicit AccountMenuCloser(AppModel& model);
  // The window stopped being the active one (another application came forward).
  void windowDeactivated();

 private:
  void close();

  AppModel& model_;
  Subscription chrome_;
  Subscription path_;
};

}  // namespace vellora
