#pragma once
// Sends log lines to the system log (the journal picks them up), and to
// stderr as well when stderr is a terminal.

namespace vellora {

void useSystemLog();

}  // namespace vellora
