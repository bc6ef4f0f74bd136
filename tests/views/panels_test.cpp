// The rail and the side panels with real widgets: search, the day groups,
// opening lessons and courses, the lesson's menu, new courses, the footer,
// and text from the page shown as plain text.

#include "core/text.h"
#include "views/accessible.h"
#include "views/panels/lesson_row.h"
#include "views/shell_fixture.h"
#include "views/widget_probe.h"
#include "views/x11_pointer.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

// Milliseconds in an hour, the unit of the lessons' updatedAt times, which are counted back from
// the fixture's `now`.
constexpr double hour = 3'600'000;

class PanelsTest : public ShellFixture {
 protected:
  // Papers: "p1" blank, "p2" holding lesson "l2" in front.
  json workspace() {
    // The lessons were updated 2, 20, 100 and 50 hours before `now`. l1 belongs to c1, whose name
    // holds an underscore to catch mnemonic handling. Usage has 3 remaining of 5, and the two-word
    // name gives the initials AL.
    auto state = snapshotJson({{"p1", true}, {"p2", false}}, "p2");
    state["papers"][1]["lessonId"] = "l2";
    state["lessons"] = json::array({
        {{"id", "l1"},
         {"title", "Quadratic equations"},
         {"topic", "Algebra"},
         {"updatedAt", now - 2 * hour},
         {"course", "c1"}},
        {{"id", "l2"}, {"title", "Forces"}, {"topic", "Physics"}, {"updatedAt", now - 20 * hour}},
        {{"id", "l3"}, {"title", "Moles"}, {"topic", "Chemistry"}, {"updatedAt", now - 100 * hour}},
        {{"id", "l4"},
         {"title", "Straße names"},
         {"topic", "German"},
         {"updatedAt", now - 50 * hour}},
    });
    state["courses"] = json::array({
        {{"id", "c1"}, {"name", "Algebra_1"}, {"materials", 3}, {"lessons", 1}},
        {{"id", "none"}, {"name", "No course"}, {"materials", 0}, {"lessons", 3}},
    });
    state["usage"] = {{"used", 2}, {"limit", 5}, {"remaining", 3}};
    state["user"] = {{"name", "Ada Lovelace"}, {"email", "ada@example.com"}};
    return state;
  }
  // value() throws if the JSON does not decode, which fails the test at once. The path is then set
  // to the app, and the widgets settle before a test reads them.
  void apply(const json& state) {
    f.model->apply(WorkspaceState::decode(state).value());
    f.model->pathChanged("/app");
    settle();
  }
  LessonsPanel& lessons() { return window->sidePanels().lessons(); }
  CoursesPanel& courses() { return window->sidePanels().courses(); }
  // What the list shows, group labels in brackets.
  std::vector<std::string> listed() {
    // Walks the panel's items in order. A group header shows as its label in brackets and a lesson
    // as its id, e.g. "[Today]", "l1".
    std::vector<std::string> shown;
    const auto& items = lessons().items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto& e = items.at(i);
      shown.push_back(e.group ? "[" + *e.group + "]" : e.id);
    }
    return shown;
  }
  LessonRow* row(const std::string& id, Gtk::Widget* root = nullptr) {
    // Searches depth first through the list's widget tree, since LessonRows sit inside the list's
    // own rows; returns nullptr when no row shows that id.
    if (root == nullptr) root = &lessons().list();
    for (auto* child = root->get_first_child(); child; child = child->get_next_sibling()) {
      if (auto* lesson = dynamic_cast<LessonRow*>(child);
          lesson && lesson->entry() && lesson->entry()->id == id) {
        return lesson;
      }
      if (auto* found = row(id, child)) return found;
    }
    return nullptr;
  }
  // Returns an empty string when nothing was sent, so a comparison fails instead of reading back()
  // of an empty vector.
  std::string last() { return sent().empty() ? "" : sent().back(); }
};

