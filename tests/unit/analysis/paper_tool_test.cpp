/*
 * Runs the paper tool's look and diff commands on sample desk pictures. Each command writes one
 * JSON object per line to the output stream, complaints go to the error stream, and the returned
 * status reports failure. The tests parse that output to check the keys, the counts and the error
 * lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "paper_commands.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;
// VELLORA_DESK_PAGES is a build definition pointing at the sample pictures.
const fs::path pages = VELLORA_DESK_PAGES;

// Each output line must be its own JSON object; a malformed line makes parse throw and fails the
// test.
std::vector<nlohmann::json> lines(const std::string& text) {
  std::vector<nlohmann::json> parsed;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
  return parsed;
}

TEST(PaperTool, LooksAtEveryReadableFileAndSaysWhichWereNot) {
  const fs::path empty = fs::temp_directory_path() / "vellora-empty.png";
  // A zero-byte file with a picture name, which cannot be read as a picture.
  std::ofstream(empty).close();
  std::ostringstream out, err;
  const int status = paperTool::look({(pages / "page-001.jpg").string(), "/no/such/file.png",
                                      empty.string(), (pages / "page-002.jpg").string()},
                                     false, out, err);
  fs::remove(empty);
  // One bad file makes the status nonzero, yet the readable ones are still reported.
  EXPECT_NE(status, 0);
  const auto found = lines(out.str());
  ASSERT_EQ(found.size(), 2u);
  for (const auto& look : found) {
    for (const char* key : {"file", "quad", "confidence", "rects", "hands", "ms"})
      EXPECT_TRUE(look.contains(key)) << key;
    // The quad is null when no page was found, and otherwise holds four corners.
    if (!look["quad"].is_null()) {
      EXPECT_EQ(look["quad"].size(), 4u);
    }
  }
  const std::string complaints = err.str();
  // There is one line for each of the two unreadable files.
  EXPECT_EQ(std::count(complaints.begin(), complaints.end(), '\n'), 2) << complaints;
  EXPECT_NE(err.str().find("/no/such/file.png"), std::string::npos);
}

TEST(PaperTool, APictureDoesNotDifferFromItself) {
  std::ostringstream out, err;
  ASSERT_EQ(paperTool::diff((pages / "page-003.jpg").string(), (pages / "page-003.jpg").string(),
                            out, err),
            0);
  const auto diff = lines(out.str()).at(0);
  EXPECT_EQ(diff["differs"], false);
  EXPECT_EQ(diff["marks"], 0);
  // An unreadable first picture makes the diff fail.
  EXPECT_NE(paperTool::diff("/no/such/a.png", (pages / "page-003.jpg").string(), out, err), 0);
}

}  // namespace
}  // namespace vellora
