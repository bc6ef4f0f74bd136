/*
 * Implements vellora-paper's look, diff and bench commands on top of the analysis library. Each
 * command reads its pictures through read(), which reports an unreadable file on err and yields an
 * empty matrix. It then runs the standard analyzer or the grey-page comparison and writes one line
 * of JSON per result to out. Points become [x, y] arrays, and quads become four points clockwise
 * from the top left. Timings use the steady clock, and bench reports medians of repeated runs.
 */
#include "paper_commands.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>

#include "analysis/image_ops.h"
#include "analysis/page_diff.h"
#include "analysis/page_grey.h"
#include "analysis/page_scan.h"
#include "analysis/standard_analyzer.h"

namespace vellora::paperTool {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The picture in a file; an empty matrix, and one line on `err`, when it cannot be read.
cv::Mat read(const std::string& file, std::ostream& err) {
  // imread returns an empty matrix for a missing or unknown file but can throw on others; both
  // cases end empty, so callers have one thing to test.
  cv::Mat picture;
  try {
    picture = cv::imread(file, cv::IMREAD_COLOR);
  } catch (const cv::Exception&) {
    picture.release();
  }
  // The file name goes through JSON so that quotes and control characters in it print escaped.
  if (picture.empty()) err << "vellora-paper: can't read " << json(file).dump() << '\n';
  return picture;
}

json point(Point p) { return json::array({p.x, p.y}); }

json corners(const PageQuad& q) {
  return json::array(
      {point(q.topLeft), point(q.topRight), point(q.bottomRight), point(q.bottomLeft)});
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs `step` `runs` times and returns the middle of the sorted times; with the default 15 that is
// index 7, so a few slow runs do not move it. runs must be at least 1.
double medianMilliseconds(const std::function<void()>& step, int runs = 15) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    step();
    times.push_back(millisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

// An unreadable file sets the status to 1, but the remaining files are still analysed; each time
// covers the analysis only, not the reading.
int look(const std::vector<std::string>& files, bool hands, std::ostream& out, std::ostream& err) {
  const auto analyzer = standardAnalyzer();
  int status = 0;
  for (const auto& file : files) {
    const cv::Mat picture = read(file, err);
    if (picture.empty()) {
      status = 1;
      continue;
    }
    const auto start = Clock::now();
    const PageLook found = analyzer->look(picture, hands);
    const double ms = millisecondsSince(start);
    json rects = json::array();
    for (const auto& r : found.rects) rects.push_back(corners(r));
    json handPoints = json::array();
    for (const auto& p : found.hands) handPoints.push_back(point(p));
    // quad is null when no page was found.
    out << json{{"file", file},
                {"quad", found.quad ? corners(*found.quad) : json(nullptr)},
                {"confidence", found.confidence},
                {"rects", rects},
                {"hands", handPoints},
                {"ms", ms}}
               .dump()
        << '\n';
  }
  return status;
}

int diff(const std::string& reference, const std::string& next, std::ostream& out,
         std::ostream& err) {
  const cv::Mat a = read(reference, err), b = read(next, err);
  if (a.empty() || b.empty()) return 1;
  // PageGrey::of gives nothing for a picture too small to compare, and that is reported apart from
  // read errors.
  const auto greyA = PageGrey::of(imageOps::fromPicture(a));
  const auto greyB = PageGrey::of(imageOps::fromPicture(b));
  if (!greyA || !greyB) {
    err << "vellora-paper: the pictures are too small to compare\n";
    return 1;
  }
  const PageDiff d = PageDiff::between(*greyA, *greyB);
  out << json{{"differs", d.differs},
              {"marks", d.marks},
              {"changedArea", d.changedArea},
              {"vanished", d.vanished}}
             .dump()
      << '\n';
  return 0;
}

int bench(const std::string& file, std::ostream& out, std::ostream& err) {
  const cv::Mat picture = read(file, err);
  if (picture.empty()) return 1;
  const auto analyzer = standardAnalyzer();
  const cv::Mat image = imageOps::fromPicture(picture);
  const auto grey = PageGrey::of(image);
  json steps;
  // look with hands also does the outline work, so the hands figure is the difference of two
  // medians; for example, 40 ms with hands and 25 ms without gives 15.
  steps["outlineAndRectangles"] = medianMilliseconds([&] { analyzer->look(picture, false); });
  steps["hands"] = medianMilliseconds([&] { analyzer->look(picture, true); }) -
                   steps["outlineAndRectangles"].get<double>();
  steps["grey"] = medianMilliseconds([&] { PageGrey::of(image); });
  steps["evened"] = medianMilliseconds([&] { PageScan::evened(image); });
  // The grey page is compared with itself only when it exists, so for a small picture the "diff"
  // key is left out.
  if (grey) steps["diff"] = medianMilliseconds([&] { PageDiff::between(*grey, *grey); });
  out << json{{"file", file},
              {"width", picture.cols},
              {"height", picture.rows},
              {"medianMs", steps}}
             .dump()
      << '\n';
  return 0;
}

}  // namespace vellora::paperTool