// Labels of a menu model, submenus and sections flattened in order.
std::vector<std::string> menuLabels(GMenuModel* model) {
  // Flattened depth first: an item's own label comes before the labels of the section or submenu
  // linked from it.
  std::vector<std::string> labels;
  for (int i = 0; i < g_menu_model_get_n_items(model); ++i) {
    char* label = nullptr;
    gboolean markup = FALSE;
    g_menu_model_get_item_attribute(model, i, "use-markup", "b", &markup);
    if (g_menu_model_get_item_attribute(model, i, "label", "s", &label)) {
      char* text = nullptr;
      // An accelerator marker of 0 makes pango leave underscores alone, so the label comes back as
      // its text with the tags stripped.
      if (markup && pango_parse_markup(label, -1, 0, nullptr, &text, nullptr, nullptr)) {
        labels.push_back(text);  // as read, without the markup
        g_free(text);
      } else {
        labels.push_back(label);
      }
    }
    g_free(label);
    for (const char* link : {"section", "submenu"}) {
      if (GMenuModel* inner = g_menu_model_get_item_link(model, i, link)) {
        for (auto& l : menuLabels(inner)) labels.push_back(l);
        g_object_unref(inner);
      }
    }
  }
  return labels;
}

TEST_F(PanelsTest, LessonsAreGroupedByDayAndSearchedWithUnicodeRules) {
  // Lessons 2 hours back are expected under Today and 20 hours back under Yesterday. l3 and l4, at
  // 100 and 50 hours, share Previous 7 days in the order l3, l4.
  apply(workspace());
  EXPECT_EQ(listed(), (std::vector<std::string>{"[Today]", "l1", "[Yesterday]", "l2",
                                                "[Previous 7 days]", "l3", "l4"}));
  // Padding is trimmed and the comparison folds case, so STRASSE finds Straße, with ß folding to
  // ss.
  f.model->search.set("  STRASSE\t");
  EXPECT_EQ(listed(), (std::vector<std::string>{"[Previous 7 days]", "l4"}));
  f.model->search.set("physics");
  EXPECT_EQ(listed(), (std::vector<std::string>{"[Yesterday]", "l2"})) << "the topic matches too";
  f.model->search.set("zzz");
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(lessons().emptyText().get_visible());
  EXPECT_EQ(lessons().emptyText().get_text(), "No lessons match that.");
  f.model->search.set("   ");
  // Three group headers plus four lessons.
  EXPECT_EQ(listed().size(), 7u) << "a blank search shows every lesson";
  EXPECT_FALSE(lessons().emptyText().get_visible());
}

TEST_F(PanelsTest, TheSearchFieldOpensTypesReturnsAndEscapes) {
  apply(workspace());
  // Asking the model to focus search opens the field in the lessons panel and gives it the
  // keyboard. Typing then writes straight through to the model's search.
  f.model->focusSearch();
  settle();
  EXPECT_TRUE(lessons().searching());
  EXPECT_TRUE(focusWithin(*window, lessons().searchEntry()));
  lessons().searchEntry().set_text("mol");
  EXPECT_EQ(*f.model->search, "mol");
  // Return opens the first match, l3, in the paper in front rather than in a new one.
  g_signal_emit_by_name(lessons().searchEntry().gobj(), "activate");
  EXPECT_EQ(last(), json({{"cmd", "open"}, {"id", "l3"}, {"newPaper", false}}).dump());
  // Escape, as the search field tells it.
  g_signal_emit_by_name(lessons().searchEntry().gobj(), "stop-search");
  EXPECT_EQ(*f.model->search, "");
  EXPECT_FALSE(lessons().searching());
  EXPECT_EQ(f.web->calls.back().kind, "focus");
}

