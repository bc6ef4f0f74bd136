/*
 * Classifies the arguments before any window opens and supplies the version and help texts printed
 * for them. read walks the arguments once, so the first help flag or bad option decides the
 * result.
 */
#include "model/command_line.h"

#include <array>
#include <string_view>

namespace vellora::commandLine {
namespace {

// The options that take a value, in both "--url X" and "--url=X" forms.
constexpr std::array<std::string_view, 2> valued{"--url", "--paper-fixture"};

}  // namespace

Request read(std::span<const std::string> arguments) {
  Request request;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Help returns at once, but only if no earlier argument already failed.
    if (argument == "--help" || argument == "-h") return {Request::Action::help, ""};
    if (argument == "--version") {
      // Version is only noted, so a later help flag or bad option still takes precedence.
      request.action = Request::Action::version;
      continue;
    }
    if (argument == "--") break;               // the rest are links
    // Links are not checked here; after "--" even arguments starting with "-" pass unread.
    if (!argument.starts_with("-")) continue;  // a link handed over by the desktop
    bool known = false;
    for (const auto option : valued) {
      if (argument == option) {
        if (i + 1 == arguments.size()) {
          return {Request::Action::usageError, std::string(option) + " needs a value"};
        }
        // The separate value is skipped, so "--url --help" takes "--help" as the address.
        ++i;
        known = true;
      } else if (argument.starts_with(std::string(option) + "=")) {
        known = true;
      }
    }
    // A lone "-" or any unlisted flag ends with an error naming it.
    if (!known) return {Request::Action::usageError, "unknown option " + std::string(argument)};
  }
  return request;
}

std::string versionText(const AppInfo& info) {
  return "Vellora " + info.version + " (build " + std::to_string(info.build) + ")";
}

std::string helpText() {
  return R"(Usage: vellora [OPTION...] [LINK]

Vellora: lessons with your tutor, and your paper through the desk camera.

Options:
  --url ADDRESS                start at ADDRESS instead of the Vellora service
  --paper-fixture A.png,B.png  show these pictures instead of a camera
  --version                    print the version and exit
  -h, --help                   print this help and exit

Environment:
  VELLORA_VIRTUAL_CAMERA="NAME=PIPELINE"
                               offer a GStreamer pipeline as a camera named NAME,
                               for example "Desk View (test)=videotestsrc is-live=true"

Settings, in $XDG_CONFIG_HOME/vellora/settings.ini (~/.config/vellora/settings.ini),
group [settings]:
  server=ADDRESS               the service to use instead of the production one
  developer=true               show the Develop menu

Logs go to the system journal: journalctl -t vellora
)";
}

}  // namespace vellora::commandLine
