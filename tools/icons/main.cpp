// The application icon, drawn from the mark at build time:
//   vellora-icons OUTPUT_DIR
// writes OUTPUT_DIR/hicolor/SIZExSIZE/apps/app.vellora.Vellora.png for the
// usual sizes and OUTPUT_DIR/hicolor/scalable/apps/app.vellora.Vellora.svg.

#include <cairo-svg.h>
#include <cairo.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "views/shell/mark_painter.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* name = "app.vellora.Vellora";
// The halo keeps the pencil's dark outline legible on dark docks and panels.
constexpr bool halo = true;

// Renders the mark into a square ARGB image of `size` pixels and writes NAME.png under
// hicolor/SIZExSIZE/apps, creating the folders first; for example, 48 gives hicolor/48x48/apps. It
// returns false only when cairo fails to write the PNG, because create_directories throws rather
// than returning.
bool writePng(const fs::path& folder, int size) {
  const auto dir =
      folder / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
  fs::create_directories(dir);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  vellora::paintMark(cr, size, halo);
  cairo_destroy(cr);
  const auto status =
      cairo_surface_write_to_png(surface, (dir / (std::string(name) + ".png")).c_str());
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS;
}

bool writeSvg(const fs::path& folder) {
  const auto dir = folder / "hicolor" / "scalable" / "apps";
  fs::create_directories(dir);
  // The SVG's nominal size in points; the drawing is vectors, so this only sets the size a viewer
  // starts from.
  constexpr double size = 128;
  cairo_surface_t* surface =
      cairo_svg_surface_create((dir / (std::string(name) + ".svg")).c_str(), size, size);
  cairo_t* cr = cairo_create(surface);
  vellora::paintMark(cr, size, halo);
  cairo_destroy(cr);
  // Finishing writes out the SVG, so the status read next also covers errors in writing the file.
  cairo_surface_finish(surface);
  const auto status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vellora-icons OUTPUT_DIR\n";
    return 2;
  }
  const fs::path folder = argv[1];
  bool ok = writeSvg(folder);
  // Calling writePng before `&& ok` writes every size even after an earlier failure, while a
  // single failure still leaves ok false.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) ok = writePng(folder, size) && ok;
  if (!ok) std::cerr << "vellora-icons: could not write every icon into " << folder << "\n";
  return ok ? 0 : 1;
}