// open(true) asks for a new paper. l1 gets one, and l2, already held by p2, opens in place. Once
// the page reports canAddPaper false, l1 also opens in place.
TEST_F(PanelsTest, ANewPaperOnlyWhereOneIsAllowed) {
  apply(workspace());
  ASSERT_NE(row("l1"), nullptr);
  row("l1")->open(true);
  EXPECT_EQ(last(), json({{"cmd", "open"}, {"id", "l1"}, {"newPaper", true}}).dump());
  row("l2")->open(true);
  EXPECT_EQ(last(), json({{"cmd", "open"}, {"id", "l2"}, {"newPaper", false}}).dump())
      << "a lesson open in a paper opens in place";
  auto state = workspace();
  state["canAddPaper"] = false;
  apply(state);
  row("l1")->open(true);
  EXPECT_EQ(last(), json({{"cmd", "open"}, {"id", "l1"}, {"newPaper", false}}).dump());
}

TEST_F(PanelsTest, TheLessonMenuMovesAndDeletes) {
  apply(workspace());
  auto* lesson = row("l1");
  ASSERT_NE(lesson, nullptr);
  lesson->showMenu(4, 4);
  ASSERT_NE(lesson->menu(), nullptr);
  settle();
  GMenuModel* model = G_MENU_MODEL(lesson->menu()->get_menu_model()->gobj());
  // "Delete" reads in the warning colour.
  std::function<Gtk::Label*(Gtk::Widget&, const char*)> labelOf =
      [&](Gtk::Widget& w, const char* text) -> Gtk::Label* {
    // Finds the first label with the given text anywhere under a widget, searching its children
    // depth first.
    if (auto* l = dynamic_cast<Gtk::Label*>(&w); l && l->get_text() == text) return l;
    for (auto* c = w.get_first_child(); c; c = c->get_next_sibling())
      if (auto* found = labelOf(*c, text)) return found;
    return nullptr;
  };
  auto* remove = labelOf(*lesson->menu(), "Delete");
  ASSERT_NE(remove, nullptr);
  // Delete's drawn colour must match the palette's danger colour within 0.01 in red and green.
  // Open's red must be more than 0.2 away, so only Delete is tinted.
  const auto danger = theme->palette().danger;
  const auto drawn = drawnTextColor(*remove);
  ASSERT_TRUE(drawn.has_value());
  EXPECT_NEAR(drawn->red, danger.red, 0.01);
  EXPECT_NEAR(drawn->green, danger.green, 0.01);
  auto* open = labelOf(*lesson->menu(), "Open");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(drawnTextColor(*open).has_value());
  EXPECT_GT(std::abs(drawnTextColor(*open)->red - danger.red), 0.2) << "only Delete";
  lesson->menu()->popdown();
  // The course "Algebra_1" is listed with its underscore doubled, so it shows literally instead of
  // marking a mnemonic.
  EXPECT_EQ(menuLabels(model),
            (std::vector<std::string>{"Open", "Open in New Paper", "Move to Course", "Algebra__1",
                                      "No Course", "Delete"}))
      << "a course's underscore is not a mnemonic";
  EXPECT_EQ(g_menu_model_get_n_items(model), 2) << "one divider, before Delete";
  // lesson.move takes a course id as a string. Moving to "none" sends moveLesson, while moving to
  // c1, the course l1 already belongs to, sends nothing.
  gtk_widget_activate_action(GTK_WIDGET(lesson->gobj()), "lesson.move", "s", "none");
  EXPECT_EQ(last(), json({{"cmd", "moveLesson"}, {"id", "l1"}, {"course", "none"}}).dump());
  const auto before = sent().size();
  gtk_widget_activate_action(GTK_WIDGET(lesson->gobj()), "lesson.move", "s", "c1");
  EXPECT_EQ(sent().size(), before) << "the lesson is already in that course";
  // lesson.delete takes no parameter.
  gtk_widget_activate_action(GTK_WIDGET(lesson->gobj()), "lesson.delete", nullptr);
  EXPECT_EQ(last(), json({{"cmd", "delete"}, {"id", "l1"}}).dump());
}

