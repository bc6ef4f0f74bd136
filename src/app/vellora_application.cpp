/*
 * Runs the GTK application. Startup sets up libadwaita, the icons, accelerators, settings and the
 * updater; activation and opened files both lead to showMainWindow. The model, theme and menu
 * commands are made on the first showing and kept for the run, while the main window is rebuilt
 * whenever it was closed and the application is activated again. The model creates the web host
 * through a factory lambda, which records a raw pointer to it for the window and the menu
 * handlers. Opened URIs are kept only if they use the app's own link scheme, and are emitted on
 * links_, which the web host receives.
 */
#include "app/vellora_application.h"

#include <adwaita.h>
#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtkmm/icontheme.h>

#include <filesystem>

#include "analysis/standard_analyzer.h"
#include "app/about_window.h"
#include "app/shortcuts_window.h"
#include "bridge/desk_paper_camera.h"
#include "bridge/sign_in.h"
#include "model/app_info.h"
#include "platform/gst_camera_service.h"
#include "platform/local_calendar.h"
#include "views/icon_resources.h"
#include "views/shell/main_window.h"
#include "web/webkit_host.h"

namespace vellora {
namespace {

std::string executablePath() {
  std::error_code error;
  // The error_code overload does not throw; on failure it yields an empty path, so the build-tree
  // prefix tests simply fail.
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::filesystem::path userDir(const std::string& base) {
  // For example, base /home/u/.local/share gives /home/u/.local/share/vellora/web.
  return std::filesystem::path(base) / "vellora" / "web";
}

}  // namespace

Glib::RefPtr<VelloraApplication> VelloraApplication::create(std::vector<std::string> arguments) {
  // The constructor is private, so instances come only from here, with the RefPtr owning the new
  // object.
  return Glib::make_refptr_for_instance(new VelloraApplication(std::move(arguments)));
}

VelloraApplication::VelloraApplication(std::vector<std::string> arguments)
    : Gtk::Application(id, Gio::Application::Flags::HANDLES_OPEN),
      arguments_(std::move(arguments)) {
  // Declared so that GLib accepts them; the model reads the command line itself.
  add_main_option_entry(OptionType::STRING, "url", '\0', "Start at this address", "ADDRESS");
  add_main_option_entry(OptionType::STRING, "paper-fixture", '\0',
                        "Show these pictures instead of a camera", "A.png,B.png");
}

VelloraApplication::~VelloraApplication() = default;

void VelloraApplication::on_startup() {
  // The base startup runs first so that GTK is initialised before adw_init.
  Gtk::Application::on_startup();
  adw_init();
  installIcons();
  // Run from the build tree, the application icon is the one just drawn there.
  const std::string buildTree = VELLORA_BUILD_TREE;
  if (executablePath().rfind(buildTree + "/", 0) == 0) {
    Gtk::IconTheme::get_for_display(Gdk::Display::get_default())
        ->add_search_path(buildTree + "/data/icons");
  }
  Gtk::Window::set_default_icon_name(id);
  Glib::set_application_name("Vellora");
  MenuCommands::installAccelerators(*this);
  settings_ = std::make_unique<KeyFileSettings>(KeyFileSettings::userPath());
  updates_ = Updates::forExecutable(executablePath(), desktop_);
  // Only a copy outside the build tree has an updater, and it checks once at launch, quietly.
  if (updates_) updates_->checkQuietly();
}

void VelloraApplication::on_activate() { showMainWindow(); }

void VelloraApplication::on_open(const type_vec_files& files, const Glib::ustring&) {
  // Each file is tried as a link; the window is shown even when every link was dropped.
  for (const auto& file : files) handleLink(file->get_uri());
  showMainWindow();
}

void VelloraApplication::handleLink(const std::string& text) {
  auto link = Url::parse(text);
  if (!link || !isOwnLink(*link, AppInfo::current().linkScheme)) return;
  links_.emit(*link);
}

void VelloraApplication::showMainWindow() {
  // The model is made only on the first showing; later showings reuse it, even after the window
  // has been closed.
  if (!model_) {
    WebHostServices web{
        desktop_,
        clipboard_,
        loop_,
        loop_,
        links_,
        updates_ ? std::function<void()>([this] { updates_->checkNow(); }) : nullptr,
        userDir(Glib::get_user_data_dir()),
        userDir(Glib::get_user_cache_dir()),
        std::nullopt,
        nullptr,
        &network_.back()};
    model_ = AppModel::create(
        {*settings_, loop_, clipboard_,
         [this, web](AppModel& model) {
           auto host = std::make_unique<WebKitHost>(model, web);
           // The model owns the host; webHost_ only borrows it, and the menu handlers and the
           // window container below dereference it.
           webHost_ = host.get();
           return host;
         },
         [this](const std::vector<Url>& fixtures) { return makePaperCamera(fixtures); }},
        arguments_);
    model_->web();
    theme_ = std::make_unique<ChromeTheme>(*model_);
    commands_ =
        std::make_unique<MenuCommands>(*this, *model_, commandHandlers(), updates_ != nullptr);
    set_menubar(commands_->menu());
  }
  if (!window_) {
    ShellServices shell{
        desktop_,
        [this] {
          // Wall-clock time as milliseconds since the epoch, as a double.
          return std::chrono::duration<double, std::milli>(loop_.wallNow().time_since_epoch())
              .count();
        },
        [](double now) { return localCalendar::startOfDay(now); },
        {loop_, workers_, *settings_},
        [this] { return deskCamera_.lock(); }};
    window_ = std::make_unique<MainWindow>(*model_, *theme_, webHost_->container(), shell,
                                           WindowStateFile(WindowStateFile::userPath()));
    window_->set_show_menubar(
        false);  // the main menu holds the commands, where the desktop shows no bar
    window_->titleBar().setMainMenu(commands_->mainMenu());
    add_window(*window_);
    // A closed window is gone; activating the application again makes a new one.
    window_->signal_hide().connect([this] {
      // The reset is deferred to idle so the window is not destroyed inside its own hide handler.
      // The visibility test skips the reset if the window was shown again in the meantime.
      Glib::signal_idle().connect_once([this] {
        if (window_ && !window_->get_visible()) window_.reset();
      });
    });
  }
  window_->present();
}

CommandHandlers VelloraApplication::commandHandlers() {
  return {
      .reload = [this] { webHost_->reload(); },
      .back = [this] { webHost_->goBack(); },
      .forward = [this] { webHost_->goForward(); },
      .toggleFullScreen =
          [this] {
            if (!window_) return;
            window_->is_fullscreen() ? window_->unfullscreen() : window_->fullscreen();
          },
      .checkForUpdates =
          [this] {
            if (updates_) updates_->checkNow();
          },
      .showShortcuts =
          [this] {
            // The shortcuts window is made once; since closing it only hides it, the same object
            // is presented each time.
            if (!shortcuts_) shortcuts_ = makeShortcutsWindow();
            // When a main window exists, the shortcuts window is kept over it.
            if (window_) shortcuts_->set_transient_for(*window_);
            shortcuts_->present();
          },
      .showAbout = [this] { showAboutWindow(window_.get()); },
      .quit = [this] { quit(); },
      .popUpMainMenu =
          [this] {
            if (window_) window_->titleBar().popUpMainMenu();
          },
      .closeWindow =
          [this] {
            if (window_) window_->close();
          },
  };
}

std::shared_ptr<PaperCamera> VelloraApplication::makePaperCamera(const std::vector<Url>& fixtures) {
  std::vector<std::filesystem::path> pictures;
  for (const auto& url : fixtures) {
    // Only fixture URLs that resolve to a local file path are kept; others are skipped.
    if (auto path = url.filePath()) pictures.push_back(*path);
  }
  auto camera = DeskCamera::create({loop_, loop_, *settings_, workers_,
                                    std::make_shared<GstCameraService>(), standardAnalyzer()},
                                   std::move(pictures));
  // Only a weak reference is kept here, while the returned DeskPaperCamera holds the strong one;
  // deskCamera() is empty once it is gone.
  deskCamera_ = camera;
  return std::make_shared<DeskPaperCamera>(std::move(camera), loop_);
}

}  // namespace vellora
