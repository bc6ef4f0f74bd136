#pragma once
// The one observable model behind the main window: the last workspace
// snapshot and the lists taken from it, panels, search, toast, the chosen
// server, and the web host and paper camera it creates on demand. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clipboard.h"
#include "core/loop.h"
#include "core/observed.h"
#include "core/settings.h"
#include "core/url.h"
#include "model/event.h"
#include "model/launch_options.h"
#include "model/paper_camera.h"
#include "model/web_host.h"
#include "model/workspace_state.h"

namespace vellora {

enum class PanelTab { courses, lessons };
enum class ColorScheme { light, dark };

class AppModel;

struct AppModelServices {
  Settings& settings;
  Loop& loop;
  Clipboard& clipboard;
  std::function<std::unique_ptr<WebHost>(AppModel&)> makeWebHost;
  std::function<std::shared_ptr<PaperCamera>(const std::vector<Url>& fixtures)> makePaperCamera;
};

class AppModel : public std::enable_shared_from_this<AppModel> {
 public:
  static constexpr Seconds toastDuration{2.2};

  // `arguments` is the whole command line, the program path first.
  static std::shared_ptr<AppModel> create(AppModelServices services,
                                          std::span<const std::string> arguments);
  AppModel(const AppModel&) = delete;
  AppModel& operator=(const AppModel&) = delete;
  ~AppModel();

  Observed<std::optional<WorkspaceState>> workspace;
  Observed<std::vector<WorkspaceState::Lesson>> lessons;
  Observed<std::vector<WorkspaceState::Course>> courses;
  Observed<std::optional<WorkspaceState::Account>> account;
  Observed<std::optional<WorkspaceState::Usage>> usage;
  Observed<std::string> path{"/"};
  Observed<std::optional<ColorScheme>> scheme;
  Observed<bool> loaded{false};
  Observed<std::optional<std::string>> loadError;
  Observed<bool> canGoBack{false};
  Observed<bool> canGoForward{false};
  Observed<bool> fullScreen{false};
  Observed<bool> panelOpen{true};
  Observed<bool> accountMenuOpen{false};
  Observed<bool> panelFoldedForLesson{false};
  Observed<std::string> search;
  Observed<std::int64_t> searchRequest{0};
  Observed<std::optional<std::string>> toast;
  Observed<std::vector<EventDictionary>> pending;

  // Stored in the settings on every assignment.
  [[nodiscard]] const Observed<PanelTab>& panelTab() const { return panelTab_; }
  void setPanelTab(PanelTab tab);
  [[nodiscard]] const Observed<Url>& server() const { return server_; }
  void setServer(const Url& url);

  [[nodiscard]] const std::optional<Url>& startOverride() const { return launch_.startOverride; }
  [[nodiscard]] const std::vector<Url>& paperFixtures() const { return launch_.paperFixtures; }
  [[nodiscard]] bool developer() const { return developer_; }

  // The web host, created (and its first load started) on first use.
  WebHost& web();
  [[nodiscard]] bool hasWeb() const { return web_ != nullptr; }
  // The paper camera, created on first use.
  PaperCamera& desk();
  [[nodiscard]] PaperCamera* paperCamera() const { return paperCamera_.get(); }
  // Fires once the paper camera has been made.
  Signal<> paperCameraMade;
  // Fire after the camera's state or its page flags went to the page.
  Signal<> paperChanged;
  Signal<> pageChanged;

  [[nodiscard]] bool showsChrome() const;
  // The same, as a field that notifies when it changes.
  [[nodiscard]] const Observed<bool>& chromeShown() const { return chromeShown_; }

  void apply(const WorkspaceState& state);
  void send(const EventDictionary& event);
  void leftWorkspace();
  void pathChanged(const std::string& newPath);
  void showPanel(PanelTab tab);
  void focusSearch();
  void showToast(const std::string& text);
  void inviteFriend();
  void openLesson(std::string_view id, bool newPaper);
  void openCourse(std::string_view id, bool newPaper);
  void moveLesson(std::string_view id, std::string_view course);
  void selectPaper(std::int64_t index);
  void cyclePaper(int step);
  // False when there is no paper to close; the caller closes the window instead.
  bool closeFrontPaper();
  void useServer(const Url& url);

  [[nodiscard]] static Url appURL(const Url& server);

 private:
  AppModel(AppModelServices services, LaunchOptions launch, PanelTab tab, Url server,
           bool developer);
  // What panel folding compares between two snapshots: the front paper's id,
  // and whether that paper exists and is blank.
  struct FrontPaper {
    std::string active;
    std::optional<bool> blank;
  };
  static FrontPaper frontPaper(const WorkspaceState& state);
  void foldPanel(const FrontPaper& before, const FrontPaper& now);
  void flushPending();
  void paperStateChanged();
  void paperPageChanged();

  AppModelServices services_;
  LaunchOptions launch_;
  bool developer_;
  Observed<PanelTab> panelTab_;
  Observed<Url> server_;
  Observed<bool> chromeShown_{false};
  std::vector<Subscription> derived_;
  Timer toastTask_;
  std::unique_ptr<WebHost> web_;
  std::shared_ptr<PaperCamera> paperCamera_;
};

std::string_view storedName(PanelTab tab);

}  // namespace vellora