TEST_F(PanelsTest, NamingACourse) {
  apply(workspace());
  // Naming starts in the courses panel, and the entered name is trimmed before newCourse is sent.
  f.model->showPanel(PanelTab::courses);
  courses().startNaming();
  settle();
  EXPECT_TRUE(courses().naming());
  courses().nameEntry().set_text("  Calculus\t");
  g_signal_emit_by_name(courses().nameEntry().gobj(), "activate");
  EXPECT_EQ(last(), json({{"cmd", "newCourse"}, {"name", "Calculus"}}).dump());
  EXPECT_FALSE(courses().naming());

  courses().startNaming();
  // A 100-character name is sent cut to its first 80 characters.
  courses().nameEntry().set_text(std::string(100, 'x'));
  g_signal_emit_by_name(courses().nameEntry().gobj(), "activate");
  EXPECT_EQ(last(), json({{"cmd", "newCourse"}, {"name", std::string(80, 'x')}}).dump());

  const auto before = sent().size();
  courses().startNaming();
  // A blank name sends nothing but still ends naming. Escape ends it too and gives the keyboard
  // back to the page.
  courses().nameEntry().set_text("   ");
  g_signal_emit_by_name(courses().nameEntry().gobj(), "activate");
  EXPECT_EQ(sent().size(), before) << "a blank name sends nothing";
  EXPECT_FALSE(courses().naming());
  courses().startNaming();
  EXPECT_TRUE(press(courses().nameEntry(), GDK_KEY_Escape));
  EXPECT_FALSE(courses().naming());
  EXPECT_EQ(f.web->calls.back().kind, "focus");

  ASSERT_NE(courses().row("c1"), nullptr);
  // Counts are worded by number, "3 materials" but "1 lesson", and the "none" course row carries
  // its own CSS class.
  EXPECT_EQ(tooltipOf(*courses().row("c1")), "3 materials · 1 lesson");
  EXPECT_TRUE(courses().row("none")->has_css_class("none"));
}

TEST_F(PanelsTest, CourseRowsAreReachedAndOpenedByKeyboard) {
  apply(workspace());
  f.model->showPanel(PanelTab::courses);
  settle();
  auto* c1 = courses().row("c1");
  ASSERT_NE(c1, nullptr);
  // Course rows take focus and activate, and their accessible label is the course name with its
  // underscore as typed.
  EXPECT_TRUE(c1->get_focusable());
  EXPECT_TRUE(c1->get_activatable());
  EXPECT_EQ(labelMismatch(*c1, "Algebra_1"), "");
  c1->grab_focus();
  EXPECT_TRUE(c1->has_focus());
  // Return or Space activates the row under the keyboard.
  gtk_widget_activate(GTK_WIDGET(c1->gobj()));
  // Plain activation is expected to open the course in the current paper, and the sent JSON is
  // checked by fragments.
  const auto opened = last();
  EXPECT_NE(opened.find(R"("cmd":"course")"), std::string::npos) << opened;
  EXPECT_NE(opened.find(R"("newPaper":false)"), std::string::npos) << opened;
  // With Ctrl, in a new paper.
  press(courses().list(), GDK_KEY_Return, GDK_CONTROL_MASK);
  // After Ctrl+Return has been pressed on the list, the same activation is expected to ask for a
  // new paper.
  gtk_widget_activate(GTK_WIDGET(c1->gobj()));
  EXPECT_NE(last().find(R"("newPaper":true)"), std::string::npos) << last();
}

