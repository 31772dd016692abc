/*
 * Checks that a sorting group kept by a cache stays right while the tree around an object changes.
 * Each case builds the same tree afresh, fills four caches, makes one change, then asks the same
 * caches again and compares them with a direct look-up. The cases share the fixture's pointers,
 * which Build sets anew, so a change may run only after it.
 */
#include "engine/render/sorting_group.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::GameObject;
using Engine::SortingGroup;
using Engine::SortingGroupCache;

// Top [group] > Middle > Leaf;  Top > Side [group] > SideLeaf;  Loose > LooseLeaf.
class SortingGroupCacheTest : public Testing::EngineTest {
 protected:
  void Build() {
    top = &GameObject::Create("Top");
    topGroup = &top->AddComponent<SortingGroup>();
    middle = &GameObject::Create("Middle", &top->GetTransform());
    leaf = &GameObject::Create("Leaf", &middle->GetTransform());
    side = &GameObject::Create("Side", &top->GetTransform());
    sideGroup = &side->AddComponent<SortingGroup>();
    sideLeaf = &GameObject::Create("SideLeaf", &side->GetTransform());
    loose = &GameObject::Create("Loose");
    looseLeaf = &GameObject::Create("LooseLeaf", &loose->GetTransform());
  }

  GameObject *top = nullptr, *middle = nullptr, *leaf = nullptr, *side = nullptr, *sideLeaf = nullptr,
             *loose = nullptr, *looseLeaf = nullptr;
  SortingGroup *topGroup = nullptr, *sideGroup = nullptr;
};

// Whatever changed, a renderer's kept group is what a look-up up its chain finds now.
TEST_F(SortingGroupCacheTest, TheKeptGroupIsAlwaysTheOneFoundAfresh) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The lambdas read the fixture's pointers when they run, not here, where they are still null; so
  // one table can serve a tree that is rebuilt for each case.
  const Case cases[] = {
      {"its own parent", [&] { leaf->GetTransform().SetParent(&side->GetTransform()); }},
      {"to the root", [&] { leaf->GetTransform().SetParent(nullptr); }},
      {"an ancestor's parent", [&] { middle->GetTransform().SetParent(&loose->GetTransform()); }},
      {"a sibling subtree's parent", [&] { side->GetTransform().SetParent(&loose->GetTransform()); }},
      {"a loose subtree into a group", [&] { loose->GetTransform().SetParent(&sideLeaf->GetTransform()); }},
      {"a group added on an ancestor", [&] { middle->AddComponent<SortingGroup>(); }},
      {"a group on the renderer's own object", [&] { leaf->AddComponent<SortingGroup>(); }},
      {"a group removed from an ancestor", [&] { Engine::DestroyImmediate(topGroup); }},
      {"a group disabled", [&] { sideGroup->SetEnabled(false); }},
      {"a group disabled and enabled again", [&] {
         sideGroup->SetEnabled(false);
         sideGroup->SetEnabled(true);
       }},
      {"a group disabled while its object is inactive", [&] {
         side->SetActive(false);
         sideGroup->SetEnabled(false);
         side->SetActive(true);
       }},
      {"the group's object destroyed with its children moved out first", [&] {
         // sideLeaf is probed again after the change, so it has to leave side before side is
         // destroyed. The one group left on its chain is then topGroup, by way of Middle.
         sideLeaf->GetTransform().SetParent(&middle->GetTransform());
         Engine::DestroyImmediate(side);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pointers of the case before dangle from here until Build sets them again.
    app.GetScene().DestroyEverything();
    Build();
    GameObject* const probes[] = {leaf, sideLeaf, looseLeaf, middle};
    SortingGroupCache caches[4];
    // Without this first Get the one after the change would be a first look-up, and a stale answer
    // could not show.
    for (int i = 0; i < 4; ++i) caches[i].Get(*probes[i]);  // kept before the change
    c.change();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(caches[i].Get(*probes[i]), SortingGroup::Find(*probes[i])) << probes[i]->Name();
  }
}

}  // namespace
