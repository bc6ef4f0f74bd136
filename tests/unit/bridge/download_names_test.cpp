#include "bridge/download_names.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(DownloadNames, HostileNamesBecomePlainFileNames) {
  struct Case {
    std::string suggested, plain;
  };
  const Case cases[] = {
      {"board.png", "board.png"}, {"../../x", "x"},
      {"/etc/passwd", "passwd"},  {"..\\..\\win.ini", "win.ini"},
      {".bashrc", "bashrc"},      {"...", "download"},
      {"..", "download"},         {"", "download"},
      {"dir/", "download"},       {"a\nb\tc\x7f.txt", "abc.txt"},
      {"  notes  ", "notes"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainFileName(c.suggested), c.plain) << c.suggested;

  std::string longName;
  for (int i = 0; i < 300; ++i) longName += "ü";
  const auto bounded = plainFileName(longName + ".png");
  EXPECT_LE(bounded.size(), 200u);
  EXPECT_TRUE(bounded.ends_with("ü.png"));
}

}  // namespace
}  // namespace vellora
