#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"
#include "tests/support/engine_test.h"

namespace {

using TransformTest = Testing::EngineTest;

// A reader that took the pose version after reading the world matrix learns of every change
// that can move the transform, its own or any ancestor's, even one made while an ancestor was
// already waiting to be recomputed.
TEST_F(TransformTest, ThePoseVersionGrowsWithEveryChangeThatCanMoveTheTransform) {
  Engine::Transform& root = Engine::GameObject::Create("Root").GetTransform();
  Engine::Transform& middle = Engine::GameObject::Create("Middle").GetTransform();
  Engine::Transform& leaf = Engine::GameObject::Create("Leaf").GetTransform();
  Engine::Transform& other = Engine::GameObject::Create("Other").GetTransform();
  middle.SetParent(&root, false);
  leaf.SetParent(&middle, false);

  uint32_t seen = 0;
  auto look = [&] {
    leaf.LocalToWorldMatrix();
    seen = leaf.PoseVersion();
  };
  auto changed = [&] { return leaf.PoseVersion() != seen; };

  look();
  EXPECT_FALSE(changed());
  other.SetLocalPosition({1, 0, 0});
  EXPECT_FALSE(changed());
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"its own position", [&] { leaf.SetLocalPosition({1, 2, 0}); }},
      {"its own rotation", [&] { leaf.SetLocalEulerAngles({0, 0, 30}); }},
      {"its own scale", [&] { leaf.SetLocalScale({2, 2, 1}); }},
      {"the root's scale", [&] { root.SetLocalScale({-1, -1, 1}); }},
      {"the root, then the middle while it waits", [&] {
         root.SetLocalPosition({5, 0, 0});
         middle.SetLocalPosition({0, 5, 0});
       }},
      {"a new parent", [&] { leaf.SetParent(&other, true); }},
  };
  for (const Case& c : cases) {
    look();
    c.change();
    EXPECT_TRUE(changed()) << c.what;
    look();
    EXPECT_FALSE(changed()) << c.what;
  }
  // The new parent's moves reach it; the old one's no longer do.
  other.SetLocalPosition({0, 3, 0});
  EXPECT_TRUE(changed());
  look();
  root.SetLocalPosition({7, 0, 0});
  EXPECT_FALSE(changed());
}

}  // namespace
