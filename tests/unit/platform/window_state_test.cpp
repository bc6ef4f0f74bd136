/*
 * Checks WindowStateFile's save and load round trip for several named windows sharing one key
 * file, including creating missing folders on first save. An entry with a negative, non-numeric,
 * overlarge or missing field loads as no geometry rather than a size. So does a file that is not a
 * key file at all.
 */
#include "platform/window_state.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellora {
namespace {

namespace fs = std::filesystem;

TEST(WindowStateFile, KeepsEachWindowBesideTheOthers) {
  const fs::path dir =
      fs::temp_directory_path() / ("vellora-windows-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const WindowStateFile file(dir / "state" / "windows.ini");
  EXPECT_EQ(file.load("VelloraMain"), std::nullopt) << "never saved";

  file.save("VelloraMain", {1200, 800, true});
  file.save("Other", {300, 200, false});
  EXPECT_EQ(file.load("VelloraMain"), (WindowGeometry{1200, 800, true}));
  EXPECT_EQ(file.load("Other"), (WindowGeometry{300, 200, false}));

  // A damaged or foreign entry is not a size to open with.
  for (const char* text : {"[VelloraMain]\nwidth=-4\nheight=800\nmaximized=false\n",
                           "[VelloraMain]\nwidth=wide\nheight=800\nmaximized=false\n",
                           "[VelloraMain]\nwidth=90000\nheight=800\nmaximized=false\n",
                           "[VelloraMain]\nwidth=900\n", "\x01\x02 not a key file"}) {
    // Truncating replaces the whole file, so the Other entry is dropped too.
    std::ofstream(dir / "state" / "windows.ini", std::ios::trunc) << text;
    EXPECT_EQ(file.load("VelloraMain"), std::nullopt) << text;
  }
  // Saving over a damaged file must still produce an entry that loads.
  file.save("VelloraMain", {900, 600, false});
  EXPECT_EQ(file.load("VelloraMain"), (WindowGeometry{900, 600, false}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vellora
