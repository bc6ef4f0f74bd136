#include "analysis/page_evidence.h"

#include <algorithm>
#include <cmath>

namespace vellora {
namespace {

// Paper is at least this much brighter than the desk just beyond its edge.
constexpr float kStepShare = 0.12f;

double median(std::vector<float>& values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

PageEvidence weighOutline(const paperLikeness::Sampler& picture, const PixelQuad& outline,
                          const std::vector<Occluder>& occluders, double reach) {
  const PixelQuad q = pixelQuad::clockwise(outline);
  struct Sample {
    int side;
    float inside, outside;
  };
  std::vector<Sample> samples;
  // Samples where the outline runs along the picture's border: only the
  // paper side is in view.
  std::vector<Sample> atBorder;
  int total = 0;
  for (int s = 0; s < 4; ++s) {
    const cv::Point2d a = q[s];
    const cv::Point2d b = q[(s + 1) % 4];
    const double length = cv::norm(b - a);
    if (length < 1) continue;
    const cv::Point2d along = (b - a) / length;
    // Clockwise on screen, so the outside is to the left of the direction of travel.
    const cv::Point2d out(along.y, -along.x);
    const int count = std::clamp(static_cast<int>(length / 2), 8, 80);
    for (int k = 0; k < count; ++k) {
      // Corners are left out: there the two sides' neighbourhoods mix.
      const double u = 0.06 + 0.88 * (k + 0.5) / count;
      const cv::Point2d p = a + (b - a) * u;
      ++total;
      if (!picture.inside(p - out * reach) || !picture.inside(p - out * (2 * reach)) ||
          occluded(p, occluders)) {
        continue;
      }
      const float inside = (picture.at(p - out * reach) + picture.at(p - out * (2 * reach))) / 2;
      if (!picture.inside(p + out * (2 * reach))) {
        atBorder.push_back({s, inside, 0});
        continue;
      }
      const float outside = (picture.at(p + out * reach) + picture.at(p + out * (2 * reach))) / 2;
      samples.push_back({s, inside, outside});
    }
  }
  PageEvidence evidence;
  if (samples.empty() || total == 0) return evidence;
  std::vector<float> insides, outsides, steps, shares;
  for (const auto& sample : samples) {
    insides.push_back(sample.inside);
    outsides.push_back(sample.outside);
    steps.push_back(sample.inside - sample.outside);
    shares.push_back(steps.back() / std::max(1.0f, sample.inside));
  }
  evidence.inside = median(insides);
  evidence.outside = median(outsides);
  evidence.contrast = evidence.inside - evidence.outside;
  // The typical step, taken sample by sample so that light falling
  // unevenly along the outline does not blur it.
  const double step = median(steps);
  const double share = median(shares);
  evidence.seenShare = static_cast<double>(samples.size()) / total;
  // Steps are judged against the paper's own brightness, so a side running
  // through shadow counts as much as one in full light.
  for (const auto& sample : samples) {
    auto& side = evidence.sides[sample.side];
    ++side.seen;
    if (sample.inside - sample.outside >= std::max(8.0f, kStepShare * sample.inside)) {
      ++side.supported;
    }
  }
  // Where the sheet leaves the picture, the strip just inside the border is
  // paper all along; a bright patch of desk reaching the border is not. A
  // sample there counts for the outline when it looks more like the paper
  // than like the desk along the rest of the outline.
  const double paperOrDesk = (evidence.inside + evidence.outside) / 2;
  for (const auto& sample : atBorder) {
    auto& side = evidence.sides[sample.side];
    ++side.seen;
    if (sample.inside >= paperOrDesk) {
      ++side.supported;
    }
  }

  // A side needs a few samples in view to speak for the outline.
  int seenSides = 0;
  double sum = 0;
  double weakest = 1;
  for (const auto& side : evidence.sides) {
    if (side.seen < 6) continue;
    const double support = static_cast<double>(side.supported) / side.seen;
    ++seenSides;
    sum += support;
    weakest = std::min(weakest, support);
  }
  if (seenSides < 2) return evidence;
  const double mean = sum / seenSides;
  const double contrastFactor =
      std::min(std::clamp((step - 10) / 20, 0.0, 1.0), std::clamp((share - 0.05) / 0.15, 0.0, 1.0));
  const double seenFactor = std::clamp(evidence.seenShare / 0.6, 0.0, 1.0);
  const double sidesFactor = seenSides >= 3 ? 1.0 : 0.6;
  evidence.confidence =
      static_cast<float>(contrastFactor * seenFactor * sidesFactor * (0.5 * mean + 0.5 * weakest));
  return evidence;
}

}  // namespace vellora
