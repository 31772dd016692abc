#include "foundation/util/singleton.h"

#include "engine/core/scene.h"
#include "foundation/util/destroy_utility.h"
#include "tests/support/engine_test.h"

// A named namespace: the object's name carries the full type name. Every test uses the same
// type: each runs in an application of its own, which starts without the instance.
namespace SingletonTests {

class Keeper : public Velmo::Patterns::Singleton<Keeper> {
 public:
  static inline int inits = 0;

 protected:
  void Init() override { ++inits; }
};

}  // namespace SingletonTests

namespace {

using namespace SingletonTests;

class SingletonTest : public Testing::EngineTest {
 protected:
  SingletonTest() { Keeper::inits = 0; }
};

TEST_F(SingletonTest, MadeOnAPersistentObjectWhenNoneIsInTheScene) {
  const Engine::Ref<Keeper> instance = Keeper::Instance();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetGameObject().Name(), "(singleton)SingletonTests.Keeper");
  EXPECT_EQ(Keeper::inits, 1);
  EXPECT_EQ(Keeper::Instance(), instance);

  app.GetScene().UnloadNonPersistent();
  Frame();
  ASSERT_TRUE(instance);
  EXPECT_EQ(Keeper::Instance(), instance);
  EXPECT_EQ(Keeper::inits, 1);

  // Kept for the run: once destroyed, the instance reads as null and is not made again.
  Velmo::Utility::DestroyUtility::SmartDestroy(Engine::Ref<Engine::GameObject>(instance->GetGameObject()));
  Frame();
  EXPECT_FALSE(Keeper::Instance());
}

TEST_F(SingletonTest, TheOneInTheSceneServes) {
  Engine::GameObject& object = app.GetScene().CreateObject("Keeper");
  Keeper& placed = object.AddComponent<Keeper>();
  const size_t objects = app.GetScene().ObjectCount();
  EXPECT_EQ(Keeper::Instance().Get(), &placed);
  EXPECT_EQ(app.GetScene().ObjectCount(), objects);
  EXPECT_EQ(object.Name(), "Keeper");
  EXPECT_FALSE(object.IsPersistent());
}

TEST_F(SingletonTest, TwoInstancesLogAnErrorAndTheFirstServes) {
  Keeper& first = app.GetScene().CreateObject("A").AddComponent<Keeper>();
  app.GetScene().CreateObject("B").AddComponent<Keeper>();
  EXPECT_EQ(Keeper::inits, 2);  // every one that wakes runs Init
  EXPECT_EQ(Keeper::Instance().Get(), &first);
  EXPECT_EQ(log.Messages(Engine::LogType::Error),
            std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                     "singleton! Reopening the scene might fix it."});
}

TEST_F(SingletonTest, TheInstanceBelongsToTheRunningApplication) {
  const Engine::Ref<Keeper> first = Keeper::Instance();
  {
    Engine::Application next;
    const Engine::Ref<Keeper> second = Keeper::Instance();
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(&second->GetGameObject().GetScene(), &next.GetScene());
    EXPECT_EQ(Keeper::Instance(), second);
  }
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(Keeper::inits, 2);
}

TEST_F(SingletonTest, SmartDestroyIgnoresWhatIsGone) {
  Engine::GameObject& object = app.GetScene().CreateObject("Temp");
  const Engine::Ref<Engine::GameObject> ref(object);
  Velmo::Utility::DestroyUtility::SmartDestroy(ref);
  Velmo::Utility::DestroyUtility::SmartDestroy(ref);  // already on its way out
  Frame();
  EXPECT_FALSE(ref);
  Velmo::Utility::DestroyUtility::SmartDestroy(ref);
  Velmo::Utility::DestroyUtility::SmartDestroy(static_cast<Engine::Object*>(nullptr));
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
