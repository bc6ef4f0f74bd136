#pragma once
// The commands of vellora-paper. Each writes its results to `out`, its
// complaints to `err`, and returns the exit status.

#include <iosfwd>
#include <string>
#include <vector>

namespace vellora::paperTool {

// One JSON object per file: quad, confidence, rects, hands, ms.
int look(const std::vector<std::string>& files, bool hands, std::ostream& out, std::ostream& err);
// The difference of the greys of two pictures, as JSON.
int diff(const std::string& reference, const std::string& next, std::ostream& out,
         std::ostream& err);
// Median milliseconds of each analysis step on one picture.
int bench(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace vellora::paperTool
