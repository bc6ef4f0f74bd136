#include "bridge/boot_script.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(BootScript, FirstStatementCarriesVersionBuildAndLinkScheme) {
  EXPECT_EQ(
      firstLine(bootScript({"2.4.1", 317, "vellora"})),
      "window.__VELLORA_DESKTOP__ = { version: 1, paper: true, courses: true, app: \"2.4.1\", "
      "build: 317, signIn: \"vellora\" };");
  EXPECT_EQ(firstLine(bootScript({"0", -2, std::nullopt})),
            "window.__VELLORA_DESKTOP__ = { version: 1, paper: true, courses: true, app: \"0\", "
            "build: -2, signIn: null };");
}

TEST(BootScript, TheRestIsFixed) {
  const auto script = bootScript({"1", 1, std::nullopt});
  const auto rest = script.substr(script.find('\n') + 1);
  EXPECT_EQ(rest.substr(0, rest.find('\n')), "document.documentElement.dataset.desktop = \"\";");
  EXPECT_NE(script.find("window.webkit.messageHandlers.vellora.postMessage(m)"), std::string::npos);
  EXPECT_NE(script.find(R"(attributeFilter: ["data-theme", "data-landing-theme"])"),
            std::string::npos);
  EXPECT_NE(script.find("html, body { overscroll-behavior: none; }"), std::string::npos);
  EXPECT_TRUE(script.ends_with("})();\n"));
}

}  // namespace
}  // namespace vellora
