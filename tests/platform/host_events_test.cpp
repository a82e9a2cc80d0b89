// What a Java host posts from its other threads waits in order for the render
// thread; a host whose render thread stopped taking them cannot grow the queue
// without end.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "HostEvents.h"
#include "store/StoreTestSupport.h"

namespace {

HostEvent touch(int id) {
  HostEvent event;
  event.kind = HostEvent::Kind::TouchMove;
  event.id = id;
  return event;
}

TEST(HostEventsTest, EventsFromSeveralThreadsArriveWholeAndInEachThreadsOrder) {
  HostEvents::take();
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([t] {
      for (int i = 0; i < 500; ++i) HostEvents::post(touch(t * 1000 + i));
    });
  }
  for (auto& p : posters) p.join();
  std::vector<int> next = {0, 1000, 2000, 3000};
  const std::vector<HostEvent> events = HostEvents::take();
  ASSERT_EQ(events.size(), 2000u);
  for (const HostEvent& e : events) {
    int& expected = next[e.id / 1000];
    EXPECT_EQ(e.id, expected);
    expected = e.id + 1;
  }
  EXPECT_TRUE(HostEvents::take().empty());
}

TEST(HostEventsTest, PastTheLimitTheNewestAreDroppedWithOneLineAndTheQueueWorksAgainOnceTaken) {
  HostEvents::take();
  storetest::LogCapture logs;
  for (size_t i = 0; i < HostEvents::kLimit; ++i) ASSERT_TRUE(HostEvents::post(touch(static_cast<int>(i))));
  EXPECT_FALSE(HostEvents::post(touch(-1)));
  EXPECT_FALSE(HostEvents::post(touch(-2)));
  EXPECT_EQ(logs.lines().size(), 1u);
  const std::vector<HostEvent> events = HostEvents::take();
  ASSERT_EQ(events.size(), HostEvents::kLimit);
  EXPECT_EQ(events.back().id, static_cast<int>(HostEvents::kLimit) - 1);  // the oldest were kept
  EXPECT_TRUE(HostEvents::post(touch(7)));
  EXPECT_EQ(HostEvents::take().size(), 1u);
}

}  // namespace
