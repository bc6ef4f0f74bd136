#pragma once
// Software updates. An installed copy reads the update feed (see
// model/update_feed.h) at launch, quietly, and when the student asks; a newer
// build is offered with its notes and a button that opens its download page
// in the browser. Nothing is installed or opened without the student. A copy
// running from its build tree has no updater at all.

#include <functional>
#include <memory>
#include <string>

#include "core/desktop.h"
#include "core/origin.h"
#include "model/update_feed.h"

namespace vellora {

// What the student is told.
class UpdatePrompt {
 public:
  virtual ~UpdatePrompt() = default;
  virtual void offer(const UpdateOffer& offer, const std::string& running,
                     std::function<void()> download) = 0;
  virtual void upToDate(const std::string& running) = 0;
  virtual void failed() = 0;
};

class Updates {
 public:
  struct Feed {
    Url address;
    Origin production;      // where the feed and the downloads must be
    bool httpsOnly = true;  // off only for tests against a plain local service
  };

  // The build's feed and dialogs; nothing when `executable` lies in the build tree.
  static std::unique_ptr<Updates> forExecutable(const std::string& executable, Desktop& desktop);

  Updates(Feed feed, Desktop& desktop, std::unique_ptr<UpdatePrompt> prompt);
  // A check under way is cancelled and its answer dropped.
  ~Updates();
  Updates(const Updates&) = delete;
  Updates& operator=(const Updates&) = delete;

  // A check the student asked for: it answers even when there is nothing new.
  void checkNow();
  // The check at launch: it speaks only when there is something new.
  void checkQuietly();
  // Runs after every check with what was read (for tests and the log).
  void setOnChecked(std::function<void(const UpdateReading&)> callback);

  struct State;  // what a check's answer may reach

 private:
  void check(bool quiet);

  std::shared_ptr<State> state_;
};

}  // namespace vellora
