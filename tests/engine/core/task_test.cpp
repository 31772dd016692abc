/*
 * Steps coroutine tasks through a simulated frame loop and checks when they resume and how they
 * end. A coroutine runs at once up to its first unfinished await, and from there delays advance
 * only as Frame or Frames is called. A result set on the main thread resumes the waiter inside the
 * setting call, while one set on a worker waits for the next frame.
 */
#include <atomic>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

class TaskTest : public Testing::EngineTest {};

Engine::Task<int> DelayedValue(int ms, int value) {
  co_await Engine::Delay(ms);
  co_return value;
}

// The delays run one after the other, 150 ms in all, because the second is not created until the
// first has finished. out must outlive the task, since it is written at the very end.
Engine::Task<void> Sum(int& out) {
  const int a = co_await DelayedValue(100, 2);
  const int b = co_await DelayedValue(50, 3);
  out = a + b;
}

TEST_F(TaskTest, DelaysFollowTheLoopsRealTime) {
  int out = 0;
  auto task = Sum(out);
  EXPECT_FALSE(task.IsCompleted());
  Frames(5, 0.02);  // 0.1 s: the first delay completes at the start of the next frame
  EXPECT_FALSE(task.IsCompleted());
  // One frame resumes Sum and starts the second delay; the other three add 60 ms, enough for its
  // 50.
  Frames(4, 0.02);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(out, 5);
}

TEST_F(TaskTest, CompletionSourceResumesInlineOnTheMainThread) {
  Engine::TaskCompletionSource<std::string> source;
  std::string got;
  // Captures are read through the closure object, not copied into the coroutine frame, so waiter
  // must outlive the suspended task.
  auto waiter = [&]() -> Engine::Task<void> { got = co_await source.GetTask(); };
  auto task = waiter();
  source.SetResult("ready");
  EXPECT_EQ(got, "ready");
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_THROW(source.SetResult("again"), std::logic_error);
}

TEST_F(TaskTest, CompletionFromAWorkerResumesOnTheMainThreadAtTheNextFrame) {
  Engine::TaskCompletionSource<int> source;
  std::thread::id resumedOn;
  auto waiter = [&]() -> Engine::Task<void> {
    co_await source.GetTask();
    resumedOn = std::this_thread::get_id();
  };
  auto task = waiter();
  std::thread worker([&] { source.SetResult(7); });
  // After the join the result is certainly set, so the task below is waiting for a frame and not
  // for the worker.
  worker.join();
  EXPECT_FALSE(task.IsCompleted());
  Frame();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, DispatcherRunsWorkPostedFromOtherThreadsInOrder) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) Engine::MainThread::Post([&order, i] { order.push_back(i); });
    EXPECT_FALSE(Engine::MainThread::IsCurrent());
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  Frame();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(TaskTest, WhenAllFailsWithTheFirstFailureInListOrder) {
  Engine::TaskCompletionSource<void> a, b, c;
  auto all = Engine::WhenAll({a.GetTask(), b.GetTask(), c.GetTask()});
  // c fails before b in time, yet b's error is the one reported because b comes earlier in the
  // list.
  c.TrySetException(std::make_exception_ptr(std::runtime_error("c failed")));
  b.TrySetException(std::make_exception_ptr(std::runtime_error("b failed")));
  EXPECT_FALSE(all.IsCompleted());
  a.SetResult();
  ASSERT_TRUE(all.IsFaulted());
  try {
    all.Result();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "b failed");
  }
}

TEST_F(TaskTest, WhenAnyWithATimeoutDoesNotRethrow) {
  Engine::TaskCompletionSource<void> never;
  auto failing = Engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("x")));
  // The result is the index of the first task to finish, even a failed one: here 1.
  auto any = Engine::WhenAny({never.GetTask(), failing});
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_EQ(any.Result(), 1);

  auto timed = Engine::WhenAny({never.GetTask(), Engine::Delay(10000)});
  Frames(9, 1.0);
  EXPECT_FALSE(timed.IsCompleted());
  Frames(2, 1.0);
  EXPECT_EQ(timed.Result(), 1);
}

TEST_F(TaskTest, CancelledDelayFailsAndExceptionsReachTheAwaiter) {
  Engine::CancellationSource cancel;
  bool canceled = false;
  auto waiter = [&]() -> Engine::Task<void> {
    try {
      co_await Engine::Delay(100, cancel.Token());
    } catch (const Engine::TaskCanceledException&) {
      canceled = true;
    }
  };
  auto task = waiter();
  cancel.Cancel();
  // These 0.2 s would outlast the 100 ms delay, so the flag proves cancellation and not mere
  // expiry.
  Frames(10, 0.02);
  EXPECT_TRUE(canceled);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskTest, RoutineAsTaskCompletesWhenTheRoutineIsStopped) {
  struct Host : Engine::Component {};
  auto& host = Engine::GameObject::Create("host").AddComponent<Host>();
  auto forever = []() -> Engine::Routine {
    for (;;) co_await Engine::NextFrame();
  };
  auto handle = host.StartRoutine(forever());
  auto task = Engine::AsTask(handle);
  Frames(2);
  EXPECT_FALSE(task.IsCompleted());
  // Stopping completes the task within this call; no frame runs before the check.
  host.StopRoutine(handle);
  EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
