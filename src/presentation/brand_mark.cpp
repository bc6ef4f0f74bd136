#include "presentation/brand_mark.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace vellora::brand {
namespace {

// The pencil is drawn in its own frame: `along` runs down its axis from the
// tip (-11) to the eraser's end (11), `across` from the upper-left edge (-3)
// to the lower-right one (3). A unit is 1/25 of the grid, and the pencil is
// centred on it.
constexpr double tip = -11;
constexpr double coneBase = -5;
constexpr double ferruleStart = 4.75;
constexpr double eraserStart = 7;
constexpr double eraserEnd = 11;
constexpr double edge = 3;            // half the body's width
constexpr double facet = 2;           // the width of one band; three make the body
constexpr double cornerRadius = 1.5;  // of the eraser's end
// Each painted strip reaches this far under whatever is drawn over it, so no
// background shows through where two antialiased edges meet.
constexpr double underlap = 0.25;

// Points are kept to hundredths, the precision of the mark's reference
// coordinates, so shared points match them exactly.
Point at(double along, double across) {
  constexpr double unit = 1024.0 / 25 / std::numbers::sqrt2;
  const auto hundredths = [](double v) { return std::round(v * 100) / 100; };
  return {hundredths(512 + unit * (along + across)), hundredths(512 + unit * (across - along))};
}

constexpr Rgba rgb(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0};
}

constexpr Rgba cream = rgb(251, 243, 230);
constexpr Rgba ink = rgb(31, 29, 26);
constexpr Rgba wood = rgb(243, 217, 164);
constexpr Rgba paintLight = rgb(255, 178, 63);
constexpr Rgba paintMiddle = rgb(245, 152, 32);
constexpr Rgba paintDark = rgb(217, 121, 11);
constexpr Rgba metal = rgb(214, 208, 196);
constexpr Rgba rubber = rgb(242, 147, 138);

// The eraser's squared end with rounded corners, from the upper edge to the
// lower one; the controls are those of a circular quarter arc.
void appendEraserEnd(Path& path) {
  constexpr double kappa = 4 * (std::numbers::sqrt2 - 1) / 3;
  constexpr double r = cornerRadius;
  path.push_back(LineTo{at(eraserEnd - r, -edge)});
  path.push_back(CurveTo{at(eraserEnd - r + r * kappa, -edge), at(eraserEnd, -edge + r - r * kappa),
                         at(eraserEnd, -edge + r)});
  path.push_back(LineTo{at(eraserEnd, edge - r)});
  path.push_back(CurveTo{at(eraserEnd, edge - r + r * kappa), at(eraserEnd - r + r * kappa, edge),
                         at(eraserEnd - r, edge)});
}

Path outline() {
  Path path{MoveTo{at(tip, 0)}, LineTo{at(coneBase, -edge)}};
  appendEraserEnd(path);
  path.push_back(LineTo{at(coneBase, edge)});
  path.push_back(Close{});
  return path;
}

Path cone() {
  return {MoveTo{at(tip, 0)}, LineTo{at(coneBase, -edge)}, LineTo{at(coneBase, edge)}, Close{}};
}

// The sharpened lead: the first third of the cone, its end curving gently
// toward the eraser.
Path graphite() {
  constexpr double length = 2;
  constexpr double halfWidth = edge * length / (coneBase - tip);
  constexpr double bow = 0.4;
  constexpr double lean = 0.45 * halfWidth;
  return {MoveTo{at(tip, 0)}, LineTo{at(tip + length, -halfWidth)},
          CurveTo{at(tip + length + bow, -halfWidth + lean),
                  at(tip + length + bow, halfWidth - lean), at(tip + length, halfWidth)},
          Close{}};
}

// Where the paint meets the wood, each band ends in a shallow arc that bows
// toward the tip, meeting the next at the band boundary.
CurveTo scallop(double fromAcross, double toAcross) {
  constexpr double bow = 0.8;
  const double lean = (toAcross - fromAcross) / 4;
  return {at(coneBase - bow, fromAcross + lean), at(coneBase - bow, toAcross - lean),
          at(coneBase, toAcross)};
}

// The painted body between two band boundaries, from the wood to under the
// ferrule, and under the next band when there is one.
Path band(double fromAcross, double toAcross) {
  const double reach = toAcross < edge ? underlap : 0;
  const double underFerrule = ferruleStart + underlap;
  Path path{MoveTo{at(coneBase, fromAcross)}, LineTo{at(underFerrule, fromAcross)},
            LineTo{at(underFerrule, toAcross + reach)}, LineTo{at(coneBase, toAcross + reach)}};
  if (reach > 0) path.push_back(LineTo{at(coneBase, toAcross)});
  for (double across = toAcross; across > fromAcross; across -= facet)
    path.push_back(scallop(across, across - facet));
  path.push_back(Close{});
  return path;
}

Path seams() {
  Path path{MoveTo{at(coneBase, -edge)}};
  for (double across = -edge; across < edge; across += facet)
    path.push_back(scallop(across, across + facet));
  return path;
}

Path ferrule() {
  return {MoveTo{at(ferruleStart, -edge)}, LineTo{at(eraserStart + underlap, -edge)},
          LineTo{at(eraserStart + underlap, edge)}, LineTo{at(ferruleStart, edge)}, Close{}};
}

Path eraser() {
  Path path{MoveTo{at(eraserStart, -edge)}};
  appendEraserEnd(path);
  path.push_back(LineTo{at(eraserStart, edge)});
  path.push_back(Close{});
  return path;
}

// A crimp in the ferrule's metal, `third` thirds of the way along it, stopping
// short of the body's edges.
Path rib(int third) {
  const double along = ferruleStart + (eraserStart - ferruleStart) * third / 3;
  constexpr double inset = 0.25;
  return {MoveTo{at(along, -edge + inset)}, LineTo{at(along, edge - inset)}};
}

Path ferruleEdges() {
  return {MoveTo{at(ferruleStart, -edge)}, LineTo{at(ferruleStart, edge)},
          MoveTo{at(eraserStart, -edge)}, LineTo{at(eraserStart, edge)}};
}

Layer filled(Path path, Rgba color) { return {std::move(path), color, std::nullopt, 0}; }
Layer stroked(Path path, double width) { return {std::move(path), std::nullopt, ink, width}; }

Mark buildFull() {
  return {
      outline(),
      cream,
      cream,
      106.5,
      {filled(cone(), wood), filled(graphite(), ink), filled(band(-3, -1), paintLight),
       filled(band(-1, 1), paintMiddle), filled(band(1, 3), paintDark), filled(ferrule(), metal),
       filled(eraser(), rubber), stroked(rib(1), 18.02), stroked(rib(2), 18.02),
       stroked(seams(), 22.53), stroked(ferruleEdges(), 22.53), stroked(outline(), 34.82)}};
}

Mark buildSmall() {
  return {outline(),
          cream,
          cream,
          118.68,
          {filled(cone(), wood), filled(graphite(), ink), filled(band(-3, -1), paintLight),
           filled(band(-1, 3), paintMiddle), filled(ferrule(), metal), filled(eraser(), rubber),
           stroked(seams(), 29.29), stroked(ferruleEdges(), 29.29), stroked(outline(), 47.0)}};
}

}  // namespace

const Mark& full() {
  static const Mark mark = buildFull();
  return mark;
}

const Mark& small() {
  static const Mark mark = buildSmall();
  return mark;
}

const Mark& markForSize(double size) { return size <= 24 ? small() : full(); }

}  // namespace vellora::brand
