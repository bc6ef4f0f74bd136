/*
 * Writes to the given stream what a web host would do, one line per action: scripts for the page
 * start with "page <-" and loads start with "load".
 */
#include "app/console_web_host.h"

#include <ostream>

#include "bridge/page_scripts.h"

namespace vellora {

void ConsoleWebHost::dispatch(const EventDictionary& event) {
  // An event that yields no script prints nothing.
  if (auto script = dispatchScript(event)) out_ << "page <- " << *script << '\n';
}

void ConsoleWebHost::open(std::string_view path) {
  out_ << "page <- " << navigationScript(path) << '\n';
}

void ConsoleWebHost::load(const Url& url) { out_ << "load " << url.text() << '\n'; }

}  // namespace vellora
