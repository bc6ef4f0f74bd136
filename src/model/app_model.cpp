/*
 * Keeps the main window's observable state and turns chrome and menu actions into events for the
 * page. Snapshots arrive through apply, which refreshes the lists, folds or reopens the panel
 * around a lesson and flushes events that send held while no workspace existed. The web host and
 * paper camera come lazily from the injected factories.
 */
#include "model/app_model.h"

#include "core/animation.h"
#include "model/app_info.h"
#include "model/commands.h"
#include "model/paper_events.h"

namespace vellora {
namespace {

constexpr Animation workspaceSpring = Animation::spring(0.22);
constexpr Animation panelSpring = Animation::spring(0.28);
constexpr Animation foldSpring = Animation::spring(0.32);
constexpr Animation toastInSpring = Animation::spring(0.2);
constexpr Animation toastOutSpring = Animation::spring(0.3);

}  // namespace

AppModel::FrontPaper AppModel::frontPaper(const WorkspaceState& state) {
  const auto* paper = state.activePaper();
  return {state.active, paper ? std::optional<bool>(paper->blank) : std::nullopt};
}

std::string_view storedName(PanelTab tab) {
  return tab == PanelTab::courses ? "courses" : "lessons";
}

std::shared_ptr<AppModel> AppModel::create(AppModelServices services,
                                           std::span<const std::string> arguments) {
  const Settings& settings = services.settings;
  // Any stored tab text other than "courses", including none, selects lessons.
  const PanelTab tab =
      settings.text(setting::panelTab.key) == "courses" ? PanelTab::courses : PanelTab::lessons;
  const bool developer = settings.get(setting::developer);
  std::optional<Url> stored;
  // A stored server counts only in developer mode, and text that does not parse falls back to the
  // production origin below.
  if (developer) {
    if (auto text = settings.text(setting::server.key)) stored = Url::parse(*text);
  }
  Url server = stored.value_or(defaultServer());
  // The constructor is private and desk and showToast call weak_from_this, so the model must be
  // owned by this shared_ptr.
  return std::shared_ptr<AppModel>(new AppModel(
      std::move(services), LaunchOptions::parse(arguments), tab, std::move(server), developer));
}

AppModel::AppModel(AppModelServices services, LaunchOptions launch, PanelTab tab, Url server,
                   bool developer)
    : services_(std::move(services)),
      launch_(std::move(launch)),
      developer_(developer),
      panelTab_(tab),
      server_(std::move(server)) {
  // Subscribed before any view, so views read the derived value fresh.
  auto update = [this](const auto&) { chromeShown_.set(showsChrome()); };
  // Each change to account, workspace or path recomputes chromeShown_, which showsChrome derives
  // from all three.
  derived_.push_back(account.observe(update));
  derived_.push_back(workspace.observe(update));
  derived_.push_back(path.observe(update));
}

AppModel::~AppModel() { toastTask_.cancel(); }

void AppModel::setPanelTab(PanelTab tab) {
  services_.settings.setText(setting::panelTab.key, storedName(tab));
  panelTab_.set(tab);
}

void AppModel::setServer(const Url& url) {
  services_.settings.setText(setting::server.key, url.text());
  server_.set(url);
}

WebHost& AppModel::web() {
  if (!web_) web_ = services_.makeWebHost(*this);
  return *web_;
}

PaperCamera& AppModel::desk() {
  if (!paperCamera_) {
    auto camera = services_.makePaperCamera(launch_.paperFixtures);
    // The callbacks hold only a weak pointer, so they never keep the model alive and do nothing
    // once it is gone.
    std::weak_ptr<AppModel> weak = weak_from_this();
    camera->setOnChange([weak] {
      if (auto model = weak.lock()) model->paperStateChanged();
    });
    camera->setOnPage([weak] {
      if (auto model = weak.lock()) model->paperPageChanged();
    });
    paperCamera_ = std::move(camera);
    paperCameraMade.emit();
  }
  return *paperCamera_;
}

// Camera news goes straight to the page: it does not wait for a workspace.
void AppModel::paperStateChanged() {
  if (!paperCamera_) return;
  web().dispatch(paperEvent::state(paperCamera_->report()));
  paperChanged.emit();
}

void AppModel::paperPageChanged() {
  if (!paperCamera_) return;
  web().dispatch(paperEvent::page(paperCamera_->pageFlags()));
  pageChanged.emit();
}

bool AppModel::showsChrome() const {
  return account->has_value() && (workspace->has_value() || path->starts_with("/settings"));
}

void AppModel::apply(const WorkspaceState& state) {
  std::optional<FrontPaper> old;
  // The front paper is captured before the snapshot is replaced; with no earlier workspace there
  // is nothing to compare and the panel is left alone.
  if (workspace->has_value()) old = frontPaper(**workspace);
  withAnimation(workspaceSpring, [&] {
    workspace.set(state);
    lessons.set(state.lessons);
    courses.set(state.courses.value_or(std::vector<WorkspaceState::Course>{}));
    usage.set(state.usage);
    account.set(state.user);
  });
  if (old) foldPanel(*old, frontPaper(state));
  // Held events are dispatched after workspace is set, so later sends go straight through instead
  // of queueing.
  flushPending();
}

// Closes the panel when a lesson starts in the front paper and reopens it when
// that lesson ends, unless the student took charge of the panel in between.
void AppModel::foldPanel(const FrontPaper& before, const FrontPaper& now) {
  // Compares only when the front paper is the same one and both snapshots have it.
  if (before.active != now.active || !before.blank || !now.blank) return;
  // Non-blank to blank: the lesson ended, so the panel reopens only if this code folded it.
  if (!*before.blank && *now.blank) {
    if (*panelFoldedForLesson) {
      panelFoldedForLesson.set(false);
      withAnimation(foldSpring, [&] { panelOpen.set(true); });
    }
  } else if (*before.blank && !*now.blank) {
    if (*panelOpen) {
      panelFoldedForLesson.set(true);
      withAnimation(foldSpring, [&] { panelOpen.set(false); });
    }
  }
}

void AppModel::flushPending() {
  if (pending->empty()) return;
  // The list is copied and cleared before dispatching, so each held event is sent once.
  const auto held = *pending;
  pending.set({});
  for (const auto& event : held) web().dispatch(event);
}

void AppModel::send(const EventDictionary& event) {
  if (workspace->has_value()) {
    web().dispatch(event);
  } else {
    // Without a workspace the event waits in pending, and the page is sent to "/app" unless
    // already there, so apply can flush it.
    auto held = *pending;
    held.push_back(event);
    pending.set(std::move(held));
    if (!path->starts_with("/app")) web().open("/app");
  }
  web().focusPage();
}

void AppModel::leftWorkspace() {
  withAnimation(workspaceSpring, [&] { workspace.set(std::nullopt); });
  if (paperCamera_) paperCamera_->setOpen(false, false);
}

void AppModel::pathChanged(const std::string& newPath) {
  path.set(newPath);
  if (newPath == "/" && account->has_value()) web().open("/app");
  // Reaching the sign-in page drops every account-derived value in one animation.
  if (newPath.starts_with("/signin")) {
    withAnimation(workspaceSpring, [&] {
      account.set(std::nullopt);
      lessons.set({});
      courses.set({});
      usage.set(std::nullopt);
      workspace.set(std::nullopt);
    });
  }
}

void AppModel::showPanel(PanelTab tab) {
  // Opening or closing by hand ends the lesson fold, so the panel stays as the student left it.
  panelFoldedForLesson.set(false);
  withAnimation(panelSpring, [&] {
    // The tab already showing in an open panel closes it; otherwise the tab is switched, saved and
    // opened.
    if (*panelOpen && *panelTab_ == tab) {
      panelOpen.set(false);
    } else {
      setPanelTab(tab);
      panelOpen.set(true);
    }
  });
}

void AppModel::focusSearch() {
  panelFoldedForLesson.set(false);
  withAnimation(panelSpring, [&] {
    setPanelTab(PanelTab::lessons);
    panelOpen.set(true);
  });
  // Bumped on every call, so each request is a new value even when the panel already showed
  // lessons.
  searchRequest.set(*searchRequest + 1);
}

void AppModel::showToast(const std::string& text) {
  // A new toast replaces the old one and restarts the full toastDuration.
  toastTask_.cancel();
  withAnimation(toastInSpring, [&] { toast.set(text); });
  std::weak_ptr<AppModel> weak = weak_from_this();
  toastTask_ = services_.loop.after(toastDuration, [weak] {
    if (auto model = weak.lock()) {
      withAnimation(toastOutSpring, [&] { model->toast.set(std::nullopt); });
    }
  });
}

void AppModel::inviteFriend() {
  services_.clipboard.setText(defaultServer().text());
  showToast("Invite link copied");
}

void AppModel::openLesson(std::string_view id, bool newPaper) {
  send(command::openLesson(id, newPaper));
}

void AppModel::openCourse(std::string_view id, bool newPaper) {
  send(command::openCourse(id, newPaper));
}

void AppModel::moveLesson(std::string_view id, std::string_view course) {
  send(command::moveLesson(id, course));
}

void AppModel::selectPaper(std::int64_t index) {
  if (!workspace->has_value()) return;
  const auto& papers = (*workspace)->papers;
  if (index < 0 || index >= static_cast<std::int64_t>(papers.size())) return;
  send(command::activatePaper(papers[static_cast<std::size_t>(index)].id));
}

void AppModel::cyclePaper(int step) {
  if (!workspace->has_value()) return;
  const auto& state = **workspace;
  const auto index = state.activeIndex();
  if (!index) return;
  const auto n = static_cast<std::int64_t>(state.papers.size());
  // Wraps both ways: with 3 papers, index 0 and step -1 give (-1 % 3 + 3) % 3 = 2, the last paper.
  const auto target = ((static_cast<std::int64_t>(*index) + step) % n + n) % n;
  send(command::activatePaper(state.papers[static_cast<std::size_t>(target)].id));
}

bool AppModel::closeFrontPaper() {
  if (!workspace->has_value()) return false;
  const auto& state = **workspace;
  const auto* front = state.activePaper();
  if (front == nullptr) return false;
  // A lone blank paper is not closed, so the caller closes the window.
  if (front->blank && state.papers.size() < 2) return false;
  send(command::closePaper(front->id));
  return true;
}

void AppModel::useServer(const Url& url) {
  setServer(url);
  withoutAnimation([&] {
    loaded.set(false);
    workspace.set(std::nullopt);
  });
  web().load(appURL(*server_));
}

Url AppModel::appURL(const Url& server) {
  Url url = server.appendingPathComponent("app");
  const auto& host = server.host();
  // Local servers get a bare "guest" query item added after the app path.
  if (host == "localhost" || host == "127.0.0.1") url = url.appendingQueryItem("guest");
  return url;
}

}  // namespace vellora
