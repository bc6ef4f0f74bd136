/*
 * Tests the two steps a download goes through. makeStaging creates a new private folder inside the
 * downloads folder to write the file into. placeWithoutReplacing then moves the finished file into
 * the downloads folder under the wanted name, or under a numbered variant when anything already
 * has that name. Each test works in its own temporary root, which is cleared before the test and
 * removed after it.
 */
#include "platform/downloads_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace vellora {
namespace {

namespace fs = std::filesystem;

class DownloadsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("vellora-downloads-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    folder = root / "Downloads";
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(root); }

  // A finished download in a staging folder of its own.
  fs::path arrived(const std::string& text) {
    auto staging = downloadsFolder::makeStaging(folder);
    EXPECT_TRUE(staging.ok()) << staging.error();
    const fs::path file = *staging / "file";
    std::ofstream(file) << text;
    return file;
  }

  static std::string contents(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  std::string place(const std::string& text, const std::string& name) {
    auto placed = downloadsFolder::placeWithoutReplacing(arrived(text), folder, name);
    EXPECT_TRUE(placed.ok()) << placed.error();
    // Returns only the chosen file name, or an empty string when placement failed.
    return placed.ok() ? placed->filename().string() : "";
  }

  fs::path root, folder;
};

// Numbering starts at 2 and goes before the last extension: "board 2.png", then "notes 2" for a
// name with no extension, then "archive.tar 2.gz".
TEST_F(DownloadsFolder, NamesCountUpFromTwo) {
  EXPECT_EQ(place("a", "board.png"), "board.png");
  EXPECT_EQ(place("b", "board.png"), "board 2.png");
  EXPECT_EQ(place("c", "board.png"), "board 3.png");
  EXPECT_EQ(place("d", "notes"), "notes");
  EXPECT_EQ(place("e", "notes"), "notes 2");
  EXPECT_EQ(place("f", "archive.tar.gz"), "archive.tar.gz");
  EXPECT_EQ(place("g", "archive.tar.gz"), "archive.tar 2.gz");
  EXPECT_EQ(contents(folder / "board.png"), "a");
  EXPECT_EQ(contents(folder / "board 3.png"), "c");
}

// Any existing entry takes a name: a symlink to a file, a dangling symlink, a directory or a plain
// file. Placement neither writes through a link nor creates a link's target, and it leaves
// existing contents as they are.
TEST_F(DownloadsFolder, NothingThereIsReplacedOrFollowed) {
  fs::create_directories(root / "elsewhere");
  std::ofstream(root / "elsewhere" / "precious.txt") << "precious";
  fs::create_symlink(root / "elsewhere" / "precious.txt", folder / "notes.txt");
  fs::create_symlink(root / "elsewhere" / "missing.txt", folder / "plan.txt");
  fs::create_directories(folder / "report.pdf");
  std::ofstream(folder / "kept.txt") << "kept";

  EXPECT_EQ(place("new", "notes.txt"), "notes 2.txt");
  EXPECT_EQ(place("new", "plan.txt"), "plan 2.txt");
  EXPECT_EQ(place("new", "report.pdf"), "report 2.pdf");
  EXPECT_EQ(place("new", "kept.txt"), "kept 2.txt");
  EXPECT_EQ(contents(root / "elsewhere" / "precious.txt"), "precious");
  EXPECT_FALSE(fs::exists(root / "elsewhere" / "missing.txt"));
  EXPECT_EQ(contents(folder / "kept.txt"), "kept");
}

TEST_F(DownloadsFolder, StagingFoldersArePrivateAndNewEachTime) {
  auto first = downloadsFolder::makeStaging(folder);
  auto second = downloadsFolder::makeStaging(folder);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->parent_path(), folder);
  struct stat info {};
  ASSERT_EQ(::stat(first->c_str(), &info), 0);
  // Only the owner may read, write or enter. The last check shows that a missing downloads folder
  // makes creation fail instead of being created.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::is_empty(*first));
  EXPECT_FALSE(downloadsFolder::makeStaging(root / "missing").ok());
}

// Twelve threads place files under one name at the same time. Each file has to land under its own
// name, from "same.txt" to "same 12.txt".
TEST_F(DownloadsFolder, DownloadsOfOneNameAtOnceEachKeepTheirOwnFile) {
  constexpr int count = 12;
  std::vector<fs::path> files;
  for (int n = 0; n < count; ++n) files.push_back(arrived("copy " + std::to_string(n)));
  std::vector<std::thread> threads;
  for (const auto& file : files) {
    threads.emplace_back([&, file] {
      EXPECT_TRUE(downloadsFolder::placeWithoutReplacing(file, folder, "same.txt").ok());
    });
  }
  for (auto& thread : threads) thread.join();

  std::set<std::string> texts;
  for (int n = 1; n <= count; ++n) {
    // numberedName(name, 1) stands for the plain name. Twelve distinct, non-empty contents show
    // that every file arrived and none overwrote another.
    texts.insert(contents(folder / downloadsFolder::numberedName("same.txt", n)));
  }
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(count));
  EXPECT_FALSE(texts.contains(""));
}

// A missing source is an error, and no entry is left behind under the wanted name.
TEST_F(DownloadsFolder, AFileThatIsGoneIsAnErrorNotAName) {
  auto placed = downloadsFolder::placeWithoutReplacing(root / "nothing", folder, "x.txt");
  EXPECT_FALSE(placed.ok());
  EXPECT_FALSE(fs::exists(folder / "x.txt"));
}

}  // namespace
}  // namespace vellora
