#pragma once
// The analyzer the application uses: the geometric page finder and, when its
// models are installed, the hand detector.

#include <memory>

#include "analysis/page_look.h"

namespace vellora {

std::shared_ptr<PageAnalyzer> standardAnalyzer();

}  // namespace vellora
