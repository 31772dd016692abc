#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/pose_change_list.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::PoseChangeList;
using Scope = PoseChangeList::Scope;
using PoseChangeListTest = Testing::EngineTest;

// The owners' names the list hands back, in its order.
std::vector<std::string> Take(PoseChangeList& list) {
  std::vector<std::string> names;
  list.Take([&](void* owner) { names.push_back(*static_cast<std::string*>(owner)); });
  return names;
}

// Root > Middle > (Local, World); Other elsewhere. What each change hands back: a Local watch
// hears its own transform only, a World watch every ancestor too.
TEST_F(PoseChangeListTest, EachScopeHearsTheChangesThatMoveItsPose) {
  Engine::Transform& root = Engine::GameObject::Create("Root").GetTransform();
  Engine::Transform& middle = Engine::GameObject::Create("Middle").GetTransform();
  Engine::Transform& local = Engine::GameObject::Create("Local").GetTransform();
  Engine::Transform& world = Engine::GameObject::Create("World").GetTransform();
  Engine::Transform& other = Engine::GameObject::Create("Other").GetTransform();
  middle.SetParent(&root, false);
  local.SetParent(&middle, false);
  world.SetParent(&middle, false);
  std::string localName = "local", worldName = "world";
  PoseChangeList list;
  list.Watch(local, &localName, Scope::Local);
  list.Watch(world, &worldName, Scope::World);
  EXPECT_TRUE(Take(list).empty());

  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> handed;
  };
  const Case cases[] = {
      {"another transform moves", [&] { other.SetLocalPosition({1, 0, 0}); }, {}},
      {"the local one moves", [&] { local.SetLocalPosition({1, 0, 0}); }, {"local"}},
      {"the local one turns twice", [&] { local.SetLocalEulerAngles({0, 0, 5}); local.SetLocalEulerAngles({0, 0, 9}); }, {"local"}},
      {"the world one scales", [&] { world.SetLocalScale({2, 2, 1}); }, {"world"}},
      {"the parent moves", [&] { middle.SetLocalPosition({0, 3, 0}); }, {"world"}},
      {"the root turns", [&] { root.SetLocalEulerAngles({0, 0, 30}); }, {"world"}},
      {"both move, world first", [&] { world.SetPosition({4, 0, 0}); local.SetPosition({4, 0, 0}); }, {"world", "local"}},
      {"the parent is reparented", [&] { middle.SetParent(&other); }, {"world"}},
      {"the new ancestor moves", [&] { other.SetLocalPosition({0, 0, 2}); }, {"world"}},
      {"the old root moves", [&] { root.SetLocalPosition({7, 0, 0}); }, {}},
      {"the local one is reparented", [&] { local.SetParent(&root); }, {"local"}},
      {"an order among siblings", [&] { world.SetAsFirstSibling(); }, {}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Take(list), c.handed) << c.what;
  }
}

// A watch moved out of a watched parent's subtree, and back: the old ancestors stop hearing of
// it, the new ones start; ending the watch leaves no count behind.
TEST_F(PoseChangeListTest, WorldWatchesFollowTheirAncestorsAndEndCleanly) {
  Engine::Transform& a = Engine::GameObject::Create("A").GetTransform();
  Engine::Transform& b = Engine::GameObject::Create("B").GetTransform();
  Engine::Transform& gem = Engine::GameObject::Create("Gem").GetTransform();
  gem.SetParent(&a, false);
  std::string name = "gem";
  PoseChangeList list;
  list.Watch(gem, &name, Scope::World);
  gem.SetParent(&b, false);
  Take(list);
  a.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(Take(list).empty());
  b.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Take(list), std::vector<std::string>{"gem"});
  // Local now: the parent's move is not its own.
  list.Watch(gem, &name, Scope::Local);
  b.SetLocalPosition({2, 0, 0});
  EXPECT_TRUE(Take(list).empty());
  list.Watch(gem, &name, Scope::World);
  list.Unwatch(gem);
  EXPECT_FALSE(list.IsWatching(gem));
  b.SetLocalPosition({3, 0, 0});
  gem.SetLocalPosition({3, 0, 0});
  EXPECT_TRUE(Take(list).empty());
  EXPECT_EQ(list.WatchedCount(), 0u);
}

// A transform destroyed while marked is not handed back (its record may serve another watch
// meanwhile); nor is one whose parent went with it. A list that goes first unhooks its
// transforms, which then change without it.
TEST_F(PoseChangeListTest, DestroyedTransformsAndListsLeaveNothingBehind) {
  Engine::GameObject& parent = Engine::GameObject::Create("Parent");
  Engine::GameObject& child = Engine::GameObject::Create("Child");
  Engine::GameObject& kept = Engine::GameObject::Create("Kept");
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  std::string childName = "child", keptName = "kept", lateName = "late";
  PoseChangeList list;
  list.Watch(child.GetTransform(), &childName, Scope::World);
  list.Watch(kept.GetTransform(), &keptName, Scope::Local);
  child.GetTransform().SetLocalPosition({1, 0, 0});
  kept.GetTransform().SetLocalPosition({1, 0, 0});
  Engine::DestroyImmediate(&parent);
  // The freed record taken by a new watch, unmarked.
  Engine::Transform& late = Engine::GameObject::Create("Late").GetTransform();
  list.Watch(late, &lateName, Scope::Local);
  EXPECT_EQ(Take(list), std::vector<std::string>{"kept"});
  EXPECT_EQ(list.WatchedCount(), 2u);

  auto other = std::make_unique<PoseChangeList>();
  Engine::Transform& t = Engine::GameObject::Create("T").GetTransform();
  t.SetParent(&late, false);
  EXPECT_THROW(other->Watch(kept.GetTransform(), &keptName, Scope::Local), std::logic_error);  // list's
  other->Watch(t, &keptName, Scope::World);
  other.reset();
  EXPECT_EQ(t.PoseWatcher(), nullptr);
  late.SetLocalPosition({5, 0, 0});  // no count left on its ancestors
  EXPECT_EQ(Take(list), std::vector<std::string>{"late"});
}

}  // namespace
