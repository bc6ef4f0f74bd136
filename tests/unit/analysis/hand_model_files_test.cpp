// Knowing the hand models: where they live and whether a file is the one we made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/hand_model_files.h"

namespace vellora::hands {
namespace {

// Tests the hand model file helpers. It checks SHA-256 digests of files of several lengths, the
// message checkModelFile gives for a wrong or missing file, and where the default model folder
// lies under XDG_DATA_HOME or HOME. It also checks which folder firstModelFolder picks from a
// list. Files are written to the temporary directory and removed afterwards. ScopedVariable sets
// an environment variable for one scope and, when the scope ends, restores the earlier value or
// unsets the variable. The check against the real default folder runs only when both models there
// pass.
std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(FileDigest, MatchesKnownSha256Values) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  const std::vector<Case> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Longer than the 64 KiB read buffer.
      {std::string(100000, 'a'),
       "6d1cf22d7cc09b085dfc25ee1a1f3ae0265804c607bc2074ad253bcc82fd81ee"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto path = writeFile("vellora-digest-" + std::to_string(i), cases[i].bytes);
    // fileDigest gives an optional hex string; comparing it with a std::string compares the
    // contained value, and an empty result never matches.
    EXPECT_EQ(fileDigest(path), std::string(cases[i].digest)) << "case " << i;
    std::filesystem::remove(path);
  }
  // An unreadable path gives an empty result rather than a digest.
  EXPECT_FALSE(fileDigest("/nonexistent/vellora/model.onnx"));
}

TEST(CheckModelFile, SaysWhatIsWrong) {
  const auto path = writeFile("vellora-model-abc.onnx", "abc");
  // checkModelFile gives no message when the digest matches and a message otherwise.
  EXPECT_FALSE(
      checkModelFile(path, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  const auto wrong = checkModelFile(path, expectedDigest(palmModelFile));
  ASSERT_TRUE(wrong);
  EXPECT_NE(wrong->find("not the expected model"), std::string::npos) << *wrong;
  std::filesystem::remove(path);

  // The same path, now removed, gives a different message, one that names the fetch tool.
  const auto missing = checkModelFile(path, expectedDigest(palmModelFile));
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("missing"), std::string::npos) << *missing;
  EXPECT_NE(missing->find("fetch-hand-models"), std::string::npos) << *missing;
}

// Sets an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer getenv returns may be invalidated by a later
    // setenv.
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Holds the caller's pointer, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(DefaultModelFolder, FollowsXdgDataHome) {
  const ScopedVariable home("HOME", "/home/someone");
  {
    const ScopedVariable data("XDG_DATA_HOME", "/data/here");
    EXPECT_EQ(defaultModelFolder(), std::filesystem::path("/data/here/vellora/models"));
  }
  // A relative value is ignored, as the XDG rules say.
  const ScopedVariable data("XDG_DATA_HOME", "relative");
  EXPECT_EQ(defaultModelFolder(),
            std::filesystem::path("/home/someone/.local/share/vellora/models"));
}

TEST(ModelFolder, TheStudentsOwnModelsFirstThenTheInstalledOnes) {
  // An empty list gives an empty path.
  EXPECT_EQ(firstModelFolder({}), std::filesystem::path());
  const auto empty = std::filesystem::temp_directory_path() / "vellora-no-models";
  std::filesystem::create_directories(empty);
  const auto wrong = std::filesystem::temp_directory_path() / "vellora-wrong-models";
  std::filesystem::create_directories(wrong);
  for (auto file : {palmModelFile, landmarkModelFile}) std::ofstream(wrong / file) << "not a model";
  // When no folder is usable, the first one is returned so that its problem is the one reported.
  EXPECT_EQ(firstModelFolder({empty, wrong}), empty) << "none usable: the first one's problem";
  // Beside the test program as beside an installed one: PREFIX/share/vellora/models.
  const auto program = std::filesystem::read_symlink("/proc/self/exe");
  // The installed folder is PREFIX/share/vellora/models, where PREFIX is the folder above the
  // running program's directory; on Linux, /proc/self/exe gives the program's path.
  EXPECT_EQ(installedModelFolder(),
            program.parent_path().parent_path() / "share" / "vellora" / "models");

  const auto real = defaultModelFolder();
  // checkModelFile gives nothing for a matching file, so both negations mean both real models are
  // in place.
  if (!checkModelFile(real / palmModelFile, expectedDigest(palmModelFile)) &&
      !checkModelFile(real / landmarkModelFile, expectedDigest(landmarkModelFile))) {
    EXPECT_EQ(firstModelFolder({empty, wrong, real}), real);
    // The first usable folder wins, whether it comes last or first in the list.
    EXPECT_EQ(firstModelFolder({real, empty}), real);
  }
  std::filesystem::remove_all(empty);
  std::filesystem::remove_all(wrong);
}

}  // namespace
}  // namespace vellora::hands
