#pragma once
// How well an outline sits on a sheet: along each side, is the picture
// paper-like just inside and desk-like just outside? Where a side runs along
// the picture's border only its inside is judged; stretches beyond the
// picture or near a hand count neither for nor against a side.

#include <array>
#include <vector>

#include "analysis/page_occluders.h"
#include "analysis/page_pixel_quad.h"
#include "analysis/paper_likeness.h"

namespace vellora {

struct SideEvidence {
  int seen = 0;       // samples with the paper side in view
  int supported = 0;  // of those, samples on a paper-to-desk step (or paper at the border)
};

struct PageEvidence {
  std::array<SideEvidence, 4> sides;
  double inside = 0;     // typical likeness just inside the outline
  double outside = 0;    // and just outside it
  double contrast = 0;   // inside less outside
  double seenShare = 0;  // of the outline's samples
  float confidence = 0;  // 0…1
};

// `reach` is how far (pixels of the sampler) either side of the outline the
// paper and the desk are read; it should cover the blur of a sharp edge.
PageEvidence weighOutline(const paperLikeness::Sampler& picture, const PixelQuad& outline,
                          const std::vector<Occluder>& occluders, double reach);

}  // namespace vellora
