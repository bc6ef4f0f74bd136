#include "bridge/navigation_policy.h"

#include <gtest/gtest.h>

#include "core/origin.h"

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

TEST(HostRules, OwnPagesByOrigin) {
  const Url local = *Url::parse("http://localhost:3000");
  const Url production = *Url::parse("https://vellora.app");
  const std::optional<Url> none;
  const std::optional<Url> started = Url::parse("http://127.0.0.1:4100/app?guest");
  struct Case {
    const char* page;
    const Url& server;
    const std::optional<Url>& start;
    bool own;
  };
  const Case cases[] = {
      // The configured server: exactly its scheme, host and port.
      {"http://localhost:3000/app", local, none, true},
      {"HTTP://LOCALHOST:3000/app", local, none, true},
      {"http://ada@localhost:3000/app", local, none, true},
      {"http://localhost:03000/", local, none, true},
      {"http://localhost:3001/app", local, none, false},
      {"https://localhost:3000/app", local, none, false},
      {"http://localhost/app", local, none, false},
      {"http://localhost.:3000/app", local, none, false},
      {"http://127.0.0.1:3000/app", local, none, false},
      {"http://[::1]:3000/app", local, none, false},
      {"http://localhost:3000@evil.example/", local, none, false},
      {"https://vellora.app:443/app", production, none, true},
      // The start address counts like the server; loopback never by name.
      {"http://127.0.0.1:4100/settings", production, started, true},
      {"http://127.0.0.1:4101/", production, started, false},
      {"http://localhost:4100/", production, started, false},
      {"http://127.0.0.1/", production, none, false},
      {"http://localhost:3000/", production, none, false},
      // Own-host rules: https on the default port only.
      {"https://www.vellora.app/app", local, none, true},
      {"https://WWW.Vellora.App/app", local, none, true},
      {"http://www.vellora.app/app", local, none, false},
      {"https://www.vellora.app:8443/app", local, none, false},
      {"https://vellora.app./app", local, none, false},
      {"https://evilvellora.app/", local, none, false},
      // Blob addresses by the origin they name; opaque origins never.
      {"blob:http://localhost:3000/5f0c-11", local, none, true},
      {"blob:http://localhost:3001/5f0c-11", local, none, false},
      {"data:text/html,hi", local, none, false},
      {"about:blank", local, none, false},
      {"file:///home/ada/app.html", local, none, false},
      {"vellora://signed-in?code=x", local, none, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isOwnOrigin(*Url::parse(c.page), c.server, c.start, rules), c.own) << c.page;
  }
  // An own-host rule that names a loopback host still grants nothing.
  const HostRules loose{{"localhost", ".localhost", "127.0.0.1"}, {}};
  for (const char* page : {"https://localhost/", "https://app.localhost/", "https://127.0.0.1/"}) {
    EXPECT_FALSE(isOwnOrigin(*Url::parse(page), production, none, loose)) << page;
  }
  // IPv6 loopback as the configured server.
  EXPECT_TRUE(isOwnOrigin(*Url::parse("http://[::1]:3000/"), *Url::parse("http://[::1]:3000"), none,
                          rules));
}

TEST(HostRules, OriginsAsPagesSeeThem) {
  struct Case {
    const char* url;
    const char* origin;
  };
  const Case cases[] = {
      {"http://localhost:3000/app?x#y", "http://localhost:3000"},
      {"https://Vellora.App:443/app", "https://vellora.app"},
      {"http://[::1]:80/", "http://[::1]"},
      {"blob:https://vellora.app/5f0c", "https://vellora.app"},
  };
  for (const auto& c : cases) EXPECT_EQ(Origin::of(*Url::parse(c.url))->serialized(), c.origin);
  for (const char* url :
       {"http://localhost:65536/", "http://localhost:99999999999/", "blob:blob:x"}) {
    EXPECT_FALSE(Origin::of(*Url::parse(url))) << url;
  }
}

