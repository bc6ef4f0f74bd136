// The mark painter on a cairo image: the halo only when asked, nothing
// outside the square it is given, and the caller's cairo state kept.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "views/shell/mark_painter.h"

namespace vellora {
namespace {

struct Pixel {
  int red, green, blue, alpha;
};

// A transparent image with a cairo context on it.
class Canvas {
 public:
  explicit Canvas(int side)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side),
                 cairo_surface_destroy),
        cr_(cairo_create(surface_.get()), cairo_destroy) {}

  cairo_t* cr() { return cr_.get(); }

  Pixel at(int x, int y) {
    cairo_surface_flush(surface_.get());
    const auto* row = cairo_image_surface_get_data(surface_.get()) +
                      y * cairo_image_surface_get_stride(surface_.get());
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    const int alpha = argb >> 24;
    // Undo the premultiplication, rounding to the nearest level.
    const auto level = [alpha](std::uint32_t v) {
      return alpha ? int((v * 255 + alpha / 2) / alpha) : 0;
    };
    return {level((argb >> 16) & 0xff), level((argb >> 8) & 0xff), level(argb & 0xff), alpha};
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

void expectColor(Pixel pixel, int red, int green, int blue) {
  EXPECT_EQ(pixel.alpha, 255);
  EXPECT_LE(std::abs(pixel.red - red), 1);
  EXPECT_LE(std::abs(pixel.green - green), 1);
  EXPECT_LE(std::abs(pixel.blue - blue), 1);
}

// A 64-pixel mark drawn at (16, 16) on a 96-pixel canvas: a design unit is
// 1/16 pixel.
constexpr int offset = 16;
constexpr int size = 64;

TEST(MarkPainter, DrawsTheHaloOnlyWhenAskedAndStaysInItsSquare) {
  for (const bool halo : {false, true}) {
    SCOPED_TRACE(halo ? "with halo" : "without halo");
    Canvas canvas(size + 2 * offset);
    cairo_translate(canvas.cr(), offset, offset);
    paintMark(canvas.cr(), size, halo);

    // Design (384–400, 400–416): 24 to 47 units outside the pencil's upper
    // edge, past the outline's ink (17) and within the halo's rim (53).
    const Pixel rim = canvas.at(offset + 24, offset + 25);
    if (halo) {
      expectColor(rim, 251, 243, 230);
    } else {
      EXPECT_EQ(rim.alpha, 0);
    }
    // The middle of the body, in the middle band, is painted either way.
    expectColor(canvas.at(offset + 32, offset + 32), 245, 152, 32);

    for (int y = 0; y < size + 2 * offset; ++y)
      for (int x = 0; x < size + 2 * offset; ++x) {
        const bool inSquare = x >= offset && x < offset + size && y >= offset && y < offset + size;
        if (inSquare) continue;
        ASSERT_EQ(canvas.at(x, y).alpha, 0) << "at " << x << ", " << y;
      }
  }
}

TEST(MarkPainter, LeavesTheCallersStateAsItWas) {
  Canvas canvas(32);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, 3, 5);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_matrix_t before;
  cairo_get_matrix(cr, &before);

  paintMark(cr, 24, true);

  cairo_matrix_t after;
  cairo_get_matrix(cr, &after);
  EXPECT_EQ(after.xx, before.xx);
  EXPECT_EQ(after.yy, before.yy);
  EXPECT_EQ(after.x0, before.x0);
  EXPECT_EQ(after.y0, before.y0);
  EXPECT_EQ(cairo_get_line_width(cr), 7);
  EXPECT_EQ(cairo_get_line_cap(cr), CAIRO_LINE_CAP_SQUARE);
  EXPECT_EQ(cairo_get_line_join(cr), CAIRO_LINE_JOIN_BEVEL);
  EXPECT_EQ(cairo_get_fill_rule(cr), CAIRO_FILL_RULE_EVEN_ODD);
  EXPECT_EQ(cairo_get_antialias(cr), CAIRO_ANTIALIAS_NONE);
  double red, green, blue, alpha;
  ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha),
            CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(blue, 1);
  EXPECT_FALSE(cairo_has_current_point(cr));
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
}

}  // namespace
}  // namespace vellora