TEST_F(PanelsTest, RowMenusOpenWithTheMenuKeyOrShiftF10) {
  apply(workspace());
  settle();
  // The lessons list: the menu of the row that has focus.
  auto* lesson = row("l1");
  ASSERT_NE(lesson, nullptr);
  // The LessonRow sits inside the list's row, whose parent is the list. The list's row takes
  // focus, and the keys are sent to the list.
  auto& lessonsList = *lesson->get_parent()->get_parent();
  lesson->get_parent()->grab_focus();
  // Plain F10 is left unhandled and opens no menu, while the Menu key opens the menu of the
  // focused row.
  EXPECT_FALSE(press(lessonsList, GDK_KEY_F10)) << "plain F10 stays the main menu's";
  EXPECT_EQ(lesson->menu(), nullptr);
  EXPECT_TRUE(press(lessonsList, GDK_KEY_Menu));
  ASSERT_NE(lesson->menu(), nullptr);
  EXPECT_TRUE(lesson->menu()->get_visible());
  lesson->menu()->popdown();

  f.model->showPanel(PanelTab::courses);
  settle();
  auto* c1 = courses().row("c1");
  ASSERT_NE(c1, nullptr);
  // A course row handles Shift+F10 itself and opens the menu found among its children.
  EXPECT_TRUE(press(*c1, GDK_KEY_F10, GDK_SHIFT_MASK));
  ASSERT_NE(childMenu(*c1), nullptr);
  EXPECT_TRUE(childMenu(*c1)->get_visible());
  childMenu(*c1)->popdown();
}

TEST_F(PanelsTest, TheRailAndTheFooterFollowTheModel) {
  apply(workspace());
  auto& rail = window->rail();
  // Only the open tab's rail button is marked selected, and the courses button's tooltip names its
  // shortcut.
  f.model->panelOpen.set(true);
  f.model->setPanelTab(PanelTab::lessons);
  EXPECT_TRUE(rail.lessonsButton().has_css_class("selected"));
  EXPECT_FALSE(rail.coursesButton().has_css_class("selected"));
  EXPECT_EQ(labelMismatch(rail.coursesButton(), "Courses"), "");
  EXPECT_EQ(tooltipOf(rail.coursesButton()), "Courses (Ctrl+Alt+C)");
  EXPECT_TRUE(rail.upgradeButton().get_visible());
  // With 3 remaining in usage, the upgrade tooltip counts 3 free lessons. The account button shows
  // the e-mail and AL from the two-word name, and is marked selected once the path is under
  // /settings.
  EXPECT_EQ(tooltipOf(rail.upgradeButton()), "Upgrade to Orbit · 3 free lessons left today");
  EXPECT_EQ(tooltipOf(rail.accountButton()), "ada@example.com · Settings");
  EXPECT_EQ(rail.accountButton().avatar().initials(), "AL");
  EXPECT_FALSE(rail.accountButton().has_css_class("selected"));
  f.model->pathChanged("/settings/profile");
  EXPECT_TRUE(rail.accountButton().has_css_class("selected"));

  auto state = workspace();
  // With no remaining field and 7 used of 5, the footer reads used up and shows 7 / 5 without
  // clamping, and the tooltip counts 0 left.
  state["usage"] = {{"used", 7}, {"limit", 5}};
  apply(state);
  auto* line = findByClass(window->sidePanels().footer(), "usage-line");
  auto* count = findByClass(window->sidePanels().footer(), "usage-count");
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(line)->get_text(), "Free lessons used up");
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(count)->get_text(), "7 / 5");
  EXPECT_EQ(tooltipOf(rail.upgradeButton()), "Upgrade to Orbit · 0 free lessons left today");
  // With no usage at all, both the footer and the upgrade button hide.
  state.erase("usage");
  apply(state);
  EXPECT_FALSE(window->sidePanels().footer().get_visible());
  EXPECT_FALSE(rail.upgradeButton().get_visible());
}

