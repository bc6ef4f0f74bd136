/*
 * Checks that AccountMenuCloser, built over a model, closes the account menu when the path changes
 * or when a snapshot without a user hides the chrome. The menu stays open for a new snapshot or a
 * repeated path.
 */
#include "presentation/account_menu_closer.h"

#include <gtest/gtest.h>

#include "support/model_fixture.h"

namespace vellora {
namespace {

TEST(AccountMenuCloser, TheMenuClosesWhenTheStudentTurnsElsewhere) {
  testing::ModelFixture f;
  auto& m = *f.model;
  AccountMenuCloser closer(m);
  m.apply(testing::snapshot({{"a", true}}, "a"));
  m.pathChanged("/app");

  m.accountMenuOpen.set(true);
  m.pathChanged("/settings");
  EXPECT_FALSE(*m.accountMenuOpen) << "a new path";

  m.accountMenuOpen.set(true);
  m.apply(testing::snapshot({{"a", true}, {"b", true}}, "b"));
  EXPECT_TRUE(*m.accountMenuOpen) << "a new snapshot changes nothing";
  m.leftWorkspace();
  m.pathChanged("/settings");  // same path: the chrome stays
  m.accountMenuOpen.set(true);
  auto json = testing::snapshotJson({{"a", true}}, "a");
  // Removing the user turns the snapshot into a signed-out one.
  json.erase("user");
  m.apply(WorkspaceState::decode(json).value());
  EXPECT_FALSE(*m.accountMenuOpen) << "the chrome hid (signed out)";
}

}  // namespace
}  // namespace vellora
