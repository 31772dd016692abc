#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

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

// The ancestry version moves with a new parent on the transform's own chain (or a note there)
// and with nothing else: poses, and reparentings in other subtrees, leave it.
TEST_F(TransformTest, TheAncestryVersionMovesWithItsOwnChainAlone) {
  Engine::Transform& root = Engine::GameObject::Create("Root").GetTransform();
  Engine::Transform& middle = Engine::GameObject::Create("Middle", &root).GetTransform();
  Engine::Transform& leaf = Engine::GameObject::Create("Leaf", &middle).GetTransform();
  Engine::Transform& below = Engine::GameObject::Create("Below", &leaf).GetTransform();
  Engine::Transform& sibling = Engine::GameObject::Create("Sibling", &root).GetTransform();
  Engine::Transform& other = Engine::GameObject::Create("Other").GetTransform();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  const Case cases[] = {
      {"its own pose", [&] { leaf.SetLocalPosition({1, 2, 0}); }, false},
      {"an ancestor's pose", [&] { root.SetLocalScale({2, 2, 1}); }, false},
      {"a sibling subtree's parent", [&] { sibling.SetParent(&other); }, false},
      {"a child's parent", [&] { below.SetParent(&other); }, false},
      {"a note on a child", [&] { below.NoteAncestryChanged(); }, false},
      {"its own parent", [&] { leaf.SetParent(&sibling); }, true},
      {"its new parent's parent", [&] { sibling.SetParent(&middle); }, true},
      {"the root under another", [&] { root.SetParent(&other); }, true},
      {"a note on an ancestor", [&] { middle.NoteAncestryChanged(); }, true},
      {"a note on itself", [&] { leaf.NoteAncestryChanged(); }, true},
  };
  for (const Case& c : cases) {
    const uint64_t seen = leaf.AncestryVersion();
    c.change();
    EXPECT_EQ(leaf.AncestryVersion() != seen, c.moves) << c.what;
  }
}

// HasChanged, once cleared, comes back with the transform's own change or an ancestor's, and
// only with those.
TEST_F(TransformTest, HasChangedComesBackWithItsOwnOrAnAncestorsChange) {
  Engine::Transform& root = Engine::GameObject::Create("Root").GetTransform();
  Engine::Transform& leaf = Engine::GameObject::Create("Leaf", &root).GetTransform();
  Engine::Transform& other = Engine::GameObject::Create("Other").GetTransform();
  EXPECT_TRUE(leaf.HasChanged());
  leaf.SetHasChanged(false);
  other.SetLocalPosition({1, 0, 0});
  EXPECT_FALSE(leaf.HasChanged());
  root.SetLocalScale({2, 2, 1});
  EXPECT_TRUE(leaf.HasChanged());
  leaf.SetHasChanged(false);
  EXPECT_FALSE(leaf.HasChanged());
  leaf.SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(leaf.HasChanged());
  leaf.SetHasChanged(false);
  leaf.SetHasChanged(true);
  EXPECT_TRUE(leaf.HasChanged());
}

// The world matrix a reader gets after any change equals the product of the local poses built
// afresh: the cached local matrices and the dirty marks of a wide parent never go stale.
TEST_F(TransformTest, TheWorldMatrixFollowsEveryLocalChangeAfterAReading) {
  Engine::Transform& board = Engine::GameObject::Create("Board").GetTransform();
  std::vector<Engine::Transform*> slots;
  for (int i = 0; i < 20; ++i) {
    Engine::Transform& slot = Engine::GameObject::Create("Slot", &board).GetTransform();
    slot.SetLocalPosition({static_cast<float>(i), 1, 0});
    slots.push_back(&slot);
  }
  Engine::Transform& number = Engine::GameObject::Create("Number", slots[13]).GetTransform();
  number.SetLocalScale({-0.5f, 0.5f, 0});
  auto fresh = [](const Engine::Transform& t) {
    return Engine::Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  };
  auto expectWorld = [&](const char* what) {
    const Engine::Matrix4x4 want = fresh(board) * fresh(*slots[13]) * fresh(number);
    const Engine::Matrix4x4& got = number.LocalToWorldMatrix();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(got.m[c][r], want.m[c][r], 1e-4f) << what << " " << c << r;
  };
  expectWorld("made");
  board.SetLocalScale({2, 2, 2});
  expectWorld("the board scaled");
  slots[13]->SetLocalEulerAngles({0, 0, 40});
  expectWorld("the slot turned");
  board.SetLocalPosition({3, -4, 0});
  board.SetLocalScale({1.5f, 1.5f, 1.5f});
  expectWorld("the board moved and scaled again");
  number.SetLocalPosition({0.25f, 0, 0});
  expectWorld("the number moved");
  const Engine::Vector3 before = number.Position();
  number.SetParent(slots[2], true);
  EXPECT_NEAR(number.Position().x, before.x, 1e-4f);
  EXPECT_NEAR(number.Position().y, before.y, 1e-4f);
}

}  // namespace
