/*
 * Tests for colour palettes. They pin the exact light and dark values and check that a scheme
 * reported by the page beats the desktop's. They also require every high-contrast text colour to
 * reach a 4.5:1 contrast ratio on every surface, plain or under hover and selection overlays. The
 * chrome style sheet built from a palette must have every placeholder replaced by CSS rgba()
 * colours.
 */
#include "presentation/palette.h"

#include <gtest/gtest.h>

#include "presentation/chrome_style.h"

namespace vellora {
namespace {

// Channels are fractions from 0 to 1, written as 8-bit values over 255. light(), dark() and of()
// return references to the same palette objects, as the address check shows.
TEST(Palette, ExactValuesOfBothSchemes) {
  const auto& light = Palette::light();
  const auto& dark = Palette::dark();
  EXPECT_EQ(light.chrome, (Rgba{242 / 255.0, 242 / 255.0, 242 / 255.0, 1}));
  EXPECT_EQ(dark.chrome, (Rgba{39 / 255.0, 39 / 255.0, 39 / 255.0, 1}));
  EXPECT_EQ(light.paper, (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(dark.paper.red, 24 / 255.0);
  EXPECT_EQ(light.line, (Rgba{0, 0, 0, 0.09}));
  EXPECT_EQ(dark.line, (Rgba{1, 1, 1, 0.08}));
  EXPECT_EQ(dark.hover.alpha, 0.055);
  EXPECT_EQ(light.tab, (Rgba{1, 1, 1, 0.85}));
  EXPECT_EQ(dark.tab.alpha, 0.045);
  EXPECT_EQ(light.tabShadow, 0.06);
  EXPECT_EQ(dark.tabShadow, 0);
  EXPECT_EQ(light.danger, (Rgba{217 / 255.0, 83 / 255.0, 79 / 255.0, 1}));
  EXPECT_EQ(dark.danger, (Rgba{240 / 255.0, 113 / 255.0, 108 / 255.0, 1}));
  EXPECT_FALSE(light.markHalo);
  EXPECT_TRUE(dark.markHalo);
  EXPECT_EQ(&Palette::of(ColorScheme::dark), &dark);
}

TEST(Palette, ThePagesThemeWinsOverTheDesktopOnceReported) {
  using S = ColorScheme;
  struct Case {
    std::optional<S> page;
    S desktop, chrome;
  };
  for (const auto& c :
       {Case{std::nullopt, S::dark, S::dark}, Case{std::nullopt, S::light, S::light},
        Case{S::light, S::dark, S::light}, Case{S::dark, S::light, S::dark}}) {
    // When the page has reported no scheme (nullopt), the desktop scheme is used.
    EXPECT_EQ(chromeScheme(c.page, c.desktop), c.chrome);
  }
}

TEST(Palette, HighContrastTextsAreReadableOnEverySurface) {
  struct Case {
    const char* name;
    const Palette& palette;
  };
  for (const auto& c :
       {Case{"light", Palette::highContrastLight()}, Case{"dark", Palette::highContrastDark()}}) {
    for (const auto& [surfaceName, surface] :
         {std::pair{"chrome", c.palette.chrome}, std::pair{"panel", c.palette.panel},
          std::pair{"paper", c.palette.paper}, std::pair{"raised", c.palette.raised}}) {
      for (const auto& [textName, text] :
           {std::pair{"ink", c.palette.ink}, std::pair{"muted", c.palette.muted},
            std::pair{"faint", c.palette.faint}}) {
        // Over a hovered or selected row too.
        for (const Rgba& under : {surface, composited(c.palette.hover, surface),
                                  composited(c.palette.selected, surface)}) {
          EXPECT_GE(contrastRatio(text, under), 4.5)
              << c.name << " " << textName << " on " << surfaceName;
        }
      }
    }
  }
  // The ordinary palette stays as it is: its faint text is lighter than that.
  EXPECT_LT(contrastRatio(Palette::light().faint, Palette::light().panel), 4.5);
  // The second argument of of() selects the high-contrast variant; without it the ordinary palette
  // comes back.
  EXPECT_EQ(&Palette::of(ColorScheme::dark, true), &Palette::highContrastDark());
  EXPECT_EQ(&Palette::of(ColorScheme::light), &Palette::light());
  // Black on white gives the largest possible ratio, 21.
  EXPECT_NEAR(contrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21, 1e-9);
}

TEST(ChromeStyle, EveryPlaceholderIsFilledFromThePalette) {
  const auto light = chromeStyleSheet(Palette::light());
  const auto dark = chromeStyleSheet(Palette::dark());
  // A '%' left in the output means a placeholder name that had no palette entry.
  EXPECT_EQ(light.find('%'), std::string::npos) << "an unknown name in the stylesheet";
  EXPECT_EQ(dark.find('%'), std::string::npos);
  EXPECT_NE(light.find("window.vellora { background-color: rgba(242,242,242,1);"),
            std::string::npos);
  EXPECT_NE(dark.find("@define-color accent_bg_color rgba(237,237,237,1);"), std::string::npos);
  EXPECT_NE(dark.find("rgba(255,255,255,0.045)"), std::string::npos);  // the active tab
  // Colour channels are written as 0–255 integers and alpha as given, so 242/255 prints as 242.
  EXPECT_EQ(cssColor({0, 0, 0, 0.09}), "rgba(0,0,0,0.09)");
}

}  // namespace
}  // namespace vellora
