// Pictures of the main window in named states, for people to look at:
//   vellora-screenshots --origin http://localhost:PORT --out DIR --scheme light|dark
//                       [--paper-fixture PICTURE] [--variant rtl|high-contrast]
// Runs the real application against the given service, drives it from state
// to state, and writes DIR/STATE-SCHEME.png for each. A variant (a
// right-to-left language, a desktop asking for high contrast) shows the
// window's states up to the account menu, as DIR/VARIANT-STATE-SCHEME.png. Meant for a throwaway
// X display (scripts/screenshots runs it under Xvfb with fresh user folders).

#include <adwaita.h>
#include <glibmm/main.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/vellora_application.h"
#include "model/commands.h"
#include "paper_steps.h"
#include "rendered_capture.h"
#include "step.h"
#include "views/panels/lesson_row.h"
#include "views/shell/main_window.h"
#include "x11_capture.h"

namespace {

using namespace vellora;
using SteadyClock = std::chrono::steady_clock;

// Neither shorthand checks for null; main runs an action only once the main window exists, and the
// first step waits for the model.
AppModel& model(VelloraApplication& app) { return *app.model(); }
SidePanels& panels(VelloraApplication& app) { return app.mainWindow()->sidePanels(); }

using screenshots::Step;

struct Options {
  std::string origin;
  std::filesystem::path out;
  std::string scheme = "light";
  std::string paperFixture;  // a desk picture: the paper camera's states too
  std::string variant;       // "rtl", "high-contrast" or none
};

// Builds the ordered plan. Each Step has a picture name (empty for a step that only acts), a
// readiness test and an action. main waits for the test, runs the action, waits 1.5 s and then
// captures, so each state builds on the state the earlier steps left, and reordering steps changes
// what later pictures show.
std::vector<Step> steps(const Options& options) {
  // Most steps are ready at once; only the first step waits for the loaded workspace, and
  // "signed-out" waits for the sign-in page.
  auto always = [](VelloraApplication&) { return true; };
  // Ready once a model exists, it holds a workspace, and the page reports that it has loaded.
  auto workspace = [](VelloraApplication& app) {
    return app.model() && app.model()->workspace->has_value() && *app.model()->loaded;
  };
  // The first step takes no picture, so the loaded page gets one settling period before
  // "workspace" is captured.
  std::vector<Step> plan{
      {"", workspace, [](VelloraApplication&) {}},  // the page settles
      {"workspace", always, [](VelloraApplication&) {}},
      {"", always,
       [](VelloraApplication& app) {
         model(app).focusSearch();
         panels(app).lessons().searchEntry().set_text("equ");
       }},
      // As typed: the caret after the text, which the focus had selected.
      {"lessons-search", always,
       [](VelloraApplication& app) { panels(app).lessons().searchEntry().set_position(-1); }},
      {"courses-panel", always,
       [](VelloraApplication& app) {
         // Clears the search so that later states show the full lesson list.
         model(app).search.set("");
         model(app).showPanel(PanelTab::courses);
       }},
      {"", always,
       [](VelloraApplication& app) {
         panels(app).courses().startNaming();
         panels(app).courses().nameEntry().set_text("Calculus");
       }},
      {"course-naming", always,
       [](VelloraApplication& app) { panels(app).courses().nameEntry().set_position(-1); }},
      {"panel-closed", always,
       [](VelloraApplication& app) {
         panels(app).courses().nameEntry().set_text("");
         model(app).showPanel(PanelTab::courses);  // the open panel's button closes it
       }},
      {"", always, [](VelloraApplication& app) { model(app).showPanel(PanelTab::lessons); }},
      {"lesson-context-menu", always,
       [](VelloraApplication& app) {
         // When there is no lesson there is no row, and the picture shows the panel without a
         // menu.
         if (auto* row = panels(app).lessons().firstRow()) {
           row->showMenu(120, 20);
           if (!screenshots::onX11(*app.mainWindow())) {
             // The menu is made by its first showing, which a compositor
             // without input refuses: shown again without a grab.
             row->menu()->popdown();
             screenshots::keepPopoversWithoutGrabs(*app.mainWindow());
             row->showMenu(120, 20);
           }
         }
       }},
      {"two-papers-live", always,
       [](VelloraApplication& app) {
         // Closes the menu that the previous step opened, if there was a row with a menu.
         if (auto* row = panels(app).lessons().firstRow(); row && row->menu()) {
           row->menu()->popdown();
         }
         model(app).send(command::lesson(command::LessonAction::live));
       }},
      {"toast", always,
       [](VelloraApplication& app) {
         model(app).send(command::lesson(command::LessonAction::live));
         model(app).showToast("Saved board.png to Downloads");
       }},
      {"primary-menu", always,
       [](VelloraApplication& app) { app.mainWindow()->titleBar().popUpMainMenu(); }},
      {"full-screen", always,
       [](VelloraApplication& app) {
         app.mainWindow()->titleBar().mainMenuButton().popdown();
         // Xvfb has no window manager to grant full screen; the chrome is
         // shown as it is in full screen.
         model(app).fullScreen.set(true);
       }},
      {"account-menu", always,
       [](VelloraApplication& app) {
         model(app).fullScreen.set(false);
         model(app).accountMenuOpen.set(true);
       }},
      {"account-usage", always,
       [](VelloraApplication& app) { app.mainWindow()->accountMenu().activate(1); }},
      {"account-help", always,
       [](VelloraApplication& app) {
         app.mainWindow()->accountMenu().escape();
         app.mainWindow()->accountMenu().activate(2);
       }},
      {"usage-used-up", always,
       [](VelloraApplication& app) {
         model(app).accountMenuOpen.set(false);
         model(app).usage.set(WorkspaceState::Usage{5, 5, 0});
       }},
  };
  // With a variant, the plan is cut right after "account-menu" and returned, so the paper,
  // loading, error and signed-out states are never reached.
  if (!options.variant.empty()) {
    // The chrome's main states are enough to judge a variant by.
    const auto last = std::find_if(plan.begin(), plan.end(),
                                   [](const Step& s) { return s.picture == "account-menu"; });
    // If no step has that picture, the whole plan is kept.
    if (last != plan.end()) plan.erase(last + 1, plan.end());
    return plan;
  }
  // The paper camera's steps go between the chrome states and the loading states, and only when a
  // fixture picture was given.
  if (!options.paperFixture.empty()) {
    auto paper = screenshots::paperSteps();
    plan.insert(plan.end(), paper.begin(), paper.end());
  }
  plan.insert(
      plan.end(),
      {
          {"loading", always, [](VelloraApplication& app) { model(app).loaded.set(false); }},
          {"error-page", always,
           [](VelloraApplication& app) {
             model(app).loaded.set(true);
             model(app).loadError.set("Could not connect to vellora.app: Connection refused");
           }},
          {"", always,
           [options](VelloraApplication& app) {
             model(app).loadError.set(std::nullopt);
             model(app).web().load(*Url::parse(options.origin + "/signin"));
           }},
          {"signed-out",
           [](VelloraApplication& app) {
             return *app.model()->path == "/signin" && !app.model()->account->has_value() &&
                    *app.model()->loaded;
           },
           [](VelloraApplication&) {}},
      });
  return plan;
}

// Flags come in name and value pairs; an unknown name fails the whole parse, and a repeated flag
// keeps its last value.
std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--origin")
      options.origin = value;
    else if (name == "--out")
      options.out = value;
    else if (name == "--scheme")
      options.scheme = value;
    else if (name == "--paper-fixture")
      options.paperFixture = value;
    else if (name == "--variant")
      options.variant = value;
    else
      return std::nullopt;
  }
  // --origin and --out are required, the scheme must be light or dark, and a variant, when given,
  // must be rtl or high-contrast.
  if (options.origin.empty() || options.out.empty() ||
      (options.scheme != "light" && options.scheme != "dark") ||
      (!options.variant.empty() && options.variant != "rtl" &&
       options.variant != "high-contrast")) {
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::cerr << "usage: vellora-screenshots --origin URL --out DIR [--scheme light|dark] "
                 "[--paper-fixture PICTURE] [--variant rtl|high-contrast]\n";
    return 2;
  }
  // This is set before the application is created, so the application, in this same process, reads
  // the same in-memory store, and the real desktop settings are left alone.
  if (options->variant == "high-contrast") {
    // As the desktop says it: its accessibility setting, here in memory.
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    GSettings* a11y = g_settings_new("org.gnome.desktop.a11y.interface");
    g_settings_set_boolean(a11y, "high-contrast", TRUE);
    g_object_unref(a11y);
  }
  std::filesystem::create_directories(options->out);
  std::vector<std::string> arguments{"vellora", "--url", options->origin + "/app"};
  if (!options->paperFixture.empty()) {
    arguments.insert(arguments.end(), {"--paper-fixture", options->paperFixture});
  }
  auto app = VelloraApplication::create(arguments);
  // NON_UNIQUE keeps the run from handing off to an instance that is already running.
  app->set_flags(app->get_flags() | Gio::Application::Flags::NON_UNIQUE);

  const auto plan = steps(*options);
  std::size_t next = 0;
  // time_point::max() means the current step's action has not run yet; any other value is the time
  // from which its picture may be taken.
  auto settledAt = SteadyClock::time_point::max();
  int failures = 0;
  // One 90-second deadline covers the whole run, not each step, so a step whose readiness never
  // comes ends the run as a failure.
  const auto deadline = SteadyClock::now() + std::chrono::seconds(90);
  // Set in startup, after the libraries are initialised and before the application is activated.
  app->signal_startup().connect([&] {
    if (options->variant == "rtl") Gtk::Widget::set_default_direction(Gtk::TextDirection::RTL);
    adw_style_manager_set_color_scheme(
        adw_style_manager_get_default(),
        options->scheme == "dark" ? ADW_COLOR_SCHEME_FORCE_DARK : ADW_COLOR_SCHEME_FORCE_LIGHT);
  });
  // A 100 ms poll drives the plan: wait until the step is ready, act once, wait for it to settle,
  // capture, and move on. Returning true keeps polling, and false ends the timer once the
  // application is told to quit.
  Glib::signal_timeout().connect(
      [&] {
        // The timeout counts as a failure, so the exit status is 1 even when run returns 0.
        if (SteadyClock::now() > deadline) {
          std::cerr << "screenshots: gave up waiting at step " << next << "\n";
          app->quit();
          failures += 1;
          return false;
        }
        if (next == plan.size()) {
          app->quit();
          return false;
        }
        const Step& step = plan[next];
        if (settledAt == SteadyClock::time_point::max()) {
          // Keeps polling until the window exists and the step is ready; because settledAt changes
          // right after, the action runs once per step.
          if (!app->mainWindow() || !step.ready(*app)) return true;
          if (!screenshots::onX11(*app->mainWindow()))
            screenshots::keepPopoversWithoutGrabs(*app->mainWindow());
          step.act(*app);
          // The 1.5 s gives animations and page work time to finish before the capture.
          settledAt = SteadyClock::now() + std::chrono::milliseconds(1500);
          return true;
        }
        if (SteadyClock::now() < settledAt) return true;
        if (!step.picture.empty()) {
          // For example, variant "rtl", picture "workspace" and scheme "dark" give
          // rtl-workspace-dark.png.
          const auto prefix = options->variant.empty() ? "" : options->variant + "-";
          const auto file = options->out / (prefix + step.picture + "-" + options->scheme + ".png");
          // An X screen can be read back, a Wayland one only drawn again.
          auto& window = *app->mainWindow();
          const auto error = screenshots::onX11(window) ? screenshots::captureWindow(window, file)
                                                        : screenshots::renderWindow(window, file);
          // A failed capture is reported and counted, but the run goes on to the next state.
          if (!error.empty()) {
            std::cerr << "screenshots: " << file.string() << ": " << error << "\n";
            failures += 1;
          } else {
            // Each file written is printed on stdout, one per line.
            std::cout << file.string() << "\n";
          }
        }
        settledAt = SteadyClock::time_point::max();
        next += 1;
        return true;
      },
      100);
  // run sees only the program name, so the application's options are the ones passed to create,
  // not this tool's flags.
  const int status = app->run(1, argv);
  // A non-zero status from the application wins; otherwise any timeout or failed capture makes the
  // exit status 1.
  return status != 0 ? status : (failures > 0 ? 1 : 0);
}
