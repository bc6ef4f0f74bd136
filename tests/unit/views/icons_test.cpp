/*
 * Tests the icon table against the icon files in the source tree. It checks that the names are
 * unique, symbolic and cover the enum; that icon names and SVG files match one to one, allowing
 * "-rtl" twins; that the GResource manifest lists each SVG with blank stripping; and that each SVG
 * is a well-formed, fill-only 16×16 drawing. `xmlProblem` is a small tag-balance checker, used for
 * both the manifest and the SVGs.
 */
#include "views/icons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vellora {
namespace {

namespace fs = std::filesystem;

// Paths are resolved from VELLORA_SOURCE_DIR, so the checks read the source tree's data/icons.
const fs::path kIconsDir = fs::path(VELLORA_SOURCE_DIR) / "data" / "icons";
const fs::path kActionsDir = kIconsDir / "scalable" / "actions";

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// manifest test asserts against.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only direct children of the actions directory are scanned; the set holds the file names without
// ".svg", sorted and unique.
std::set<std::string> svgsOnDisk() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kActionsDir)) {
    if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
  }
  return names;
}

// Tag balance is what a truncated or hand-mangled file gets wrong; a full
// parser is not needed for files this small.
std::string xmlProblem(const std::string& text) {
  // Group 1 is a leading "/" for a closing tag, group 2 the element name, and group 3 a trailing
  // "/" for a self-closing tag. Attribute values must be quoted.
  static const std::regex tag(
      R"(<(/?)([A-Za-z][\w:.-]*)(?:\s+[\w:.-]+\s*=\s*(?:"[^"]*"|'[^']*'))*\s*(/?)>)");
  constexpr auto npos = std::string::npos;
  std::vector<std::string> open;
  bool rooted = false;
  std::size_t pos = text.starts_with("<?xml") ? text.find("?>") + 2 : 0;
  while (pos < text.size()) {
    const auto next = text.find('<', pos);
    const auto between = text.substr(pos, next == npos ? npos : next - pos);
    // Non-whitespace with no element open is text before the root or after it has closed.
    if (open.empty() && between.find_first_not_of(" \t\r\n") != npos)
      return "text outside the root";
    if (next == npos) break;
    if (text.compare(next, 4, "<!--") == 0) {
      const auto end = text.find("-->", next);
      if (end == npos) return "unclosed comment";
      pos = end + 3;
      continue;
    }
    std::smatch m;
    // match_continuous anchors the match at this '<', so a doctype, CDATA or later processing
    // instruction is reported as malformed.
    if (!std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(next), text.cend(), m, tag,
                           std::regex_constants::match_continuous)) {
      return "malformed tag at offset " + std::to_string(next);
    }
    const std::string name = m[2];
    if (m[1].length() > 0) {
      // A closing tag must match the innermost open element.
      if (open.empty() || open.back() != name) return "unbalanced </" + name + ">";
      open.pop_back();
    } else {
      // A second top-level element after the root has closed is rejected.
      if (open.empty() && rooted) return "second root <" + name + ">";
      rooted = true;
      // Self-closing elements never enter the stack.
      if (m[3].length() == 0) open.push_back(name);
    }
    pos = next + static_cast<std::size_t>(m.length());
  }
  if (!rooted) return "no root element";
  if (!open.empty()) return "unclosed <" + open.back() + ">";
  // An empty string means no problem was found; the tests compare against "".
  return {};
}

TEST(Icons, NamesAreUniqueSymbolicAndCoverTheEnum) {
  std::set<std::string> seen;
  for (const auto icon : allIcons()) {
    const std::string name = iconName(icon);
    // "vellora-", then lowercase words joined by hyphens, ending in "-symbolic".
    EXPECT_TRUE(std::regex_match(name, std::regex("vellora-[a-z]+(-[a-z]+)*-symbolic"))) << name;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
  }
  // An icon added after the one allIcons() stops at would have a name here.
  EXPECT_STREQ(iconName(static_cast<Icon>(allIcons().size())), "");
}

TEST(Icons, EveryNameHasAnSvgAndEverySvgAName) {
  std::set<std::string> named;
  for (const auto icon : allIcons()) named.insert(iconName(icon));
  const auto files = svgsOnDisk();
  for (const auto& name : named) EXPECT_TRUE(files.contains(name)) << "no file for " << name;
  // NAME-rtl is NAME's right-to-left twin, which the toolkit picks by itself.
  for (const auto& file : files) {
    const auto base = file.ends_with("-rtl") ? file.substr(0, file.size() - 4) : file;
    EXPECT_TRUE(named.contains(base)) << file << ".svg is not in the table";
  }
}

TEST(Icons, ManifestPutsEverySvgUnderTheAppIconPath) {
  const auto manifest = readFile(kIconsDir / "icons.gresource.xml");
  ASSERT_FALSE(manifest.empty());
  EXPECT_EQ(xmlProblem(manifest), "");
  EXPECT_NE(manifest.find(R"(prefix="/app/vellora/Vellora/icons")"), std::string::npos);

  // Group 1 holds the attributes and group 2 the path, relative to the icons directory.
  static const std::regex file(R"(<file([^>]*)>([^<]*)</file>)");
  std::set<std::string> listed;
  for (std::sregex_iterator it(manifest.begin(), manifest.end(), file), end; it != end; ++it) {
    const std::string path = (*it)[2];
    // Every listed file must carry xml-stripblanks preprocessing.
    EXPECT_NE((*it)[1].str().find(R"(preprocess="xml-stripblanks")"), std::string::npos) << path;
    EXPECT_TRUE(fs::exists(kIconsDir / path)) << path << " is listed but missing";
    listed.insert(path);
  }
  for (const auto& name : svgsOnDisk()) {
    EXPECT_TRUE(listed.contains("scalable/actions/" + name + ".svg")) << name << " is not listed";
  }
}

TEST(Icons, SvgsAreFilledOutlinesOnASixteenPixelGrid) {
  // GTK recolours symbolic icons by their fills; strokes, text, raster images,
  // effects and outside references would not follow the theme colour or stay crisp.
  static const std::regex forbidden(R"(stroke|<text|<image|<filter|gradient|<use|href)",
                                    std::regex::icase);
  // Only each shape's opening tag up to the first '>' is read, so group 2 holds its attributes.
  static const std::regex shape(R"(<(path|rect|circle|ellipse|polygon)\b([^>]*)>)");
  static const std::regex fill(R"re(fill\s*=\s*"([^"]*)")re");
  for (const auto& name : svgsOnDisk()) {
    SCOPED_TRACE(name);
    const auto svg = readFile(kActionsDir / (name + ".svg"));
    EXPECT_EQ(xmlProblem(svg), "");
    EXPECT_NE(svg.find(R"(viewBox="0 0 16 16")"), std::string::npos);
    std::smatch bad;
    if (std::regex_search(svg, bad, forbidden)) ADD_FAILURE() << "uses " << bad.str();
    int shapes = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), shape), end; it != end; ++it) {
      ++shapes;
      const std::string attributes = (*it)[2];
      std::smatch colour;
      // Each shape needs a fill attribute that is exactly #222222.
      EXPECT_TRUE(std::regex_search(attributes, colour, fill) && colour[1] == "#222222")
          << it->str();
    }
    // At least one shape must be drawn in each file.
    EXPECT_GT(shapes, 0);
  }
}

}  // namespace
}  // namespace vellora
