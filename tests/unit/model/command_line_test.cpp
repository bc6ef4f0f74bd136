// The command line read before any window: version, help, and clear usage
// errors for what the program does not know.

#include "model/command_line.h"

#include <gtest/gtest.h>

#include "model/launch_options.h"

namespace vellora::commandLine {
namespace {

using Action = Request::Action;

// Each case reads a full argument list, program name first, and checks both the action and the
// error text.
TEST(CommandLine, AsksToRunPrintOrComplain) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string error;
  };
  // A value option takes the next word even when it looks like an option. Help wins over version
  // wherever it appears. An option must match exactly, even in its --name=value form. After "--",
  // nothing is read as an option.
  const Case cases[] = {
      {{"vellora"}, Action::run, ""},
      {{"vellora", "vellora://signed-in?code=1"}, Action::run, ""},
      {{"vellora", "--url", "http://localhost:3000"}, Action::run, ""},
      {{"vellora", "--url=http://localhost:3000", "--paper-fixture", "a.png"}, Action::run, ""},
      {{"vellora", "--version"}, Action::version, ""},
      {{"vellora", "--url", "--version"}, Action::run, ""},  // the address, oddly named
      {{"vellora", "--help"}, Action::help, ""},
      {{"vellora", "--version", "-h"}, Action::help, ""},
      {{"vellora", "--frobnicate"}, Action::usageError, "unknown option --frobnicate"},
      {{"vellora", "-x"}, Action::usageError, "unknown option -x"},
      {{"vellora", "--url"}, Action::usageError, "--url needs a value"},
      {{"vellora", "--urls=x"}, Action::usageError, "unknown option --urls=x"},
      {{"vellora", "--", "--not-an-option"}, Action::run, ""},
  };
  for (const auto& c : cases) {
    const auto request = read(c.arguments);
    // The last argument labels a failing case.
    EXPECT_EQ(request.action, c.action) << c.arguments.back();
    EXPECT_EQ(request.error, c.error) << c.arguments.back();
  }
}

TEST(CommandLine, TheVersionLineAndTheHelpSayWhatTheyShould) {
  // The version line joins the version and the build number; the third field does not appear.
  EXPECT_EQ(versionText({"1.2.0", 42, "vellora"}), "Vellora 1.2.0 (build 42)");
  const auto help = helpText();
  // Each listed piece must appear somewhere in the help text; its order and the wording around it
  // are free.
  for (const char* part :
       {"--url ADDRESS", "--paper-fixture", "--version", "--help", "VELLORA_VIRTUAL_CAMERA",
        "settings.ini", "server=", "developer=", "journalctl -t vellora"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(CommandLine, BothFormsOfAnOptionReachTheLaunch) {
  // The joined --url=value form must give the same override as the split form.
  const std::vector<std::string> joined{"vellora", "--url=http://localhost:4000/app"};
  EXPECT_EQ(LaunchOptions::parse(joined).startOverride->text(), "http://localhost:4000/app");
}

}  // namespace
}  // namespace vellora::commandLine
