#pragma once
// The paper tabs of the title bar, one per open paper in the workspace's
// order, then "New paper" when the workspace allows another. Tabs are kept by
// paper id and reused from snapshot to snapshot: a new title changes one
// label, and nothing is rebuilt. When they do not fit, tabs shrink to their
// least width and then scroll; the window never grows for them.

#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/app_model.h"
#include "views/motion/fade_bin.h"
#include "views/shell/chrome_button.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/paper_tab.h"
#include "views/widget_class.h"

namespace vellora {

class PaperTabs : public WidgetClass, public Gtk::Box {
 public:
  PaperTabs(AppModel& model, const ChromeTheme& theme);
  ~PaperTabs() override;

  void show(const WorkspaceState& state);

  // For tests and keyboard focus: the tab of a paper, if shown.
  [[nodiscard]] PaperTab* tab(const std::string& id) const;
  [[nodiscard]] Gtk::Button& newPaperButton() { return newPaper_; }
  // The row of tabs and separators, in the order shown.
  [[nodiscard]] Gtk::Box& strip() { return strip_; }
  [[nodiscard]] Gtk::ScrolledWindow& scroller() { return scroller_; }

 private:
  // The tab before the FadeBin that holds it: the FadeBin goes first.
  struct Entry {
    std::unique_ptr<Gtk::Box> separator;
    std::unique_ptr<PaperTab> tab;
    std::unique_ptr<FadeBin> fade;
  };
  Entry makeEntry(const WorkspaceState::Paper& paper);
  void leave(Entry entry);
  // Brings the front paper's tab into view once the strip is laid out.
  void revealActive();

  AppModel& model_;
  const ChromeTheme& theme_;
  std::map<std::string, Entry> entries_;
  // Tabs of closed papers, fading out. A list: entries are never
  // move-assigned, which would destroy a tab before its FadeBin.
  std::list<Entry> leaving_;
  std::string active_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box strip_;
  ChromeButton newPaper_;
};

}  // namespace vellora
