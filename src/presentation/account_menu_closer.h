#pragma once
// The account menu closes whenever the student turns elsewhere in the
// window: the chrome hides or the page moves to another path. (Turning to
// another application closes it as a click outside does: the menu is a
// popover, which the desktop takes down when its grab ends.)

#include "core/signal.h"
#include "model/app_model.h"

namespace vellora {

class AccountMenuCloser {
 public:
  explicit AccountMenuCloser(AppModel& model);

 private:
  void close();

  AppModel& model_;
  Subscription chrome_;
  Subscription path_;
};

}  // namespace vellora
