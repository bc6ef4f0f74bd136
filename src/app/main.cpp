// Vellora's entry point. Until the window exists this is a command-line check
// of the model: it reads the user's settings and the command line, shows what
// the application would load, and routes bridge messages given one JSON
// object per line on standard input, printing what reaches the page.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/console_web_host.h"
#include "bridge/boot_script.h"
#include "bridge/message_router.h"
#include "model/app_info.h"
#include "model/app_model.h"
#include "platform/glib_loop.h"
#include "platform/key_file_settings.h"
#include "platform/system_log.h"

namespace {

using namespace vellora;

class ConsoleClipboard final : public Clipboard {
 public:
  void setText(std::string_view text) override { std::cout << "clipboard <- " << text << '\n'; }
};

class ConsolePage final : public PageServices {
 public:
  explicit ConsolePage(AppModel& model) : model_(model) {}
  void revealPage() override { model_.loaded.set(true); }
  void setUnderPageColor(const Rgba&) override {}
  void paper(const nlohmann::json&) override { std::cout << "paper message (no camera yet)\n"; }
  void checkForUpdates() override { std::cout << "no updater in this build\n"; }
  void auth(const nlohmann::json&) override { std::cout << "browser sign-in not available yet\n"; }

 private:
  AppModel& model_;
};

void describe(const AppModel& model) {
  const auto& ws = *model.workspace;
  if (!ws) {
    std::cout << "workspace: none\n";
    return;
  }
  std::cout << "workspace: " << ws->lessons.size() << " lessons, " << ws->papers.size()
            << " papers, front " << (ws->activePaper() ? ws->activePaper()->title : "(none)")
            << "; panel " << (*model.panelOpen ? "open" : "closed") << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  useSystemLog();
  const std::vector<std::string> arguments(argv, argv + argc);
  GLibLoop loop;
  KeyFileSettings settings(KeyFileSettings::userPath());
  ConsoleClipboard clipboard;
  auto model = AppModel::create(
      {settings, loop, clipboard,
       [](AppModel&) { return std::make_unique<ConsoleWebHost>(std::cout); },
       [](const std::vector<Url>&) -> std::shared_ptr<PaperCamera> { return nullptr; }},
      arguments);

  const auto& info = AppInfo::current();
  std::cout << "Vellora " << info.version << " (build " << info.build << ")\n"
            << "server: " << model->server()->text() << '\n'
            << "first page: "
            << model->startOverride().value_or(AppModel::appURL(*model->server())).text() << '\n'
            << "deep links: " << info.linkScheme.value_or("(none)") << "://\n"
            << "boot script: " << bootScript(info).size() << " characters\n";

  if (isatty(STDIN_FILENO) == 1) return 0;
  ConsolePage page(*model);
  MessageRouter router(*model, page, clipboard);
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    router.receiveText(line);
    describe(*model);
  }
  return 0;
}
