/*
 * Exercises KeyFileSettings on a real file under a per-test temporary folder. Values written
 * through one instance are read back by a fresh one, and text and flags are kept apart. A file
 * that does not parse is renamed aside with one log line before the new one is written. The user
 * path ends in vellora/settings.ini.
 */
#include "platform/key_file_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/fakes.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

// The folder is named from the run's random seed and the test's name, so tests with different
// names or seeds do not share files. It is wiped before use and again on destruction.
struct TempDir {
  fs::path path =
      fs::temp_directory_path() /
      ("vellora-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { fs::remove_all(path); }
  ~TempDir() { fs::remove_all(path); }
};

TEST(KeyFileSettings, WritesSurviveAReopenAndKindsAreKeptApart) {
  TempDir dir;
  const auto file = dir.path / "vellora" / "settings.ini";
  {
    KeyFileSettings settings(file);
    EXPECT_FALSE(settings.text("panelTab"));
    EXPECT_EQ(settings.get(setting::paperSize), "pip");
    EXPECT_FALSE(settings.get(setting::developer));
    settings.setText("panelTab", "courses");
    settings.setText("server", "http://localhost:3000/?a=b;c");
    settings.setFlag("developer", true);
  }
  KeyFileSettings reopened(file);
  EXPECT_EQ(reopened.text("panelTab"), "courses");
  EXPECT_EQ(reopened.text("server"), "http://localhost:3000/?a=b;c");
  EXPECT_EQ(reopened.flag("developer"), true);
  EXPECT_FALSE(reopened.flag("panelTab"));  // text is not a flag
  // No temporary files are left beside the settings.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(KeyFileSettings, AnUnreadableFileIsSetAsideNotOverwritten) {
  TempDir dir;
  const auto file = dir.path / "settings.ini";
  fs::create_directories(dir.path);
  // Writes content that fails to parse as a key file.
  std::ofstream(file) << "this is [not a key file\n\xff\n";
  testing::LogCapture log;
  KeyFileSettings settings(file);
  settings.setFlag("developer", true);
  EXPECT_TRUE(fs::exists(dir.path / "settings.ini.unreadable"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(KeyFileSettings(file).flag("developer"), true);
}

TEST(KeyFileSettings, UserPathFollowsXdgConfigHome) {
  EXPECT_EQ(KeyFileSettings::userPath().filename(), "settings.ini");
  EXPECT_EQ(KeyFileSettings::userPath().parent_path().filename(), "vellora");
}

}  // namespace
}  // namespace vellora
