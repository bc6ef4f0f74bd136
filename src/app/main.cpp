// Vellora's entry point. The version, the help and usage errors are answered
// before anything else starts, so they work without a display.

#include <cstdio>
#include <string>
#include <vector>

#include "app/vellora_application.h"
#include "model/command_line.h"
#include "platform/system_log.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  using Action = vellora::commandLine::Request::Action;
  const auto request = vellora::commandLine::read(arguments);
  switch (request.action) {
    case Action::version:
      std::printf("%s\n", vellora::commandLine::versionText(vellora::AppInfo::current()).c_str());
      return 0;
    case Action::help:
      std::printf("%s", vellora::commandLine::helpText().c_str());
      return 0;
    case Action::usageError:
      std::fprintf(stderr, "vellora: %s\nTry \"vellora --help\".\n", request.error.c_str());
      return 2;
    case Action::run:
      break;
  }
  vellora::useSystemLog();
  auto app = vellora::VelloraApplication::create(arguments);
  return app->run(argc, argv);
}
