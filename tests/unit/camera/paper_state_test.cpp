/*
 * Checks how camera sources name and label themselves, the fixed error sentences, and how page
 * flags are written as JSON. Also checks how a captured photo becomes JSON, carrying base64 image
 * data and an age in milliseconds.
 */
#include "camera/paper_state.h"

#include <gtest/gtest.h>

#include "camera/paper_capture.h"

namespace vellora {
namespace {

TEST(PaperSource, NamesAndLabels) {
  struct Case {
    PaperSource source;
    const char* name;
    const char* label;
  };
  // A Desk View name that already contains those words, in any case, is used as it is. Otherwise
  // the label gets a "Desk View · " prefix. A default-constructed source is the none case.
  const Case cases[] = {
      {{PaperSource::DeskView{"Ada’s iPhone Desk View Camera"}},
       "deskView",
       "Ada’s iPhone Desk View Camera"},
      {{PaperSource::DeskView{"DESK VIEW"}}, "deskView", "DESK VIEW"},
      {{PaperSource::DeskView{"Ada’s Phone"}}, "deskView", "Desk View · Ada’s Phone"},
      {{PaperSource::Camera{"Integrated Webcam"}}, "camera", "Integrated Webcam"},
      {{PaperSource::Fixture{}}, "fixture", "Test pictures"},
      {{}, "none", "No camera"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.source.name(), c.name);
    EXPECT_EQ(c.source.label(), c.label);
  }
  // Equality compares the kind of source as well as its name, so "A" as a Camera differs from "A"
  // as a DeskView.
  EXPECT_EQ((PaperSource{PaperSource::Camera{"A"}}), (PaperSource{PaperSource::Camera{"A"}}));
  EXPECT_NE((PaperSource{PaperSource::Camera{"A"}}), (PaperSource{PaperSource::DeskView{"A"}}));
}

TEST(PaperState, SentencesAndPageFlags) {
  EXPECT_STREQ(sentence(PaperError::closed), "Paper is off.");
  EXPECT_STREQ(sentence(PaperError::noFrame), "The camera hasn\u2019t shown a picture yet.");
  PageState page;
  page.found = page.glare = true;
  const auto json = page.json();
  // All nine keys are written, so flags left unset, such as newPage, appear as false.
  EXPECT_EQ(json.size(), 9u);
  EXPECT_EQ(json["found"], true);
  EXPECT_EQ(json["glare"], true);
  EXPECT_EQ(json["newPage"], false);
}

TEST(PaperCapture, JsonCarriesStandardBase64AndTheAge) {
  // These are standard RFC 4648 vectors with padding. The last one checks that the standard
  // alphabet's "/" is used rather than a URL-safe character.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(base64(std::vector<unsigned char>(plain.begin(), plain.end())), encoded) << plain;
  }
  PaperCapture photo;
  photo.id = 3;
  photo.jpeg = {0xFF, 0xD8, 0xFF};
  photo.width = 1200;
  photo.height = 900;
  photo.page = photo.cutOff = true;
  photo.takenAt = MonoTime(std::chrono::seconds(100));
  // The age is the gap between the given time and takenAt: 2,345,999 µs becomes 2345 ms.
  const auto json = photo.json(photo.takenAt + std::chrono::microseconds(2'345'999));
  EXPECT_EQ(json.size(), 11u);
  // Three JPEG bytes encode to exactly four base64 characters, with no padding.
  EXPECT_EQ(json["image"], "/9j/");
  EXPECT_EQ(json["mediaType"], "image/jpeg");
  EXPECT_EQ(json["age"], 2345);  // truncated toward zero
  EXPECT_EQ(json["cutOff"], true);
  EXPECT_EQ(json["hand"], false);
}

}  // namespace
}  // namespace vellora