TEST(NavigationPolicy, DecisionTable) {
  const Url server = *Url::parse("http://localhost:3000");
  using D = NavigationDecision;
  struct Case {
    const char* url;  // nullptr: no address
    bool download, mainFrame, linkClick, gesture;
    D decision;
  };
  const Case cases[] = {
      {"https://example.org/", true, true, true, true, D::download},
      {nullptr, false, true, true, true, D::allow},
      {"mailto:ada@example.com", false, false, false, true, D::openOnDesktop},
      {"tel:+4412345", false, true, false, true, D::openOnDesktop},
      // A script on its own hands nothing to the desktop, not even mail.
      {"mailto:ada@example.com", false, false, false, false, D::refuse},
      {"https://example.org/", false, true, true, true, D::openOnDesktop},   // a link elsewhere
      {"https://example.org/", false, true, true, false, D::openOnDesktop},  // the page's click
      {"https://example.org/", false, true, false, true, D::allow},          // the same by script
      {"https://example.org/", false, false, true, true, D::allow},      // inside a frame or popup
      {"https://www.vellora.app/x", false, true, true, true, D::allow},  // own subdomain
      {"https://vellora.app/", false, true, true, true, D::allow},       // production, while local
      {"http://localhost:3000/settings", false, true, true, true, D::allow},
      {"https://accounts.signinhub.com/", false, true, true, true, D::allow},
      {"about:blank", false, true, true, true, D::allow},
      {"blob:http://localhost:3000/5f0c-11", false, true, true, true, D::allow},  // a download
      {"data:image/png;base64,iVBO", false, true, true, true, D::allow},
      // Links the desktop would open in some other program go nowhere.
      {"blob:https://example.org/5f0c-11", false, true, true, true, D::refuse},
      {"smb://server/share", false, true, true, true, D::refuse},
      {"file:///etc/passwd", false, true, true, true, D::refuse},
      {"ssh://host", false, true, true, true, D::refuse},
      {"apt:vlc", false, true, true, true, D::refuse},
      {"ghelp:gnome-terminal", false, true, true, true, D::refuse},
      {"trash:///", false, true, true, true, D::refuse},
      // Links to this application never go out, however they are made.
      {"vellora://signed-in?code=x", false, true, true, true, D::refuse},
      {"vellora://signed-in?code=x", false, false, false, false, D::refuse},
      {"VELLORA://signed-in?code=x", false, true, true, true, D::refuse},
  };
  for (const auto& c : cases) {
    NavigationRequest request{c.download, c.url ? Url::parse(c.url) : std::nullopt, c.mainFrame,
                              c.linkClick, c.gesture};
    EXPECT_EQ(decideNavigation(request, server, "vellora", rules), c.decision)
        << (c.url ? c.url : "(none)") << (c.gesture ? " clicked" : " by script");
  }
}

TEST(NavigationPolicy, NewWindows) {
  const Url server = *Url::parse("http://localhost:3000");
  const std::optional<Url> start = Url::parse("http://127.0.0.1:4100/app");
  using D = NewWindowDecision;
  struct Case {
    const char* url;  // nullptr: a blank window
    bool ownPage, gesture;
    D decision;
  };
  const Case cases[] = {
      // Sign-in windows: the provider's and the service's own exact origins, from own pages.
      {"https://accounts.signinhub.com/o/auth", true, false, D::signInWindow},
      {"https://api.signinhub.com/x", true, true, D::signInWindow},
      {"http://localhost:3000/signin?popup=1", true, true, D::signInWindow},
      {"http://127.0.0.1:4100/signin", true, true, D::signInWindow},
      {"https://www.vellora.app/signin", true, true, D::signInWindow},
      {"https://accounts.signinhub.com/o/auth", false, true, D::openOnDesktop},
      {"http://accounts.signinhub.com/o/auth", true, true, D::openOnDesktop},
      {"https://accounts.signinhub.com:8443/", true, true, D::openOnDesktop},
      {"http://127.0.0.1:9999/", true, true, D::openOnDesktop},
      {"http://localhost:3001/", true, true, D::openOnDesktop},
      {nullptr, true, true, D::refuse},
      {"about:blank", true, true, D::refuse},
      {"data:text/html,<form>", true, true, D::refuse},
      // Everything else goes to the browser when the student asked, and only web or mail.
      {"https://example.org/", true, true, D::openOnDesktop},
      {"https://example.org/", false, true, D::openOnDesktop},
      {"https://example.org/", false, false, D::refuse},
      {"https://example.org/", true, false, D::refuse},
      {"mailto:ada@example.com", false, true, D::openOnDesktop},
      {"file:///etc/passwd", false, true, D::refuse},
      {"smb://server/share", true, true, D::refuse},
      {"sftp://host/", false, true, D::refuse},
      {"vellora://signed-in?code=x", true, true, D::refuse},
  };
  for (const auto& c : cases) {
    const NewWindowRequest request{c.url ? Url::parse(c.url) : std::nullopt, c.ownPage, c.gesture};
    EXPECT_EQ(decideNewWindow(request, server, start, "vellora", rules), c.decision)
        << (c.url ? c.url : "(blank)") << (c.ownPage ? " from an own page" : " from elsewhere")
        << (c.gesture ? ", clicked" : ", by script");
  }
}

}  // namespace
}  // namespace vellora