TEST_F(PanelsTest, AClosedPanelIsOutOfTheKeyboardsWayAndHidden) {
  apply(workspace());
  auto& panels = window->sidePanels();
  // Focus counts as inside when it is the panels widget itself or any widget below it.
  auto inPanels = [&] {
    auto* focus = window->get_focus();
    return focus != nullptr && (focus == &panels || focus->is_ancestor(panels));
  };
  // Steps Tab forward 120 times and reports whether focus entered the panels at any point along
  // the way.
  auto tabAround = [&] {
    bool entered = false;
    for (int i = 0; i < 120; ++i) {
      window->child_focus(Gtk::DirectionType::TAB_FORWARD);
      entered = entered || inPanels();
    }
    return entered;
  };
  ASSERT_TRUE(tabAround()) << "an open panel is reached by Tab";
  f.model->panelOpen.set(false);
  settle();
  EXPECT_FALSE(tabAround()) << "a closed one never";
  EXPECT_FALSE(panels.get_visible()) << "nor read by a screen reader";
  f.model->panelOpen.set(true);
  settle();
  EXPECT_TRUE(panels.get_visible());
}

TEST_F(PanelsTest, ARowHeldDownDimsUntilLetGo) {
  // XTest moves and presses the real pointer, so the test skips where the display lacks it.
  X11Pointer pointer(*window);
  if (!pointer.available()) GTEST_SKIP() << "needs an X display with XTest";
  apply(workspace());
  // Moves to the widget's centre, presses, records the opacities drawn while the button is held,
  // then releases, so both the press and the release go through real input.
  auto held = [&](Gtk::Widget& rowWidget) {
    pointer.moveTo(rowWidget, rowWidget.get_width() / 2.0, rowWidget.get_height() / 2.0);
    settle();
    pointer.press();
    settle();
    const auto opacities = drawnOpacities(rowWidget);
    pointer.release();
    settle();
    return opacities;
  };
  // A row counts as dimmed when some drawn opacity is within 0.01 of 0.65.
  auto dimmed = [](const std::vector<float>& opacities) {
    return std::any_of(opacities.begin(), opacities.end(),
                       [](float o) { return std::abs(o - 0.65F) < 0.01F; });
  };
  // A lesson row's press lands on the list's own row around it.
  auto* lesson = row("l1");
  ASSERT_NE(lesson, nullptr);
  ASSERT_TRUE(lesson->get_parent() != nullptr);
  EXPECT_TRUE(dimmed(held(*lesson->get_parent()))) << "a lesson row";
  EXPECT_FALSE(dimmed(drawnOpacities(*lesson->get_parent()))) << "let go";

  f.model->showPanel(PanelTab::courses);
  settle();
  auto* course = courses().row("c1");
  ASSERT_NE(course, nullptr);
  EXPECT_TRUE(dimmed(held(*course))) << "a course row";
  EXPECT_FALSE(dimmed(drawnOpacities(*course))) << "let go";
}

// Measured as drawn, borders included.
TEST_F(PanelsTest, FieldsAndTheHeaderLineSitWhereTheyShould) {
  apply(workspace());
  // Bounds taken in the widget's own coordinates give its full outer height, borders included, or
  // -1 when they cannot be computed.
  auto outerHeight = [](Gtk::Widget& widget) {
    graphene_rect_t box;
    return gtk_widget_compute_bounds(widget.gobj(), widget.gobj(), &box) ? box.size.height : -1.F;
  };
  // Gives the y of the panel's separator in the panel's own coordinates, or -1 when the separator
  // is missing or cannot be placed.
  auto lineY = [](Gtk::Widget& panel) {
    graphene_point_t origin{0, 0}, at{};
    auto* line = findByClass(panel, "panel-separator");
    if (line == nullptr || !gtk_widget_compute_point(line->gobj(), panel.gobj(), &origin, &at))
      return -1.F;
    return at.y;
  };
  // Measured before the search field opens, so the line is compared across both the panels and the
  // open fields.
  const float lessonsLine = lineY(lessons());
  f.model->focusSearch();
  settle();
  auto* search = findByClass(lessons(), "search-field");
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(outerHeight(*search), 28);

  f.model->showPanel(PanelTab::courses);
  settle();
  // Compared exactly: the line must sit at the same y in both panels, and again while a course is
  // being named.
  EXPECT_EQ(lineY(courses()), lessonsLine) << "the header's line stays put between the panels";
  courses().startNaming();
  settle();
  auto* name = findByClass(courses(), "name-field");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(outerHeight(*name), 30);
  EXPECT_EQ(lineY(courses()), lessonsLine);
}

