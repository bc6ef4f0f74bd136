#include "bridge/navigation_policy.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

const HostRules rules{{"vellora.app", ".vellora.app", ".vellora-app.hostedpages.dev"},
                      {"accounts.signinhub.com", ".signinhub.com"}};

TEST(HostRules, OwnAndSignInHosts) {
  const Url local = *Url::parse("http://localhost:3000");
  const Url staging = *Url::parse("https://Staging.Example.net");
  struct Case {
    const char* host;
    const Url& server;
    bool own;
  };
  const Case cases[] = {
      {"vellora.app", local, true},
      {"VELLORA.app", local, true},
      {"www.vellora.app", local, true},
      {"evilvellora.app", local, false},
      {"x.vellora-app.hostedpages.dev", local, true},
      {"vellora-app.hostedpages.dev", local, false},
      {"localhost", staging, true},
      {"127.0.0.1", staging, true},
      {"127.0.0.2", staging, false},
      {"staging.example.net", staging, true},
      {"example.net", staging, false},
      {"", local, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isOwnHost(std::string(c.host), c.server, rules), c.own) << c.host;
  EXPECT_FALSE(isOwnHost(std::nullopt, local, rules));

  EXPECT_TRUE(isSignInUrl(std::nullopt, local, rules));
  for (const char* url : {"about:blank", "https://accounts.signinhub.com/o/auth",
                          "https://api.signinhub.com/x", "http://localhost:3000/signin"}) {
    EXPECT_TRUE(isSignInUrl(Url::parse(url), local, rules)) << url;
  }
  for (const char* url :
       {"https://signinhub.com.evil.net/", "https://example.org/", "data:text/html,x"}) {
    EXPECT_FALSE(isSignInUrl(Url::parse(url), local, rules)) << url;
  }
}

TEST(NavigationPolicy, DecisionTable) {
  const Url server = *Url::parse("http://localhost:3000");
  using D = NavigationDecision;
  struct Case {
    const char* url;  // nullptr: no address
    bool download, mainFrame, linkClick;
    D decision;
  };
  const Case cases[] = {
      {"https://example.org/", true, true, true, D::download},
      {nullptr, false, true, true, D::allow},
      {"mailto:ada@example.com", false, false, false, D::openOnDesktop},
      {"tel:+4412345", false, true, false, D::openOnDesktop},
      {"https://example.org/", false, true, true, D::openOnDesktop},  // a link to another site
      {"https://example.org/", false, true, false, D::allow},         // the same by script
      {"https://example.org/", false, false, true, D::allow},         // inside a frame or popup
      {"https://www.vellora.app/x", false, true, true, D::allow},     // own subdomain
      {"https://vellora.app/", false, true, true, D::allow},          // production, while local
      {"http://localhost:3000/settings", false, true, true, D::allow},
      {"https://accounts.signinhub.com/", false, true, true, D::allow},
      {"about:blank", false, true, true, D::allow},
      {"blob:http://localhost:3000/5f0c-11", false, true, true, D::allow},  // a download link
      {"blob:https://example.org/5f0c-11", false, true, true, D::openOnDesktop},
      {"data:image/png;base64,iVBO", false, true, true, D::allow},
  };
  for (const auto& c : cases) {
    NavigationRequest request{c.download, c.url ? Url::parse(c.url) : std::nullopt, c.mainFrame,
                              c.linkClick};
    EXPECT_EQ(decideNavigation(request, server, rules), c.decision) << (c.url ? c.url : "(none)");
  }
}

}  // namespace
}  // namespace vellora
