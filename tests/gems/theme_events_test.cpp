// Theme events: loading the current event's data once, and material look-ups by name.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "gems/themes/theme_events.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Sparvo::ThemeEventData;
using Velmo::Sparvo::ThemeEventManager;
using Velmo::Sparvo::ThemeEventsList;

// Manager objects are made per test, with the list each test wants, since the static calls on
// ThemeEventManager take no manager argument.
class ThemeEventsTest : public Testing::EngineTest {
 protected:
  // Adds the component first and assigns EventsList afterwards; adding it loads nothing, so a test
  // decides when loading happens by calling Init. A null list is accepted here and only shows its
  // effect in Init.
  ThemeEventManager& Manager(std::shared_ptr<ThemeEventsList> list) {
    auto& manager = Engine::GameObject::Create("ThemeEventManager").AddComponent<ThemeEventManager>();
    manager.EventsList = std::move(list);
    return manager;
  }
};

TEST_F(ThemeEventsTest, InitLoadsTheShippedDefaultEvent) {
  Manager(Engine::EditorAssets::Load<ThemeEventsList>("ThemeEventsList"));
  // Checked before Init to show that assigning a list does not load an event by itself.
  EXPECT_EQ(ThemeEventManager::Data(), nullptr);
  ThemeEventManager::Init();
  ASSERT_NE(ThemeEventManager::Data(), nullptr);
  EXPECT_EQ(ThemeEventManager::Data()->PuppetEventId(), "default");
  auto wand = ThemeEventManager::GetPuppetMaterial("WAND");
  ASSERT_NE(wand, nullptr);
  EXPECT_EQ(wand->GetColor("_Color"), (Engine::Color{0.96f, 0.33f, 0.52f, 1}));
  // Kept to compare identity rather than content: the second Init must leave Data at the same
  // object.
  const auto first = ThemeEventManager::Data();
  ThemeEventManager::Init();
  EXPECT_EQ(ThemeEventManager::Data(), first) << "a second Init reloads the same data";
  EXPECT_EQ(ThemeEventManager::GetPuppetMaterial("missing"), nullptr);
}

TEST_F(ThemeEventsTest, LookupsIgnoreLetterCaseAndTheFirstEntryWins) {
  // Both Ids match "hAt" once case is ignored, so the value of _N tells which entry was chosen: 1
  // for the first, 2 for the second.
  auto data = Engine::EditorAssets::FromText<ThemeEventData>("t", R"({"puppetEventId": "x", "puppetMaterials": [
      {"Id": "Hat", "Material": {"shader": "Sprites/Default", "floats": {"_N": 1}}},
      {"Id": "HAT", "Material": {"shader": "Sprites/Default", "floats": {"_N": 2}}}]})");
  EXPECT_FLOAT_EQ(data->GetPuppetMaterial("hAt")->GetFloat("_N"), 1);
  // The whole name has to match; an entry whose Id is merely the start of the requested name is
  // not enough.
  EXPECT_EQ(data->GetPuppetMaterial("Hats"), nullptr);
}

TEST_F(ThemeEventsTest, MissingListEntryOrDataLeaveNoData) {
  Manager(nullptr);
  ThemeEventManager::Init();
  EXPECT_TRUE(log.Contains("The scriptable object EventsList is not assigned to EventManager, or has failed to load."));
  EXPECT_EQ(ThemeEventManager::Data(), nullptr);
  EXPECT_EQ(ThemeEventManager::GetPuppetMaterial("Wand"), nullptr);

  auto empty = Engine::EditorAssets::FromText<ThemeEventsList>("l", R"({"EventDataLists": []})");
  EXPECT_EQ(empty->LoadEvent(ThemeEventManager::Events::Default), nullptr);
  auto missing = Engine::EditorAssets::FromText<ThemeEventsList>(
      "m", R"({"EventDataLists": [{"EventId": "Default", "Path": "ThemeEvents/NoSuchEvent"}]})");
  // Init has already logged its message about the null list, so the log is emptied before the
  // check that a missing data file adds no entry.
  log.Clear();
  EXPECT_EQ(missing->LoadEvent(ThemeEventManager::Events::Default), nullptr);
  EXPECT_TRUE(log.Entries().empty()) << "silently";
}

}  // namespace
