// The updater against the local service's feeds: what each feed makes the
// student see, that nothing is opened without them, and that an updater that
// goes while a check is under way hears nothing more.

#include <gtest/gtest.h>

#include "app/updates.h"
#include "platform/checked_request.h"
#include "support/local_service.h"
#include "support/spin.h"

namespace vellora::testing {
namespace {

using Verdict = UpdateReading::Verdict;

// What the prompt was told, one line per call, plus the download callback from the last offer.
struct Told {
  std::vector<std::string> lines;
  std::function<void()> download;
};

class RecordingPrompt final : public UpdatePrompt {
 public:
  explicit RecordingPrompt(Told& told) : told_(told) {}
  void offer(const UpdateOffer& offer, const std::string&,
             std::function<void()> download) override {
    // Offers are recorded as "offer <version>: <notes>", the form the expected lines below are
    // written in.
    told_.lines.push_back("offer " + offer.version + ": " + offer.notes);
    told_.download = std::move(download);
  }
  void upToDate(const std::string&) override { told_.lines.push_back("up to date"); }
  void failed() override { told_.lines.push_back("failed"); }

 private:
  Told& told_;
};

// Records each URL handed to the desktop instead of opening it.
struct RecordingDesktop final : Desktop {
  std::vector<std::string> opened;
  void open(const Url& url) override { opened.push_back(url.text()); }
};

class UpdatesEndToEnd : public ::testing::Test {
 protected:
  std::unique_ptr<Updates> updater(const std::string& path, bool httpsOnly = false) {
    // The feed's allowed origin is the local service root, and every reading lands in the
    // fixture's readings through setOnChecked.
    auto u = std::make_unique<Updates>(
        Updates::Feed{*Url::parse(service.url(path)), *Origin::of(*Url::parse(service.url("/"))),
                      httpsOnly},
        desktop, std::make_unique<RecordingPrompt>(told));
    u->setOnChecked([this](const UpdateReading& reading) { readings.push_back(reading); });
    return u;
  }
  // Checks, and waits for the answer.
  UpdateReading check(const std::string& path, bool quiet = false) {
    // Clearing first makes told and readings reflect only this check.
    told = {};
    readings.clear();
    auto u = updater(path);
    quiet ? u->checkQuietly() : u->checkNow();
    EXPECT_TRUE(spinUntil([&] { return !readings.empty(); }, std::chrono::seconds(20))) << path;
    // A check that never answers within 20 s yields a default reading after the failed
    // expectation.
    return readings.empty() ? UpdateReading{} : readings.back();
  }

