#include "bridge/page_guard.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using nlohmann::json;

TEST(PageGuard, OnlyEnvelopesFromOwnPagesAreOpened) {
  auto own = [](const Url& page) { return page.host() == "localhost"; };
  const std::string body = R"({"type":"toast","text":"hi"})";
  EXPECT_EQ(pageGuard::openEnvelope({{"href", "http://localhost:3000/app"}, {"body", body}}, own),
            body);
  const json refused[] = {
      {{"href", "http://127.0.0.2:3000/"}, {"body", body}},
      {{"href", "not a url"}, {"body", body}},
      {{"href", "http://localhost:3000/app"}, {"body", json::object()}},
      {{"body", body}},
      {{"href", 1}, {"body", body}},
      json::array(),
      "http://localhost/",
  };
  for (const auto& envelope : refused)
    EXPECT_FALSE(pageGuard::openEnvelope(envelope, own)) << envelope;
}

}  // namespace
}  // namespace vellora
