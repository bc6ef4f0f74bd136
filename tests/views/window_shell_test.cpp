// The window's frame with real widgets: the brand slot, the middle of the
// title bar, the toast, the page card's loading and error states, the account
// menu's layer, and the chrome's colours.

#include <adwaita.h>
#include <gtkmm/settings.h>

#include "presentation/commands.h"
#include "views/shell_fixture.h"
#include "views/widget_probe.h"

namespace vellora::testing {
namespace {

// Each test gets a freshly built, presented window from the fixture; the model has had no snapshot
// applied yet, so the first brand width below is measured signed out.
class WindowShell : public ShellFixture {
 protected:
  // Applies a snapshot naming "a" and "b", with "b" as its last argument, then moves to the app
  // path; the settle lets the title bar's layout follow both changes before anyone measures it.
  void signIn() {
    f.model->apply(snapshot({{"a", true}, {"b", false}}, "b"));
    f.model->pathChanged("/app");
    settle();
  }
  // Settles first, so the width read is the allocation from the latest layout and not one left
  // over from before the last model change.
  int brandWidth() {
    settle();
    return window->titleBar().brand().get_width();
  }
};

TEST_F(WindowShell, TheBrandSlotFollowsTheChromeThePanelAndFullScreen) {
  // No window controls at the leading end here (the toolkit's default layout),
  // so the slot has the widths the layout gives without them.
  Gtk::Settings::get_default()->property_gtk_decoration_layout() = ":minimize,maximize,close";
  // The decoration layout is a toolkit setting, so the settle lets the new layout reach the title
  // bar before the first width is read.
  settle();
  EXPECT_EQ(brandWidth(), 14) << "signed out";
  signIn();
  EXPECT_EQ(brandWidth(), 338) << "the panel is open";
  // No settle is needed here: brandWidth settles itself before reading.
  f.model->panelOpen.set(false);
  EXPECT_EQ(brandWidth(), 54);

  // Controls at the leading end take their own room first.
  Gtk::Settings::get_default()->property_gtk_decoration_layout() = "close,minimize:";
  settle();
  // measure writes the natural width into `controls`; the minimum and both baselines land in
  // `ignored`.
  int controls = 0, ignored = 0;
  // The widget just before the brand slot holds the leading window controls.
  auto* start = window->titleBar().brand().get_prev_sibling();
  start->measure(Gtk::Orientation::HORIZONTAL, -1, ignored, controls, ignored, ignored);
  ASSERT_GT(controls, 0);
  // The slot grows by exactly the controls' natural width plus the margin before them, on top of
  // the closed-panel width.
  EXPECT_EQ(brandWidth(), 54 + controls + start->get_margin_start());
  f.model->fullScreen.set(true);
  EXPECT_EQ(brandWidth(), 54) << "in full screen the controls are hidden";
  EXPECT_FALSE(start->get_visible());
  // The setting is process-wide and outlives this fixture, so it is reset for the tests that
  // follow.
  Gtk::Settings::get_default()->reset_property("gtk-decoration-layout");
}

TEST_F(WindowShell, TheMiddleLessonActionsAndToast) {
  auto& bar = window->titleBar();
  // The heading exists before any snapshot is applied, so later checks only read its visibility.
  auto* heading = findByClass(bar, "settings-heading");
  ASSERT_NE(heading, nullptr);
  f.model->apply(snapshot({{"a", true}}, "a"));
  EXPECT_TRUE(bar.paperTabs().get_visible());
  EXPECT_FALSE(bar.lessonActions().get_visible()) << "a blank paper holds no lesson";
  f.model->apply(snapshot({{"a", true}, {"b", false}}, "b"));
  EXPECT_TRUE(bar.lessonActions().get_visible());

  // Visibility is checked without a settle, so the title bar follows these model changes
  // synchronously.
  f.model->leftWorkspace();
  f.model->pathChanged("/settings");
  EXPECT_TRUE(heading->get_visible()) << "signed in, on a settings page";
  EXPECT_FALSE(bar.paperTabs().get_visible());

  f.model->showToast("Saved board.png to Downloads");
  auto* toast = findByClass(bar, "toast");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(toast)->get_text(), "Saved board.png to Downloads");
  EXPECT_TRUE(toast->get_parent()->get_visible());
  // Advancing the fixture's loop clock by the toast's duration brings the hide due; the settle
  // then runs the posted work it causes.
  f.loop.advance(AppModel::toastDuration);
  settle();
  EXPECT_FALSE(toast->get_parent()->get_visible());
}

TEST_F(WindowShell, ThePageCardShowsTheMarkUntilLoadedAndTheErrorPageOnFailure) {
  auto& card = window->mainCard().pageCard();
  // Before loaded is set, the page is mapped but held at opacity 0.
  EXPECT_EQ(page.get_opacity(), 0) << "mapped, but not shown before it may be";
  EXPECT_TRUE(card.loadingMark().get_visible());
  f.model->loaded.set(true);
  settle();
  EXPECT_EQ(page.get_opacity(), 1);
  EXPECT_FALSE(card.loadingMark().get_visible());
  EXPECT_TRUE(page.get_mapped());

  EXPECT_FALSE(card.errorPage().get_visible());
  f.model->loadError.set("Could not connect");
  EXPECT_TRUE(card.errorPage().get_visible());
  auto* retry = dynamic_cast<Gtk::Button*>(findByClass(card.errorPage(), "text-button"));
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->get_label(), "Try Again");
  EXPECT_EQ(retry->get_action_name(), "app.reload");
  auto* texts = findByClass(card.errorPage(), "error-text");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(texts)->get_text(), "Could not connect");
  // A long error wraps in its column.
  f.model->loadError.set(
      "Error resolving \u201cvellora.example\u201d: Name or service not known, and then "
      "the connection was refused by every address the name had");
  settle();
  // The text is held at its column's width instead of stretching to fit the whole message.
  EXPECT_EQ(texts->get_width(), 320);
  int oneLine = 0, ignored = 0;
  // Measured at a width of 10000, the text fits on one line, which gives the single-line height to
  // compare against.
  texts->measure(Gtk::Orientation::VERTICAL, 10000, oneLine, ignored, ignored, ignored);
  EXPECT_GT(texts->get_height(), oneLine) << "on more than one line";
  f.model->loadError.set(std::nullopt);
  EXPECT_FALSE(card.errorPage().get_visible());
}

