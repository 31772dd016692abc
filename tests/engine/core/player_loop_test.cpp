/*
 * Pins the order in which a frame calls components and systems, and what activation, destruction
 * and a throwing component do to it. Recorder components append their tag and the callback's name
 * to a shared list; a test sets up its objects, clears the list to drop the callbacks of the
 * setup, runs frames through the fixture and compares what was recorded. Awake and OnEnable come
 * at once on creation or activation, while Start waits for the next frame and destruction for the
 * end of one. The lookup and hierarchy tests in between compare the scene's answers instead.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Application;

// Shared by the recorders of a test and outliving it, hence the clearing in the fixture's
// constructor.
std::vector<std::string> calls;

struct Recorder : Engine::Component {
  std::string tag;
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
  void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// A lower kExecutionOrder runs earlier. Recorder declares none and falls between this -100 and
// Late's 32000.
struct Early : Recorder {
  static constexpr int kExecutionOrder = -100;
  Early() : Recorder("early") {}
};

struct Late : Recorder {
  static constexpr int kExecutionOrder = 32000;
  Late() : Recorder("late") {}
};

class PlayerLoopTest : public Testing::EngineTest {
 protected:
  PlayerLoopTest() { calls.clear(); }
};

TEST_F(PlayerLoopTest, FrameRunsPhasesInFixedOrder) {
  auto& go = Engine::GameObject::Create("a");
  go.AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();

  // All four systems are added after the component exists, yet its Update and LateUpdate still
  // come before the systems of the same stage.
  app.AddSystem(Application::Stage::Update, 0, [] { calls.push_back("system.Update"); });
  app.AddSystem(Application::Stage::LateUpdate, 0, [] { calls.push_back("system.LateUpdate"); });
  app.AddSystem(Application::Stage::Render, 0, [] { calls.push_back("system.Render"); });
  app.AddSystem(Application::Stage::EndOfFrame, 0, [] { calls.push_back("system.EndOfFrame"); });
  Engine::Time::SetFixedDeltaTime(0.02f);
  // A frame exactly as long as the fixed step, so FixedUpdate appears once; it comes after Start
  // and before Update.
  Frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "system.Update", "r.LateUpdate",
                                             "system.LateUpdate", "system.Render", "system.EndOfFrame"}));
}

TEST_F(PlayerLoopTest, ExecutionOrderThenCreationOrder) {
  auto& go = Engine::GameObject::Create("a");
  // Added in an order that matches neither list: Late goes first here and must update last, while
  // the two plain recorders tie and keep their order of creation.
  go.AddComponent<Late>();
  go.AddComponent<Recorder>("first");
  go.AddComponent<Early>();
  go.AddComponent<Recorder>("second");
  Frame();
  calls.clear();
  Frame();
  std::vector<std::string> updates;
  // The dot in the suffix keeps FixedUpdate and LateUpdate entries out.
  for (auto& c : calls)
    if (c.ends_with(".Update")) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "first.Update", "second.Update", "late.Update"}));
}

TEST_F(PlayerLoopTest, FixedStepsFollowScaledTime) {
  struct Counter : Engine::Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto& counter = Engine::GameObject::Create("a").AddComponent<Counter>();
  Engine::Time::SetFixedDeltaTime(0.02f);
  Frame(0.01);  // below one step: none
  EXPECT_EQ(counter.fixed, 0);
  Frame(0.05);  // 0.06 accumulated: three steps
  EXPECT_EQ(counter.fixed, 3);
  Engine::Time::SetTimeScale(0);
  // A real second would be worth fifty steps of 0.02, but at scale 0 it adds no game time; only
  // the unscaled delta shows it.
  Frame(1.0);
  EXPECT_EQ(counter.fixed, 3);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 1.0f);
}

TEST_F(PlayerLoopTest, InactiveObjectsGetNoUpdateAndWakeOnActivation) {
  auto& parent = Engine::GameObject::Create("parent");
  // Deactivated before the child exists, so the recorder is added under an inactive parent and
  // even its Awake is held back.
  parent.SetActive(false);
  auto& child = Engine::GameObject::Create("child", &parent.GetTransform());
  child.AddComponent<Recorder>();
  Frame();
  EXPECT_TRUE(calls.empty());
  parent.SetActive(true);
  // SetActive makes both calls before it returns; no frame is needed.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls.front(), "r.Start");
  parent.SetActive(false);
  EXPECT_EQ(calls.back(), "r.OnDisable");
}

TEST_F(PlayerLoopTest, ComponentsLeftWaitingStartWhenEnabledInCreationOrder) {
  auto& hidden = Engine::GameObject::Create("hidden");
  hidden.SetActive(false);
  // This one has an inactive parent, the next is awake but disabled: two ways to be left without a
  // Start. The list is cleared below because second has already recorded its Awake.
  auto& first = Engine::GameObject::Create("first", &hidden.GetTransform()).AddComponent<Recorder>("first");
  auto& second = Engine::GameObject::Create("second").AddComponent<Recorder>("second");
  second.SetEnabled(false);
  calls.clear();
  Frames(3);
  EXPECT_TRUE(calls.empty());
  // Enabled in the other order, within one frame: they start as they were made.
  second.SetEnabled(true);
  // The later-made component was enabled just above, so an order by time of enabling would give
  // second.Start first.
  hidden.SetActive(true);
  calls.clear();
  Frame();
  // Stops the test here if the list is too short to index.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "first.Start");
  EXPECT_EQ(calls[1], "second.Start");
  // Disabled again and re-enabled: no second Start.
  first.SetEnabled(false);
  first.SetEnabled(true);
  calls.clear();
  Frame();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "first.Start"), 0);
}

TEST_F(PlayerLoopTest, DestroyHappensAtEndOfFrameAndRefsReadNull) {
  auto& go = Engine::GameObject::Create("doomed");
  auto& child = Engine::GameObject::Create("child", &go.GetTransform());
  auto& rec = child.AddComponent<Recorder>();
  Engine::Ref<Recorder> ref(rec);
  Engine::Ref<Engine::GameObject> goRef(go);
  Frame();
  calls.clear();
  // Only queues the object: its child and the child's component go with it when the next frame
  // ends.
  Engine::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(ref, nullptr);
  ASSERT_GE(calls.size(), 2u);
  // Just the tail is compared, so whatever the last frame recorded before the destruction does not
  // matter. OnDisable precedes OnDestroy.
  EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
  EXPECT_EQ(calls.back(), "r.OnDestroy");
  EXPECT_EQ(app.GetScene().Find("doomed"), nullptr);
}

// Destroys another object when it goes.
struct TakesAlong : Engine::Component {
  Engine::GameObject* other = nullptr;
  void OnDestroy() override { Engine::Destroy(other); }
};

// An object queued for destruction that dies with its parent before the queue is worked.
TEST_F(PlayerLoopTest, AnObjectQueuedTwiceOverDiesOnce) {
  auto& parent = Engine::GameObject::Create("parent");
  auto& sibling = Engine::GameObject::Create("sibling", &parent.GetTransform());
  auto& taker = Engine::GameObject::Create("taker", &parent.GetTransform());
  taker.AddComponent<TakesAlong>().other = &sibling;
  Engine::Ref<Engine::GameObject> siblingRef(sibling);
  Frame();
  // When this is worked, taker's OnDestroy queues sibling, which is a child of the same parent and
  // dies with it anyway.
  Engine::Destroy(parent);
  Frame();
  EXPECT_FALSE(siblingRef);
  EXPECT_EQ(app.GetScene().Find("parent"), nullptr);
  // One more frame, so that an entry still left in the queue would be worked now, with its object
  // already gone.
  Frame();
}

// Lookups pass over inactive objects unless their flag asks for them. The unload works at once,
// with no frame run, and spares what was marked to persist.
TEST_F(PlayerLoopTest, FindingAndPersistence) {
  auto& keep = Engine::GameObject::Create("Main");
  Engine::DontDestroyOnLoad(keep);
  auto& hidden = Engine::GameObject::Create("hidden");
  hidden.SetTag("UIViewController");
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>();
  EXPECT_EQ(app.GetScene().Find("Main"), &keep);
  EXPECT_EQ(app.GetScene().Find("hidden"), nullptr);
  EXPECT_EQ(app.GetScene().FindGameObjectsWithTag("UIViewController", true).size(), 1u);
  EXPECT_EQ(app.GetScene().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(app.GetScene().FindObjectOfType<Recorder>(true), nullptr);
  app.GetScene().UnloadNonPersistent();
  EXPECT_EQ(app.GetScene().RootCount(), 1);
  EXPECT_EQ(app.GetScene().Roots()[0], &keep);
}

TEST_F(PlayerLoopTest, HierarchyKeepsWorldPoseWhenAsked) {
  auto& parent = Engine::GameObject::Create("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  auto& child = Engine::GameObject::Create("child");
  child.GetTransform().SetLocalPosition({14, 4, 0});
  // With true the world pose stays and the local one is recomputed: x is (14 - 10) / 2 = 2 and y
  // is (4 - 0) / 2 = 2.
  child.GetTransform().SetParent(&parent.GetTransform(), true);
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, 2);
  EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y, 2);
  EXPECT_FLOAT_EQ(child.GetTransform().Position().x, 14);
  auto& other = Engine::GameObject::Create("other");
  other.GetTransform().SetLocalPosition({1, 1, 0});
  // With false the local position stays and the world one changes: 10 + 2 * 1 = 12.
  other.GetTransform().SetParent(&parent.GetTransform(), false);
  EXPECT_FLOAT_EQ(other.GetTransform().Position().x, 12);
  other.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(parent.GetTransform().GetChild(0), &other.GetTransform());
  // child and other left the scene's roots when they got a parent, so only parent counts.
  EXPECT_EQ(app.GetScene().RootCount(), 1);
}

TEST_F(PlayerLoopTest, ExceptionInUpdateIsLoggedAndLoopGoesOn) {
  struct Thrower : Engine::Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Made before the recorder and of the same execution order, so it throws first in the stage and
  // the recorder's two updates show that the loop went on.
  Engine::GameObject::Create("a").AddComponent<Thrower>();
  auto& rec = Engine::GameObject::Create("b").AddComponent<Recorder>();
  (void)rec;
  Frames(2);
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "boom"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

}  // namespace

namespace {

TEST_F(PlayerLoopTest, SystemsAddedDuringAStageJoinAfterIt) {
  // Hides the list of the same name that the recorders use.
  std::vector<std::string> calls;
  // The first system adds one before itself and one after; neither shifts the running loop.
  app.AddSystem(Engine::Application::Stage::Update, 0, [&] {
    calls.push_back("first");
    // True only in the first frame. In the second, "before" has already run, so the size is 2 here
    // and the systems are not added again.
    if (calls.size() == 1) {
      app.AddSystem(Engine::Application::Stage::Update, -1, [&] { calls.push_back("before"); });
      app.AddSystem(Engine::Application::Stage::Update, 1, [&] { calls.push_back("after"); });
    }
  });
  app.AddSystem(Engine::Application::Stage::Update, 0, [&] { calls.push_back("second"); });
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "first", "second", "after"}));
}

}  // namespace
