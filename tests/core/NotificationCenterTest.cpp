/*
 * Checks the shared notification center: who hears a posted name and in what order, and what
 * happens when observers are added or removed during a post. The center outlives each test, so
 * both tests take their observers off again; the callbacks capture locals that are gone
 * afterwards.
 */
#include <gtest/gtest.h>

#include "core/NotificationCenter.h"
#include "core/Node.h"

using namespace mw;

TEST(NotificationCenterTest, ObserversHearTheirNameInRegistrationOrder) {
  NotificationCenter& nc = NotificationCenter::shared();
  std::vector<std::string> heard;
  // Only the addresses matter: they serve as observer identities, and the values are never read.
  int a, b, c;
  nc.addObserver(&a, "event_come_to_foreground", [&](Ref* o) { heard.push_back(o ? "a+object" : "a"); });
  nc.addObserver(&b, "other", [&](Ref*) { heard.push_back("b"); });
  nc.addObserver(&c, "event_come_to_foreground", [&](Ref*) { heard.push_back("c"); });
  // The same observer and name a second time is ignored: the first callback stays and "c twice" is
  // never heard.
  nc.addObserver(&c, "event_come_to_foreground", [&](Ref*) { heard.push_back("c twice"); });
  nc.postNotification("event_come_to_foreground");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
  nc.removeAllObservers(&a);
  nc.removeAllObservers(&b);
  nc.removeAllObservers(&c);
}

TEST(NotificationCenterTest, CallbacksMayAddAndRemoveObserversWhilePosting) {
  NotificationCenter& nc = NotificationCenter::shared();
  std::vector<std::string> heard;
  int a, b;
  int late[50];
  nc.addObserver(&a, "n", [&](Ref*) {
    heard.push_back("a");
    nc.removeObserver(&a, "n");  // itself
    nc.removeObserver(&b, "n");  // one still to come
    // Fifty additions are enough to make a growing list move its storage during the walk. The new
    // observers must wait for the next post.
    for (int i = 0; i < 50; ++i) nc.addObserver(&late[i], "n", [&](Ref*) { heard.push_back("late"); });
  });
  nc.addObserver(&b, "n", [&](Ref*) { heard.push_back("b"); });
  nc.postNotification("n");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
  heard.clear();
  nc.postNotification("n");
  EXPECT_EQ(heard.size(), 50u);
  for (int i = 0; i < 50; ++i) nc.removeAllObservers(&late[i]);
  heard.clear();
  nc.postNotification("n");
  EXPECT_TRUE(heard.empty());
}
