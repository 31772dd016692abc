#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/allocation_counter.h"

namespace {

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextOne) {
  Engine::Event<int> event;
  std::vector<int> calls;
  Engine::Event<int>::Token second = 0;
  event += [&](int v) {
    calls.push_back(v);
    event.Unsubscribe(second);
    event += [&](int w) { calls.push_back(100 + w); };
  };
  second = event += [&](int v) { calls.push_back(10 + v); };

  event(1);  // both original handlers run, though the second was removed by the first
  EXPECT_EQ(calls, (std::vector<int>{1, 11}));
  calls.clear();
  event(2);  // the first, then the one it added during the previous raise
  EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(EventTest, RaisingDoesNotAllocate) {
  Engine::Event<float> event;
  float sum = 0;
  event += [&sum](float v) { sum += v; };
  event += [&sum](float v) { sum += 2 * v; };
  Testing::AllocationCounter counter;
  for (int i = 0; i < 100; ++i) event(1);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_FLOAT_EQ(sum, 300);
}

}  // namespace
