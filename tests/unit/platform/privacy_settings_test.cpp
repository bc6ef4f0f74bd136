// Finding and starting the desktop's camera privacy settings, with a stand-in
// program on a PATH of the test's own.

#include "platform/privacy_settings.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/fakes.h"
#include "support/spin.h"

namespace vellora {
namespace {

// A scratch folder that is the whole PATH while the object lives.
class OwnPath {
 public:
  // g_dir_make_tmp returns an allocated name, which is copied and then freed. PATH becomes just
  // this folder, so only programs placed here can be found. An unset PATH is restored as an empty
  // one.
  OwnPath() {
    gchar* dir = g_dir_make_tmp("vellora-path-XXXXXX", nullptr);
    dir_ = dir;
    g_free(dir);
    const char* path = g_getenv("PATH");
    saved_ = path ? path : "";
    g_setenv("PATH", dir_.c_str(), TRUE);
  }
  ~OwnPath() {
    g_setenv("PATH", saved_.c_str(), TRUE);
    // Removes the program and its output before the folder, because g_rmdir only removes an empty
    // folder.
    for (const char* name : {"gnome-control-center", "args"}) g_remove((dir_ + "/" + name).c_str());
    g_rmdir(dir_.c_str());
  }
  OwnPath(const OwnPath&) = delete;
  OwnPath& operator=(const OwnPath&) = delete;

  // A settings program that writes its arguments, one a line, to "args".
  std::string addSettings(bool executable) {
    std::string program = dir_ + "/gnome-control-center";
    // The script sets its own PATH to reach printf and mv, since the test's PATH holds only the
    // scratch folder. Writing to a .part file and renaming it means a reader sees args only once
    // it is complete.
    std::ofstream(program) << "#!/bin/sh\n"
                              "PATH=/usr/bin:/bin\n"
                              "printf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \""
                           << dir_ << "/args\"\n";
    // Without the execute bit, the program must not count as found.
    g_chmod(program.c_str(), executable ? 0755 : 0644);
    return program;
  }

  [[nodiscard]] std::string file(const char* name) const {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string dir_;
  std::string saved_;
};

TEST(CameraPrivacySettings, AreFoundOnlyAsAProgramOnPath) {
  {
    OwnPath path;
    // With an empty scratch folder there is no settings program, so no command.
    EXPECT_EQ(cameraPrivacySettingsCommand(), std::nullopt);
  }
  {
    OwnPath path;
    path.addSettings(false);
    EXPECT_EQ(cameraPrivacySettingsCommand(), std::nullopt);
  }
  {
    OwnPath path;
    const auto program = path.addSettings(true);
    // The command is the program's full path followed by the page argument camera.
    EXPECT_EQ(cameraPrivacySettingsCommand(), (std::vector<std::string>{program, "camera"}));
  }
}

TEST(CameraPrivacySettings, OpenOnTheCameraPageOrSayWhyNot) {
  {
    OwnPath path;
    path.addSettings(true);
    EXPECT_TRUE(openCameraPrivacySettings());
    // The program may finish after the call returns, so the test spins until args has content
    // before reading it.
    EXPECT_TRUE(testing::spinUntil([&] { return !path.file("args").empty(); }));
    EXPECT_EQ(path.file("args"), "camera\n");
  }
  {
    OwnPath path;
    testing::LogCapture log;
    // With no program on PATH, the call fails and logs exactly one line carrying the app's prefix.
    EXPECT_FALSE(openCameraPrivacySettings());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with("Vellora paper: ")) << log.lines()[0];
  }
}

}  // namespace
}  // namespace vellora
