#include "bridge/download_names.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellora {
namespace {

namespace fs = std::filesystem;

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

TEST(DownloadNames, UniqueNamesCountUpFromTwo) {
  const fs::path dir =
      fs::temp_directory_path() / ("vellora-downloads-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto take = [&](std::string_view name) {
    auto path = uniqueDestination(dir, name);
    std::ofstream(path) << "x";
    return path.filename().string();
  };
  EXPECT_EQ(take("board.png"), "board.png");
  EXPECT_EQ(take("board.png"), "board 2.png");
  EXPECT_EQ(take("board.png"), "board 3.png");
  EXPECT_EQ(take("notes"), "notes");
  EXPECT_EQ(take("notes"), "notes 2");
  EXPECT_EQ(take("archive.tar.gz"), "archive.tar.gz");
  EXPECT_EQ(take("archive.tar.gz"), "archive.tar 2.gz");
  // A dangling link counts as taken: the download must not follow it.
  fs::create_symlink(dir / "nowhere", dir / "link.txt");
  EXPECT_EQ(uniqueDestination(dir, "link.txt").filename(), "link 2.txt");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vellora
