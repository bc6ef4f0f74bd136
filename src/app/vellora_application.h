#pragma once
// The application: one instance per user, one main window, one model for the
// whole run, and the deep links that bring sign-in back from the browser.

#include <gtkmm/application.h>

#include <memory>
#include <string>
#include <vector>

#include "app/menu_commands.h"
#include "app/updates.h"
#include "core/signal.h"
#include "core/thread_pool.h"
#include "model/app_model.h"
#include "platform/gdk_clipboard.h"
#include "platform/gio_desktop.h"
#include "platform/glib_loop.h"
#include "platform/key_file_settings.h"
#include "platform/network_watch.h"

namespace vellora {

class DeskCamera;

class ChromeTheme;
class MainWindow;
class WebKitHost;

class VelloraApplication final : public Gtk::Application {
 public:
  static constexpr const char* id = "app.vellora.Vellora";

  static Glib::RefPtr<VelloraApplication> create(std::vector<std::string> arguments);
  ~VelloraApplication() override;

  // A link handed to the application: delivered to the web host when it
  // exists, and otherwise dropped.
  void handleLink(const std::string& text);

  // For tools that drive the window; nothing before the window first shows.
  [[nodiscard]] AppModel* model() const { return model_.get(); }
  [[nodiscard]] MainWindow* mainWindow() const { return window_.get(); }
  // Once the page or the student has opened the paper camera.
  [[nodiscard]] std::shared_ptr<DeskCamera> deskCamera() const { return deskCamera_.lock(); }

 protected:
  void on_startup() override;
  void on_activate() override;
  void on_open(const type_vec_files& files, const Glib::ustring& hint) override;

 private:
  explicit VelloraApplication(std::vector<std::string> arguments);
  void showMainWindow();
  CommandHandlers commandHandlers();
  std::shared_ptr<PaperCamera> makePaperCamera(const std::vector<Url>& fixtures);

  std::vector<std::string> arguments_;
  GLibLoop loop_;
  std::unique_ptr<KeyFileSettings> settings_;
  GdkClipboard clipboard_;
  GioDesktop desktop_;
  NetworkWatch network_;
  std::unique_ptr<Updates> updates_;
  Signal<Url> links_;
  ThreadPool workers_;                    // before the model: work in flight outlives the camera
  std::weak_ptr<DeskCamera> deskCamera_;  // the model's, for the window's paper views
  std::shared_ptr<AppModel> model_;
  WebKitHost* webHost_ = nullptr;  // owned by the model
  std::unique_ptr<ChromeTheme> theme_;
  std::unique_ptr<MenuCommands> commands_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<Gtk::Window> shortcuts_;
};

}  // namespace vellora
