#pragma once
// Sharpens an outline found on a downscaled copy: each side moves onto the
// strongest sustained paper-to-desk step near it in the full picture, and
// the corners become the crossings of the fitted sides.

#include <vector>

#include "analysis/page_occluders.h"
#include "analysis/page_pixel_quad.h"
#include "analysis/paper_likeness.h"

namespace vellora {

// `searchRadius`: how far (pixels) across each side a step is looked for.
// Sides out of view or without enough steps stay where they were.
PixelQuad fitSidesToEdges(const paperLikeness::Sampler& picture, const PixelQuad& outline,
                          const std::vector<Occluder>& occluders, double searchRadius);

}  // namespace vellora
