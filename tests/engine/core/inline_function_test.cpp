/*
 * Checks where a callable wrapper keeps its target and what moving, copying and emptying do to it.
 * Heap allocations are counted around small captures, and a shared_ptr's use count shows how many
 * live copies of a capture exist.
 */
#include "engine/core/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "tests/support/allocation_counter.h"

namespace {

using Engine::InlineFunction;

TEST(InlineFunctionTest, KeepsCallablesUpToItsRoomWithoutAllocating) {
  // Made before the counter starts, so the allocation inside make_shared stays out of the count.
  auto life = std::make_shared<int>(0);
  std::function<void()> inner = [] {};
  Testing::AllocationCounter counter;
  InlineFunction<int(int)> small = [life, a = 1.0, b = 2.0](int x) { return x + static_cast<int>(a + b) + *life; };
  InlineFunction<void()> wrapping = inner;  // a std::function is 32 bytes
  InlineFunction<int(int)> moved = std::move(small);
  InlineFunction<int(int)> copied = moved;
  EXPECT_EQ(counter.Count(), 0u);
  // 1 + (int)(1.0 + 2.0) + 0 = 4.
  EXPECT_EQ(moved(1), 4);
  EXPECT_EQ(copied(2), 5);
  EXPECT_FALSE(small);  // NOLINT: a moved-from function is empty
  EXPECT_EQ(life.use_count(), 3);  // here, in moved and in copied
  copied = nullptr;
  EXPECT_EQ(life.use_count(), 2);
}

TEST(InlineFunctionTest, LargerCallablesLiveOnTheHeapAndBehaveTheSame) {
  auto life = std::make_shared<int>(7);
  std::array<double, 8> big{};
  big[3] = 5;
  {
    InlineFunction<double()> f = [life, big] { return big[3] + *life; };
    InlineFunction<double()> copy = f;
    InlineFunction<double()> moved = std::move(f);
    EXPECT_EQ(copy(), 12);
    EXPECT_EQ(moved(), 12);
    // One here, one in copy and one in moved; f gave its share up when it was moved from.
    EXPECT_EQ(life.use_count(), 3);
  }
  EXPECT_EQ(life.use_count(), 1);
}

TEST(InlineFunctionTest, EmptySourcesMakeAnEmptyFunctionThatThrowsWhenCalled) {
  InlineFunction<void()> fromEmptyFunction = std::function<void()>();
  // A typed null pointer, so the conversion from a function pointer is what gets tested.
  void (*none)() = nullptr;
  InlineFunction<void()> fromNullPointer = none;
  for (const InlineFunction<void()>* f : {&fromEmptyFunction, &fromNullPointer}) {
    EXPECT_FALSE(*f);
    EXPECT_THROW((*f)(), std::bad_function_call);
  }
}

}  // namespace
