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

TEST(PageGuard, LinkClicksCountOnlyFromOwnPages) {
  auto own = [](const Url& page) { return page.host() == "localhost"; };
  EXPECT_EQ(pageGuard::clickedLink(
                {{"href", "http://localhost/"}, {"link", "https://example.org/"}}, own),
            "https://example.org/");
  const json ignored[] = {
      {{"href", "http://127.0.0.2/"}, {"link", "https://example.org/"}},
      {{"href", "http://localhost/"}, {"body", {{"type", "leave"}}}},
      {{"href", "http://localhost/"}, {"link", 3}},
      {{"link", "https://example.org/"}},
  };
  for (const auto& envelope : ignored)
    EXPECT_FALSE(pageGuard::clickedLink(envelope, own)) << envelope;
}

}  // namespace
}  // namespace vellora
