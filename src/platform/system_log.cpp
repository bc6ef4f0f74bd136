/*
 * Routes every log line to syslog, and also to stderr when stderr was a terminal at setup.
 */
#include "platform/system_log.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/log.h"

namespace vellora {

void useSystemLog() {
  openlog("vellora", LOG_PID, LOG_USER);
  const bool terminal = isatty(STDERR_FILENO) == 1;
  log::setSink([terminal](std::string_view line) {
    const std::string text(line);
    // Passed through %s so percent signs in a line are not read as format directives.
    syslog(LOG_NOTICE, "%s", text.c_str());
    if (terminal) std::fprintf(stderr, "%s\n", text.c_str());
  });
}

}  // namespace vellora