  LocalService service;
  RecordingDesktop desktop;
  Told told;
  std::vector<UpdateReading> readings;
};

TEST_F(UpdatesEndToEnd, EachFeedIsReadAsItShouldBe) {
  struct Case {
    const char* path;
    Verdict verdict;
    const char* told;
  };
  const char* offer =
      "offer 999.0.0: Pages open faster, and the camera finds the paper in dim light.";
  for (const Case& c : {Case{"/desktop/linux/update-newer.json", Verdict::newer, offer},
                        Case{"/desktop/linux/update.json", Verdict::upToDate, "up to date"},
                        Case{"/desktop/linux/update-older.json", Verdict::upToDate, "up to date"},
                        Case{"/desktop/linux/update-broken.json", Verdict::unusable, "failed"},
                        Case{"/desktop/linux/update-huge.json", Verdict::unusable, "failed"},
                        Case{"/desktop/linux/update-foreign.json", Verdict::unusable, "failed"},
                        Case{"/desktop/linux/no-such-feed.json", Verdict::unusable, "failed"}}) {
    const auto reading = check(c.path);
    EXPECT_EQ(reading.verdict, c.verdict) << c.path << ": " << reading.why;
    // Each feed must produce exactly one line for the student.
    EXPECT_EQ(told.lines, std::vector<std::string>{c.told}) << c.path;
  }
  EXPECT_TRUE(desktop.opened.empty()) << "nothing is opened on its own";
}

TEST_F(UpdatesEndToEnd, ARedirectIsFollowedOnlyWhereTheFeedItselfMayBe) {
  // The production origin here is the local service; another port on this
  // machine is another origin, as plain http elsewhere would be.
  const LocalService elsewhere;
  const std::string feed = "/desktop/linux/update-newer.json";
  EXPECT_EQ(check("/redirect/here" + feed).verdict, Verdict::newer);
  EXPECT_EQ(check("/redirect/here/redirect/here" + feed).verdict, Verdict::newer);
  const std::string away = "/redirect/port/" + elsewhere.url("").substr(17) + feed;
  const auto refused = check(away);
  EXPECT_EQ(refused.verdict, Verdict::unusable);
  EXPECT_NE(refused.why.find("not followed"), std::string::npos) << refused.why;
  std::string loop = feed;
  // The loop runs mostRedirects plus one times, so the chain is one hop longer than allowed: a
  // limit of n gives n+1 redirects.
  for (int hop = 0; hop <= mostRedirects; ++hop) loop = "/redirect/here" + loop;
  EXPECT_NE(check(loop).why.find("too many redirects"), std::string::npos);
}

TEST_F(UpdatesEndToEnd, TheDownloadPageOpensOnlyWhenTheStudentAsks) {
  check("/desktop/linux/update-newer.json");
  ASSERT_TRUE(told.download);
  EXPECT_TRUE(desktop.opened.empty());
  // Only running the offer's callback records the download page.
  told.download();
  EXPECT_EQ(desktop.opened, std::vector<std::string>{service.url("/download/linux")});
}

TEST_F(UpdatesEndToEnd, TheQuietCheckSpeaksOnlyOfSomethingNew) {
  // Quiet checks of an up-to-date and a broken feed tell nothing; only the newer feed's offer adds
  // a line.
  check("/desktop/linux/update.json", true);
  check("/desktop/linux/update-broken.json", true);
  EXPECT_TRUE(told.lines.empty());
  check("/desktop/linux/update-newer.json", true);
  EXPECT_EQ(told.lines.size(), 1u);
}

TEST_F(UpdatesEndToEnd, APlainHttpFeedIsNeverFetched) {
  auto u = updater("/desktop/linux/update-newer.json", true);
  u->checkNow();
  // A plain http feed with httpsOnly is refused inside checkNow, so the reading is there before
  // any loop runs.
  ASSERT_EQ(readings.size(), 1u) << "refused at once";
  EXPECT_EQ(readings[0].verdict, Verdict::unusable);
  EXPECT_EQ(told.lines, std::vector<std::string>{"failed"});
}

TEST_F(UpdatesEndToEnd, AnUpdaterThatGoesMidCheckHearsNothingMore) {
  for (const char* path : {"/desktop/linux/update-newer.json", "/desktop/linux/update-huge.json"}) {
    // The updater is destroyed before its answer can come back, and its callback would write into
    // the fixture's readings.
    auto gone = updater(path);
    gone->checkNow();
    gone.reset();
    // A second check of the same feed, asked after: once it has its answer,
    // the first one's has come too.
    Told witnessTold;
    bool witnessed = false;
    Updates witness(
        {*Url::parse(service.url(path)), *Origin::of(*Url::parse(service.url("/"))), false},
        desktop, std::make_unique<RecordingPrompt>(witnessTold));
    witness.setOnChecked([&](const UpdateReading&) { witnessed = true; });
    witness.checkNow();
    ASSERT_TRUE(spinUntil([&] { return witnessed; }));
    // Pending events are drained for up to two seconds so any late answer to the destroyed updater
    // would already have been delivered.
    spinUntil([] { return !g_main_context_pending(nullptr); }, std::chrono::seconds(2));
    EXPECT_TRUE(readings.empty()) << path;
    EXPECT_TRUE(told.lines.empty()) << path;
  }
}

}  // namespace
}  // namespace vellora::testing
