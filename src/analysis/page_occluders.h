#pragma once
// Where the sheet may be hidden, such as under a hand: stretches of outline
// near an occluder count neither for nor against it.

#include <opencv2/core/types.hpp>

#include <algorithm>
#include <vector>

namespace vellora {

struct Occluder {
  cv::Point2d center;  // pixels of the picture being searched
  double radius = 0;
};

inline bool occluded(cv::Point2d p, const std::vector<Occluder>& occluders) {
  return std::any_of(occluders.begin(), occluders.end(),
                     [p](const Occluder& o) { return cv::norm(p - o.center) < o.radius; });
}

}  // namespace vellora
