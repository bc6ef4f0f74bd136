#include "bridge/page_guard.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using nlohmann::json;

TEST(PageGuard, OnlyEnvelopesFromOwnPagesAreOpened) {
  auto own = [](const Url& page) { return page.host() == "localhost"; };
  const json body = {{"type", "toast"}, {"text", "hi"}};
  const json accepted = {{"href", "http://localhost:3000/app"}, {"body", body}};
  ASSERT_NE(pageGuard::openEnvelope(accepted, own), nullptr);
  EXPECT_EQ(*pageGuard::openEnvelope(accepted, own), body);
  const json refused[] = {
      {{"href", "http://127.0.0.2:3000/"}, {"body", body}},
      {{"href", "not a url"}, {"body", body}},
      {{"href", "http://localhost:3000/app"}},
      {{"body", body}},
      {{"href", 1}, {"body", body}},
      json::array(),
      "http://localhost/",
  };
  for (const auto& envelope : refused) {
    EXPECT_EQ(pageGuard::openEnvelope(envelope, own), nullptr) << envelope;
  }
}

TEST(PageGuard, LinkClicksAreReportedApartFromMessages) {
  EXPECT_EQ(pageGuard::clickedLink({{"href", "http://x/"}, {"link", "https://example.org/"}}),
            "https://example.org/");
  EXPECT_FALSE(pageGuard::clickedLink({{"href", "http://x/"}, {"body", {{"type", "leave"}}}}));
  EXPECT_FALSE(pageGuard::clickedLink({{"href", "http://x/"}, {"link", 3}}));
}

}  // namespace
}  // namespace vellora
