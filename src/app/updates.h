#pragma once
// Software updates. An installed copy checks a small JSON feed over HTTPS
// ({"version": "1.2.0", "url": "https://…"}) at launch and when asked; a copy
// running from its build tree has no updater at all.

#include <memory>
#include <string>

#include "core/desktop.h"

namespace vellora {

class Updates {
 public:
  // No controller when `executable` lies inside the build tree.
  static std::unique_ptr<Updates> forExecutable(const std::string& executable, Desktop& desktop);
  ~Updates();

  // A check the user asked for: it answers even when there is nothing new.
  void checkNow();
  // The check at launch: it speaks only when there is something new.
  void checkQuietly();

  // Whether `available` is a later version than `running` ("1.10.0" > "1.9.2").
  static bool isNewer(const std::string& available, const std::string& running);

 private:
  explicit Updates(Desktop& desktop);
  void check(bool quiet);

  Desktop& desktop_;
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace vellora
