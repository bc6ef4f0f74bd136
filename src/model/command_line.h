#pragma once
// What the command line asks of the program before any window opens: to
// run, to print its version or its help, or nothing it understands (a usage
// error, exit code 2). None of these needs a display.

#include <span>
#include <string>

#include "model/app_info.h"

namespace vellora::commandLine {

struct Request {
  enum class Action { run, version, help, usageError };
  Action action = Action::run;
  std::string error;  // with `usageError`
};

// `arguments` begins with the program path.
Request read(std::span<const std::string> arguments);

// "Vellora 0.1.0 (build 1)"
std::string versionText(const AppInfo& info);
std::string helpText();

}  // namespace vellora::commandLine
