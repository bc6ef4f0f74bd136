/*
 * Keeps a rolling window of recent looks, each a list of page outlines, and turns them into steady
 * sheets. The outlines from all kept looks are grouped by the distance between their centres, and
 * groups with enough members are kept. Each kept group becomes one outline by taking the middle
 * value of every coordinate separately. remember feeds in looks over time, and sheets only reads
 * them.
 */
#include "analysis/sheet_memory.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vellora {
namespace {

// Each of the eight coordinates on its own: the value at index ⌊n ÷ 2⌋ of the sorted members.
PageQuad smoothed(const std::vector<const PageQuad*>& members) {
  // For an even count this takes the upper of the two middle values: four members give index 2.
  auto pick = [&](auto field) {
    std::vector<double> values;
    values.reserve(members.size());
    for (const auto* q : members) values.push_back(field(*q));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  PageQuad q;
  q.topLeft = {pick([](const PageQuad& m) { return m.topLeft.x; }),
               pick([](const PageQuad& m) { return m.topLeft.y; })};
  q.topRight = {pick([](const PageQuad& m) { return m.topRight.x; }),
                pick([](const PageQuad& m) { return m.topRight.y; })};
  q.bottomRight = {pick([](const PageQuad& m) { return m.bottomRight.x; }),
                   pick([](const PageQuad& m) { return m.bottomRight.y; })};
  q.bottomLeft = {pick([](const PageQuad& m) { return m.bottomLeft.x; }),
                  pick([](const PageQuad& m) { return m.bottomLeft.y; })};
  return q;
}

}  // namespace

// Erasing from the front keeps the looks oldest first. At most one look is dropped per call, so
// the size stays at capacity once it is reached.
void SheetMemory::remember(std::vector<PageQuad> rects) {
  looks.push_back(std::move(rects));
  if (looks.size() > capacity) looks.erase(looks.begin());
}

std::vector<PageQuad> SheetMemory::sheets(int minHits) const {
  struct Group {
    Point founder;
    std::vector<const PageQuad*> members;
  };
  std::vector<Group> groups;
  for (const auto& look : looks) {
    for (const auto& quad : look) {
      const Point c = quad.center();
      // A quad joins the first group whose founding centre lies within 0.08 of its own. The
      // founder never moves, so the grouping depends on arrival order. Two outlines from one look
      // can both join a group and count as two hits.
      auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
        return std::hypot(c.x - g.founder.x, c.y - g.founder.y) < 0.08;
      });
      if (group == groups.end()) {
        // Members point into looks, so the pointers last only for this const call.
        groups.push_back({c, {&quad}});
      } else {
        group->members.push_back(&quad);
      }
    }
  }
  std::vector<PageQuad> result;
  for (const auto& group : groups) {
    if (static_cast<int>(group.members.size()) >= minHits)
      result.push_back(smoothed(group.members));
  }
  // Stable, so sheets with equal centre x keep the order in which their groups were founded.
  std::stable_sort(result.begin(), result.end(), [](const PageQuad& a, const PageQuad& b) {
    return a.center().x < b.center().x;
  });
  return result;
}

}  // namespace vellora
