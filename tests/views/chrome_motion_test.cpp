// What moves in the window's chrome, with animations on and the display's
// own frames: the rail coming in from the leading edge and leaving again,
// and the account menu fading in and out. The tests look at the frames in
// between, then check that nothing draws once it has come to rest.

#include "views/shell_fixture.h"
#include "views/widget_probe.h"

namespace vellora::testing {
namespace {

using std::chrono::seconds;

class ChromeMotion : public ShellFixture {
 protected:
  AnimationsOn animationsOn;
  void SetUp() override {
    ShellFixture::SetUp();
    f.model->loaded.set(true);  // no loading mark turning
    settle();
  }
  void signIn() { f.model->apply(snapshot({{"a", true}}, "a")); }
  // The rail's leading edge in the window, in pixels from the window's left.
  double railLeft() {
    graphene_point_t origin{0, 0}, there{};
    if (!gtk_widget_compute_point(GTK_WIDGET(window->rail().gobj()), GTK_WIDGET(window->gobj()),
                                  &origin, &there)) {
      return 0;
    }
    return there.x;
  }
  // Samples the rail on every frame it shows in until `done` holds.
  struct Sample {
    double left;
    double opacity;
  };
  std::vector<Sample> followRail(const std::function<bool()>& done) {
    std::vector<Sample> samples;
    auto clock = window->get_frame_clock();
    auto handler = clock->signal_paint().connect([&] {
      if (window->rail().get_visible())
        samples.push_back({railLeft(), window->rail().get_parent()->get_opacity()});
    });
    spinUntil(done, seconds(5));
    handler.disconnect();
    return samples;
  }
};

TEST_F(ChromeMotion, TheRailComesInFromTheLeadingEdgeAndLeavesTheSameWay) {
  auto& card = window->mainCard();
  EXPECT_FALSE(window->rail().get_visible()) << "signed out, no rail";
  EXPECT_EQ(card.get_margin_start(), 4);

  signIn();
  const auto coming = followRail([&] {
    return window->rail().get_visible() && window->rail().get_parent()->get_opacity() == 1 &&
           card.get_margin_start() == 0;
  });
  const double rest = railLeft();
  ASSERT_GE(coming.size(), 2u) << "frames in between";
  EXPECT_LT(coming.front().left, rest) << "it comes from beyond the leading edge";
  EXPECT_LT(coming.front().opacity, 1) << "and fades in";
  // One way only: a critically damped spring does not overshoot.
  for (std::size_t i = 1; i < coming.size(); ++i) {
    EXPECT_GE(coming[i].left, coming[i - 1].left) << "frame " << i;
    EXPECT_LE(coming[i].left, rest) << "frame " << i;
  }
  EXPECT_FALSE(drawsWhileIdle(*window));

  f.model->pathChanged("/signin");
  const auto leaving = followRail([&] { return !window->rail().get_visible(); });
  ASSERT_GE(leaving.size(), 2u);
  for (std::size_t i = 1; i < leaving.size(); ++i) {
    EXPECT_LE(leaving[i].left, leaving[i - 1].left) << "frame " << i;
  }
  EXPECT_LT(leaving.back().left, rest) << "it leaves through the leading edge";
  EXPECT_LT(leaving.back().opacity, 1) << "fading";
  EXPECT_EQ(card.get_margin_start(), 4);
  EXPECT_FALSE(drawsWhileIdle(*window));
}

// A click outside hides the popover's surface before the menu hears of it,
// as with every popover, so only the menu's own ways out can fade.
TEST_F(ChromeMotion, TheAccountMenuFadesInAndOutWhenEscapeOrARowClosesIt) {
  signIn();
  ASSERT_TRUE(spinUntil([&] { return !drawsWhileIdle(*window); }, seconds(5)));
  auto& menu = window->accountMenu();
  const std::vector<std::pair<const char*, std::function<void()>>> closings{
      {"Escape", [&] { menu.escape(); }},
      {"a row", [&] { menu.activate(3); }},
  };
  for (const auto& [how, close] : closings) {
    SCOPED_TRACE(how);
    f.model->accountMenuOpen.set(true);
    std::vector<double> opening;
    auto clock = window->get_frame_clock();
    auto handler = clock->signal_paint().connect([&] { opening.push_back(menu.get_opacity()); });
    ASSERT_TRUE(spinUntil([&] { return menu.get_opacity() == 1; }, seconds(5)));
    handler.disconnect();
    ASSERT_FALSE(opening.empty());
    EXPECT_LT(opening.front(), 1) << "it fades in";

    close();
    EXPECT_FALSE(*f.model->accountMenuOpen);
    EXPECT_TRUE(menu.get_visible()) << "still there while it fades";
    ASSERT_TRUE(spinUntil([&] { return !menu.get_visible(); }, seconds(5)));
    EXPECT_FALSE(drawsWhileIdle(*window));
  }
}

}  // namespace
}  // namespace vellora::testing
