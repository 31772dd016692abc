#include "gameplay/paint/paint_queue_drain.h"

#include <gtest/gtest.h>

namespace {

using Velmo::Gameplay::Sparvo::PaintQueueDrain;

// Fixed steps until a queue of `orders` is all started, and how many the first step starts.
struct Drained {
  int steps = 0, first = 0;
};
Drained DrainAll(int orders, float buffer, float fixedStep) {
  PaintQueueDrain drain;
  Drained out;
  while (orders > 0) {
    const int n = drain.Step(orders, buffer, fixedStep, 20);
    if (n <= 0) {
      ADD_FAILURE() << "a step started nothing with " << orders << " waiting";
      break;
    }
    if (out.steps == 0) out.first = n;
    orders -= n;
    ++out.steps;
  }
  return out;
}

TEST(PaintQueueDrain, StartsAShareOfTheBacklogThatGrowsWithIt) {
  struct Case {
    float buffer;
    int orders, steps, first;
  };
  // Fixed steps of 0.02 s: a buffer of 1 s holds 50 steps (no floor), one of 0.2 s holds 10
  // (a floor of 20 / 10 = 2 per step).
  const Case cases[] = {
      {1.0f, 1, 1, 1},    {1.0f, 10, 10, 1},  {1.0f, 100, 75, 2}, {1.0f, 500, 146, 10},
      {0.2f, 1, 1, 1},    {0.2f, 10, 5, 2},   {0.2f, 100, 24, 10}, {0.2f, 500, 39, 50},
  };
  for (const Case& c : cases) {
    const Drained d = DrainAll(c.orders, c.buffer, 0.02f);
    EXPECT_EQ(d.steps, c.steps) << c.orders << " orders, buffer " << c.buffer;
    EXPECT_EQ(d.first, c.first) << c.orders << " orders, buffer " << c.buffer;
  }
}

TEST(PaintQueueDrain, KeepsTheFiguresOfTheLastStep) {
  PaintQueueDrain drain;
  EXPECT_EQ(drain.Step(1, 0.2f, 0.02f, 20), 1);  // the floor of 2 is limited by the queue
  EXPECT_EQ(drain.maxFrameCountToEmptyQueue, 10);
  EXPECT_EQ(drain.minAnimationCountToDequeue, 2);
  EXPECT_EQ(drain.animationCountToDequeue, 2);
  EXPECT_EQ(drain.Step(0, 0.2f, 0.02f, 20), 0);
  // More than 20 steps per buffer: the floor is 0.
  drain.Step(5, 1.0f, 0.02f, 20);
  EXPECT_EQ(drain.minAnimationCountToDequeue, 0);
  // 0.3 s of 0.1 s steps is three steps, whatever the rounding of the quotient.
  drain.Step(5, 0.3f, 0.1f, 20);
  EXPECT_EQ(drain.maxFrameCountToEmptyQueue, 3);
}

TEST(PaintQueueDrain, ABufferShorterThanAStepStillDrains) {
  for (float buffer : {0.01f, 0.0f, -1.0f}) {
    const Drained d = DrainAll(30, buffer, 0.02f);
    EXPECT_EQ(d.steps, 1) << buffer;  // one step per buffer: all 30 at once
    EXPECT_EQ(d.first, 30) << buffer;
  }
  const Drained none = DrainAll(7, 1.0f, 0.0f);
  EXPECT_EQ(none.steps, 1);
}

}  // namespace
