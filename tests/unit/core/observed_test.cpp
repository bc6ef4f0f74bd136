/*
 * Checks Observed and EveryWrite fields: when set notifies observers, and how a Subscription ends
 * notification, even from inside a callback or after its field is gone. Also checks which
 * Animation a callback sees through currentAnimation.
 */
#include "core/observed.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/animation.h"

namespace vellora {
namespace {

TEST(Observed, NotifiesOnlyWhenTheValueChanges) {
  Observed<int> field{1};
  std::vector<int> seen;
  auto sub = field.observe([&](const int& v) { seen.push_back(v); });
  // set returns whether the value changed, and only a change is passed on to observers.
  EXPECT_FALSE(field.set(1));
  EXPECT_TRUE(field.set(2));
  EXPECT_FALSE(field.set(2));
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST(Observed, EveryWriteNotifiesEvenWithTheSameValue) {
  EveryWrite<int> field{1};
  int count = 0;
  auto sub = field.observe([&](const int&) { ++count; });
  field.set(1);
  field.set(1);
  EXPECT_EQ(count, 2);
}

TEST(Observed, EndingTheSubscriptionStopsNotifications) {
  Observed<int> field;
  int count = 0;
  auto sub = field.observe([&](const int&) { ++count; });
  field.set(1);
  sub.reset();
  field.set(2);
  EXPECT_EQ(count, 1);
}

TEST(Observed, AnObserverMayEndItsOwnAndOthersSubscriptionsWhileNotified) {
  Observed<int> field;
  Subscription first, second;
  int secondCalls = 0;
  // The first observer ends both subscriptions during the very first set. The second, registered
  // later, is skipped even on that set and is never called.
  first = field.observe([&](const int&) {
    first.reset();
    second.reset();
  });
  second = field.observe([&](const int&) { ++secondCalls; });
  field.set(1);
  field.set(2);
  EXPECT_EQ(secondCalls, 0);
}

TEST(Observed, ASubscriptionOutlivingItsFieldIsHarmless) {
  Subscription sub;
  {
    Observed<int> field;
    sub = field.observe([](const int&) {});
  }
  // Resetting after the field is destroyed must not touch the field.
  sub.reset();
}

TEST(Animation, ObserversSeeTheAnimationOfTheChange) {
  Observed<int> field;
  std::vector<std::optional<Animation>> seen;
  auto sub = field.observe([&](const int&) { seen.push_back(currentAnimation()); });
  withAnimation(Animation::spring(0.22), [&] {
    field.set(1);
    // withoutAnimation clears the animation for its body only. Once withAnimation returns, no
    // animation is current.
    withoutAnimation([&] { field.set(2); });
  });
  field.set(3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], Animation::spring(0.22));
  EXPECT_EQ(seen[1], std::nullopt);
  EXPECT_EQ(seen[2], std::nullopt);
}

}  // namespace
}  // namespace vellora
