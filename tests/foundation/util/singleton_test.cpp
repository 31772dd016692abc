#include "foundation/util/singleton.h"

#include "engine/core/scene.h"
#include "foundation/util/destroy_utility.h"
#include "tests/support/engine_test.h"

// A named namespace: the object's name carries the full type name. Each test has its own type,
// since an instance is kept for the rest of the run.
namespace SingletonTests {

struct Counted {
  static inline int inits = 0;
};

class CreatedKeeper : public Velmo::Patterns::Singleton<CreatedKeeper> {
 protected:
  void Init() override { ++Counted::inits; }
};
class FoundKeeper : public Velmo::Patterns::Singleton<FoundKeeper> {};
class DoubledKeeper : public Velmo::Patterns::Singleton<DoubledKeeper> {
 protected:
  void Init() override { ++Counted::inits; }
};

}  // namespace SingletonTests

namespace {

using namespace SingletonTests;

class SingletonTest : public Testing::EngineTest {
 protected:
  SingletonTest() { Counted::inits = 0; }
};

TEST_F(SingletonTest, MadeOnAPersistentObjectWhenNoneIsInTheScene) {
  const Engine::Ref<CreatedKeeper> instance = CreatedKeeper::Instance();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->GetGameObject().Name(), "(singleton)SingletonTests.CreatedKeeper");
  EXPECT_EQ(Counted::inits, 1);
  EXPECT_EQ(CreatedKeeper::Instance(), instance);

  app.GetScene().UnloadNonPersistent();
  Frame();
  ASSERT_TRUE(instance);
  EXPECT_EQ(CreatedKeeper::Instance(), instance);
  EXPECT_EQ(Counted::inits, 1);

  // Kept for the run: once destroyed, the instance reads as null and is not made again.
  Velmo::Utility::DestroyUtility::SmartDestroy(Engine::Ref<Engine::GameObject>(instance->GetGameObject()));
  Frame();
  EXPECT_FALSE(CreatedKeeper::Instance());
}

TEST_F(SingletonTest, TheOneInTheSceneServes) {
  Engine::GameObject& object = app.GetScene().CreateObject("Keeper");
  FoundKeeper& placed = object.AddComponent<FoundKeeper>();
  const size_t objects = app.GetScene().ObjectCount();
  EXPECT_EQ(FoundKeeper::Instance().Get(), &placed);
  EXPECT_EQ(app.GetScene().ObjectCount(), objects);
  EXPECT_EQ(object.Name(), "Keeper");
  EXPECT_FALSE(object.IsPersistent());
}

TEST_F(SingletonTest, TwoInstancesLogAnErrorAndTheFirstServes) {
  DoubledKeeper& first = app.GetScene().CreateObject("A").AddComponent<DoubledKeeper>();
  app.GetScene().CreateObject("B").AddComponent<DoubledKeeper>();
  EXPECT_EQ(Counted::inits, 2);  // every one that wakes runs Init
  EXPECT_EQ(DoubledKeeper::Instance().Get(), &first);
  EXPECT_EQ(log.Messages(Engine::LogType::Error),
            std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                     "singleton! Reopening the scene might fix it."});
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