TEST_F(WindowShell, TheLeadingCornersOfThePageAreSquareBesideTheOpenPanel) {
  signIn();
  EXPECT_TRUE(page.has_css_class("square-start"));
  f.model->panelOpen.set(false);
  EXPECT_FALSE(page.has_css_class("square-start"));
}

TEST_F(WindowShell, ThePagesThemeColoursTheChromeButNeverTheDesktopSetting) {
  // The style manager and the settings object are both process-wide, so this test drives the
  // desktop scheme directly.
  auto* desktopStyle = adw_style_manager_get_default();
  auto settings = Gtk::Settings::get_default();
  adw_style_manager_set_color_scheme(desktopStyle, ADW_COLOR_SCHEME_FORCE_DARK);
  settle();
  EXPECT_EQ(theme->scheme(), ColorScheme::dark) << "no theme from the page: the desktop's";
  // Recorded after forcing dark, so the check below shows that the page's scheme leaves this
  // setting untouched.
  const bool desktopDark = settings->property_gtk_application_prefer_dark_theme();
  f.model->scheme.set(ColorScheme::light);
  EXPECT_EQ(theme->scheme(), ColorScheme::light) << "the page's theme wins";
  // Compared by address: the theme hands out the shared light palette itself.
  EXPECT_EQ(&theme->palette(), &Palette::light());
  EXPECT_EQ(settings->property_gtk_application_prefer_dark_theme().get_value(), desktopDark)
      << "the web engine would hand this back to the page as its preference";
  f.model->scheme.set(std::nullopt);
  EXPECT_EQ(theme->scheme(), ColorScheme::dark) << "back to the desktop's";
  // While the page gives no theme, a later desktop change is followed once the toolkit has
  // settled.
  adw_style_manager_set_color_scheme(desktopStyle, ADW_COLOR_SCHEME_FORCE_LIGHT);
  settle();
  EXPECT_EQ(theme->scheme(), ColorScheme::light);
}

// The menus of the title bar's trailing end open inward: their surfaces lie
// within the window's, left to right.
TEST_F(WindowShell, TheMainMenuStaysInsideTheWindow) {
  // A long label widens the menu, so a popup placed past the button's end would cross the window's
  // edge.
  auto menu = Gio::Menu::create();
  auto section = Gio::Menu::create();
  section->append("Keyboard Shortcuts with a long title", "app.none");
  menu->append_section(section);
  window->titleBar().setMainMenu(menu);
  signIn();
  auto& button = window->titleBar().mainMenuButton();
  button.popup();
  // The settle lets the popover's surface be mapped and placed before its position is read.
  settle();
  auto* popover = button.get_popover();
  ASSERT_NE(popover, nullptr);
  ASSERT_TRUE(popover->get_visible());
  auto surface = popover->get_surface();
  ASSERT_TRUE(surface);
  // The popup's x is relative to its parent surface, the window's, so 0 is the window's left edge.
  const int left = gdk_popup_get_position_x(GDK_POPUP(surface->gobj()));
  const int right = left + surface->get_width();
  EXPECT_GE(left, 0);
  EXPECT_LE(right, window->get_width()) << "the menu runs past the window's edge";
  // Closed again so the popover is not left open when TearDown destroys the window.
  button.popdown();
}

}  // namespace
}  // namespace vellora::testing
