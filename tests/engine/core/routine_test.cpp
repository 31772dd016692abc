/*
 * Checks when coroutines started on a component run, wait and end. StartRoutine runs the body at
 * once up to its first wait; later frames resume it when the wait is over, and the tests read the
 * progress from trace entries, flags or the returned handle. The rest covers how a routine ends:
 * by itself, with its owner's destruction or deactivation, by stopping itself, or by an exception,
 * which is logged.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

// Empty, since a routine needs only a component to own it.
struct Host : Engine::Component {};

class RoutineTest : public Testing::EngineTest {
 protected:
  Host& host = Engine::GameObject::Create("host").AddComponent<Host>();
  std::vector<std::string> trace;
};

Engine::Routine Steps(std::vector<std::string>& trace) {
  trace.push_back("start@" + std::to_string(Engine::Time::FrameCount()));
  co_await Engine::NextFrame();
  trace.push_back("next@" + std::to_string(Engine::Time::FrameCount()));
  // Counted from here, not from the start of the routine: begun at 0.1 s in frame 1, it is over at
  // 0.6 s in frame 6.
  co_await Engine::WaitForSeconds(0.5);
  trace.push_back("half@" + std::to_string(Engine::Time::FrameCount()));
  co_await Engine::EndOfFrame();
  trace.push_back("eof@" + std::to_string(Engine::Time::FrameCount()));
}

TEST_F(RoutineTest, RunsToFirstWaitThenOncePerFrame) {
  host.StartRoutine(Steps(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"start@0"}));
  Frame(0.1);  // frame 1
  EXPECT_EQ(trace.back(), "next@1");
  Frames(4, 0.1);  // frames 2..5: 0.5 s of game time reached at frame 6
  EXPECT_EQ(trace.size(), 2u);
  Frame(0.1);
  EXPECT_EQ(trace.back(), "eof@6");  // the end-of-frame wait resumes in the same frame
  EXPECT_EQ(trace[2], "half@6");
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroButRealSecondsDoNot) {
  bool game = false, real = false;
  // Kept in a named variable because a coroutine lambda reads its captures from the closure
  // object, which has to be alive whenever the body resumes.
  auto waitGame = [&]() -> Engine::Routine {
    co_await Engine::WaitForSeconds(1);
    game = true;
  };
  auto waitReal = [&]() -> Engine::Routine {
    co_await Engine::WaitForSecondsRealtime(1);
    real = true;
  };
  host.StartRoutine(waitGame());
  host.StartRoutine(waitReal());
  Engine::Time::SetTimeScale(0);
  // 1.1 s of real time, a frame more than the wait needs, so rounding in the sum cannot decide the
  // result.
  Frames(11, 0.1);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
}

Engine::Routine Child(std::vector<std::string>& trace) {
  trace.push_back("child begins");
  co_await Engine::NextFrame();
  trace.push_back("child ends");
}

Engine::Routine Parent(std::vector<std::string>& trace) {
  trace.push_back("parent begins");
  // Starts the child at once, with no frame in between, and resumes in the frame in which the
  // child ends.
  co_await Child(trace);
  trace.push_back("parent resumes@" + std::to_string(Engine::Time::FrameCount()));
}

TEST_F(RoutineTest, NestedRoutineResumesCallerInTheFrameItEnds) {
  host.StartRoutine(Parent(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins"}));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes@1"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedFromTheNextFrame) {
  // Already true when the wait begins, so done staying false after StartRoutine shows that the
  // first check is left to the next frame.
  bool flag = true, done = false;
  auto r = [&]() -> Engine::Routine {
    co_await Engine::WaitUntil([&] { return flag; });
    done = true;
  };
  host.StartRoutine(r());
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StoppedWithOwnerAndAwaitersSeeTheEnd) {
  auto forever = []() -> Engine::Routine {
    for (;;) co_await Engine::NextFrame();
  };
  auto& other = Engine::GameObject::Create("other").AddComponent<Host>();
  Engine::RoutineHandle loop = other.StartRoutine(forever());
  bool waiterDone = false;
  // The handle is a parameter by value and so lives in the coroutine's own frame.
  auto waiter = [&](Engine::RoutineHandle h) -> Engine::Routine {
    co_await h;
    waiterDone = true;
  };
  // Owned by host, so it outlives the destruction of other and can see the loop end; it resumes
  // one frame after that.
  host.StartRoutine(waiter(loop));
  Frames(3);
  EXPECT_TRUE(loop.IsRunning());
  EXPECT_FALSE(waiterDone);
  Engine::Destroy(other.GetGameObject());
  Frame();  // destroyed at the end of this frame
  EXPECT_FALSE(loop.IsRunning());
  Frame();
  EXPECT_TRUE(waiterDone);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveObjectsCannotStartThem) {
  auto forever = []() -> Engine::Routine {
    for (;;) co_await Engine::NextFrame();
  };
  Engine::RoutineHandle h = host.StartRoutine(forever());
  host.GetGameObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Refused with a logged error and a handle that is not running, not with an exception.
  Engine::RoutineHandle refused = host.StartRoutine(forever());
  EXPECT_FALSE(refused.IsRunning());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "inactive"));
}

TEST_F(RoutineTest, RoutineMayStopItselfAndExceptionsAreLogged) {
  Engine::RoutineHandle self;
  int steps = 0;
  auto selfStopping = [&]() -> Engine::Routine {
    for (;;) {
      ++steps;
      // Reached in the first frame, as step 1 ran inside StartRoutine. The body carries on to its
      // next co_await after stopping itself and is not resumed from there, so steps stays at 2.
      if (steps == 2) host.StopAllRoutines();
      co_await Engine::NextFrame();
    }
  };
  self = host.StartRoutine(selfStopping());
  Frames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(self.IsRunning());

  auto failing = []() -> Engine::Routine {
    co_await Engine::NextFrame();
    throw std::runtime_error("routine failed");
  };
  // The throw comes after a wait, so it happens inside Frame, which must log it and return
  // normally.
  auto h = host.StartRoutine(failing());
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "routine failed"));
}

}  // namespace

namespace {

// The compiler destroys temporaries of a co_await expression twice; a named awaiter keeps an
// owning condition whole.
Engine::Routine WaitOnShared(std::shared_ptr<int> value) {
  auto ready = Engine::WaitUntil([value] { return *value > 0; });
  co_await ready;
}

TEST_F(RoutineTest, NamedAwaiterKeepsAnOwningConditionWhole) {
  auto value = std::make_shared<int>(0);
  auto handle = host.StartRoutine(WaitOnShared(value));
  Frame();
  *value = 1;
  Frames(2);
  EXPECT_FALSE(handle.IsRunning());
  // The parameter and the condition each held a share, and both are gone. The handle is still in
  // scope, so the routine's end released them, not the handle's.
  EXPECT_EQ(value.use_count(), 1);
}

}  // namespace