// The window in a right-to-left language.
class RightToLeftPanels : public PanelsTest {
 protected:
  // The default direction is set before the base SetUp builds the window, so every widget starts
  // right to left. It is restored after TearDown because it applies to the whole process and would
  // carry into later tests.
  void SetUp() override {
    Gtk::Widget::set_default_direction(Gtk::TextDirection::RTL);
    PanelsTest::SetUp();
  }
  void TearDown() override {
    PanelsTest::TearDown();
    Gtk::Widget::set_default_direction(Gtk::TextDirection::LTR);
  }
};

TEST_F(RightToLeftPanels, LessonRowsMirrorAndTheirTextsNeverOverlap) {
  apply(workspace());
  for (const char* id : {"l1", "l2", "l3"}) {
    auto* lesson = row(id);
    ASSERT_NE(lesson, nullptr) << id;
    if (!lesson->ageLabel().get_visible()) continue;  // held by a paper: a dot instead
    graphene_rect_t title, age;
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(lesson->titleLabel().gobj()),
                                          GTK_WIDGET(lesson->gobj()), &title));
    ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(lesson->ageLabel().gobj()),
                                          GTK_WIDGET(lesson->gobj()), &age));
    // In right to left, the age label's right edge must not pass the title's left edge, and the
    // title keeps some width.
    EXPECT_LE(age.origin.x + age.size.width, title.origin.x) << id << ": the age on the left";
    EXPECT_GT(title.size.width, 0) << id;
  }
}

TEST_F(PanelsTest, TextFromThePageIsPlainText) {
  // These are markup with an ampersand, mnemonic underscores, a 5000-character run and a non-ASCII
  // string. They are given to l1 to l4 with times one to four minutes back, and the markup is also
  // used as p2's title.
  const std::string hostile[] = {"<b>bold</b> & <i>", "_File_ __x", std::string(5000, 'w'),
                                 "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"};
  auto state = workspace();
  for (std::size_t i = 0; i < std::size(hostile); ++i) {
    state["lessons"][i]["title"] = hostile[i];
    state["lessons"][i]["updatedAt"] = now - 60'000.0 * double(i + 1);
  }
  state["papers"][1]["title"] = hostile[0];
  apply(state);
  for (std::size_t i = 0; i < std::size(hostile); ++i) {
    auto* lesson = row("l" + std::to_string(i + 1));
    ASSERT_NE(lesson, nullptr) << i;
    // As the page wrote it, but for a length no label needs.
    const auto shown = cutShort(hostile[i], WorkspaceState::longestShownText);
    // Only the length changes, cut by cutShort to longestShownText, and markup is off, so tags and
    // ampersands show as typed.
    EXPECT_EQ(lesson->titleText(), shown);
    EXPECT_EQ(lesson->titleLabel().get_text().raw(), shown);
    EXPECT_FALSE(lesson->titleLabel().get_use_markup());
    // Screen readers land on the list's item, which says the row's name.
    EXPECT_EQ(labelMismatch(*lesson->get_parent(), shown.c_str()), "");
    EXPECT_LE(lesson->get_width(), 280) << "a long title is cut, the panel keeps its width";
  }
  // The tab shows p2's title in full as raw text and stays within 240 pixels.
  auto* tab = window->titleBar().paperTabs().tab("p2");
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(findByClass(*tab, "tab-title"))->get_text().raw(),
            hostile[0]);
  EXPECT_LE(tab->get_width(), 240);
}

}  // namespace
}  // namespace vellora::testing
