#include "analysis/geometric_page_finder.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(GeometricPageFinder, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace vellora
