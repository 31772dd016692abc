// Characters: size and anchor, DisplayOver orders, alpha on the private material copies, clip
// and mask modes, event configurations with theme materials, the template cache, and the
// mascot's behaviours, triggers and log texts on the fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "gems/puppets/gift_puppet_texture_db.h"
#include "gems/puppets/puppet_db.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "gems/themes/theme_events.h"
#include "tests/gems/puppet_test_support.h"

namespace {

using Engine::Json::Value;
using Velmo::Puppet::PuppetDB;
using Velmo::Puppet::VareFrontHeadbandStarsPuppet;
using Behavior = VareFrontHeadbandStarsPuppet::Behavior;

// Each name serves as trigger, clip and state at once, and the "_Exit" suffix decides the end
// state, so a new entry needs no other change in the template. Popup has no exit here, and the
// gauge has no entry or exit, because it slides by position instead.
const char* const kTriggers[] = {"Board_1_2", "Board_3", "Board_4", "Popup", "Board_1_2_Exit", "Board_3_Exit",
                                 "Board_4_Exit", "Gauge_Happy", "Gauge_CTA", "Gauge_Idle"};

// A mascot of three parts (body and face share one material; the hat has its own), with a
// half-second clip per trigger that moves the body and ends in "Idle" (or "Hidden" for exits).
Value MascotTemplate() {
  Value clips = Value::array(), states = Value::array(), transitions = Value::array();
  states.push_back({{"name", "Hidden"}});
  states.push_back({{"name", "Idle"}, {"loop", true}});
  for (const char* trigger : kTriggers) {
    const std::string name = trigger;
    // The body rises linearly from 0 to 10 over the half second, so its height tells how far the
    // clip has played: 5 at 0.25 s, 10 at the end.
    clips.push_back({{"name", name}, {"length", 0.5},
                     {"curves", Value::array({{{"path", "body"}, {"property", "PositionY"}, {"interpolation", "linear"},
                                               {"keys", Value::array({{{"time", 0}, {"value", 0}}, {{"time", 0.5}, {"value", 10}}})}}})}});
    states.push_back({{"name", name}, {"clip", name}});
    // Starting from "Any" lets a trigger fire from Hidden, where the controller begins, as well as
    // from Idle or another clip.
    transitions.push_back({{"from", "Any"}, {"to", name}, {"trigger", name}});
    const bool exit = name.ends_with("_Exit");
    // The exit time is a fraction of the clip, so 1 means the state is left once all 0.5 s have
    // played.
    transitions.push_back({{"from", name}, {"to", exit ? "Hidden" : "Idle"}, {"exitTime", 1}});
  }
  Value material = {{"shader", "Velmo/Puppet"}, {"colors", {{"_Color", {1, 1, 1, 1}}}}};
  // Only the hat's material has "_Glow", which lets the theme test tell a property the copy has
  // from one it lacks.
  Value hatMaterial = {{"shader", "Velmo/Puppet"}, {"colors", {{"_Color", {1, 1, 1, 1}}}}, {"floats", {{"_Glow", 0}}}};
  // The order of "materials" fixes the indices the tests use: MaterialInstances[0] is Skin, [1] is
  // Hat. The part orders 0, 1, 3 leave a gap, so renumbering the parts instead of offsetting them
  // would show. "headbandSTARS" differs in case from the theme's "HeadbandStars", so the override
  // applies only if that lookup ignores case.
  return {
      {"class", "VareFrontHeadbandStarsPuppet"},
      {"defaultSize", 100},
      {"relativeAnchors", {0.5, 0}},
      {"materials", Value::array({{{"Id", "Skin"}, {"Material", material}}, {{"Id", "Hat"}, {"Material", hatMaterial}}})},
      {"parts", Value::array({{{"name", "body"}, {"sprite", "parts/body.png"}, {"order", 0}, {"material", "Skin"}},
                              {{"name", "face"}, {"parent", "body"}, {"sprite", "parts/face.png"}, {"order", 1}, {"material", "Skin"}},
                              {{"name", "hat"}, {"parent", "body"}, {"sprite", "parts/hat.png"}, {"order", 3}, {"material", "Hat"}}})},
      {"namedRenderers", Value::array({{{"Id", "Hat"}, {"part", "hat"}}})},
      {"namedMaterials", Value::array({{{"Id", "HeadbandStars"}, {"material", "Hat"}}})},
      {"eventConfigs", Value::array({{{"EventId", "noHat"}, {"SkinnedMeshRendererConfigs", Value::array({{{"RendererId", "Hat"}, {"Activate", false}}})}},
                                     {{"EventId", "default"}, {"MaterialConfigs", Value::array({{{"IdOfPuppetMaterialToOverride", "HeadbandStars"},
                                                                                                 {"IdOfOverridingAdditionnalMaterial", "headbandSTARS"}}})}}})},
      {"clips", clips},
      {"controller", {{"states", states}, {"transitions", transitions}, {"default", "Hidden"}}},
  };
}

class PuppetTest : public Testing::PuppetBundleTest {
 protected:
  // The pictures and the template that refers to them are added before LoadBundle, so that the
  // bundle contains them.
  void SetUp() override {
    AddPicture("parts/body.png", Testing::SolidPng(8, 200, 120, 60));
    AddPicture("parts/face.png", Testing::SolidPng(4, 250, 210, 170));
    AddPicture("parts/hat.png", Testing::SolidPng(4, 40, 60, 200));
    AddTemplate("VareFrontHeadbandStarsPuppet", MascotTemplate());
    LoadBundle();
  }
  // Each call makes a new character, so triggers, alpha and position never carry over from an
  // earlier one. The cast to a reference throws if the template built another class.
  VareFrontHeadbandStarsPuppet& Mascot() {
    auto found = PuppetDB::GetPuppetTemplate<VareFrontHeadbandStarsPuppet>();
    EXPECT_NE(found, nullptr);
    return dynamic_cast<VareFrontHeadbandStarsPuppet&>(found->Instantiate());
  }
  std::vector<int> Orders(const Velmo::Puppet::Puppet& p) {
    std::vector<int> orders;
    for (auto* group : p.sortingGroups) orders.push_back(group->SortingOrder());
    return orders;
  }
  std::string StateName(VareFrontHeadbandStarsPuppet& m) {
    // The state info can only be asked whether it has a given name, so the known names are tried
    // in turn. "?" means none of them matched.
    auto info = m.animator->GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"Hidden", "Idle"})
      if (info.IsName(name)) return name;
    for (const char* name : kTriggers)
      if (info.IsName(name)) return name;
    return "?";
  }
};

TEST_F(PuppetTest, SizeScalesTheRootAndTheAnchorFollowsIt) {
  auto& mascot = Mascot();
  mascot.SetSize(2 * mascot.defaultSize);
  mascot.SetLocalPosition(100, 50);
  // The scale is size over default size, 200 / 100 = 2. The root is shifted left by the anchor's
  // share of the width, 200 * 0.5 = 100, so it lands at x 0; the vertical anchor of 0 leaves y at
  // 50. LocalPosition() still reports the anchor point that was set, not the root's place.
  EXPECT_EQ(mascot.GetTransform().LocalScale(), (Engine::Vector3{2, 2, 1}));
  EXPECT_EQ(mascot.GetTransform().LocalPosition(), (Engine::Vector3{100 - 200 * 0.5f, 50, 0}));
  EXPECT_EQ(mascot.LocalPosition(), (Engine::Vector3{100, 50, 0}));

  // World placement goes through the parent; every frame re-applies size and position.
  auto& parent = Engine::GameObject::Create("view");
  parent.GetTransform().SetLocalPosition({10, 20, 0});
  mascot.GetTransform().SetParent(&parent.GetTransform(), false);
  mascot.SetPosition(30, 40);
  // The world point (30, 40) less the parent's (10, 20) gives the local (20, 20).
  EXPECT_EQ(mascot.LocalPosition(), (Engine::Vector3{20, 20, 0}));
  EXPECT_EQ(mascot.Position(), (Engine::Vector3{30, 40, 0}));
  // Writing the transform directly doesn't last: the next frame puts back the scale that follows
  // from the size.
  mascot.GetTransform().SetLocalScale({5, 5, 1});
  Frame();
  EXPECT_EQ(mascot.GetTransform().LocalScale(), (Engine::Vector3{2, 2, 1}));
}

TEST_F(PuppetTest, DisplayOverKeepsThePartsRelativeOrders) {
  auto& mascot = Mascot();
  ASSERT_EQ(Orders(mascot), (std::vector<int>{0, 1, 3}));
  mascot.DisplayOver("UI", 10);
  EXPECT_EQ(Orders(mascot), (std::vector<int>{10, 11, 13}));
  // A second call starts again from the parts' own offsets rather than adding to the first: the
  // hat gets 20 + 3 = 23, not 13 + 20 = 33.
  mascot.DisplayOver("UI", 20);
  EXPECT_EQ(Orders(mascot), (std::vector<int>{20, 21, 23}));
  EXPECT_EQ(mascot.sortingGroups[2]->SortingLayerName(), "UI");
  EXPECT_EQ(mascot.CurrentOrderInLayer(), 20);
}

TEST_F(PuppetTest, LooksChangeThePrivateCopiesOnly) {
  auto found = PuppetDB::GetPuppetTemplate<VareFrontHeadbandStarsPuppet>();
  auto& mascot = dynamic_cast<VareFrontHeadbandStarsPuppet&>(found->Instantiate());
  // Three renderers yield two copies, because the copies are made per source material and not per
  // part. A fade therefore writes the skin once for body and face.
  ASSERT_EQ(mascot.MaterialInstances.size(), 2u) << "body and face share one copy";
  EXPECT_EQ(mascot.meshRenderers[0]->SharedMaterial(), mascot.meshRenderers[1]->SharedMaterial());
  const auto skin = mascot.MaterialInstances[0];

  EXPECT_EQ(mascot.GetAlpha(), 1) << "2 right after creation, read clamped";
  // The version counts writes to the material, so it reveals whether a repeated SetAlpha with the
  // same value touches it again.
  const auto version = skin->Version();
  mascot.SetAlpha(0.5f);
  mascot.SetAlpha(0.5f);
  EXPECT_EQ(skin->Version(), version + 1) << "the second write changes nothing";
  EXPECT_FLOAT_EQ(skin->GetColor("_Color").a, 0.5f);
  EXPECT_FLOAT_EQ(mascot.MaterialSources[0]->GetColor("_Color").a, 1) << "the template's material is untouched";
  // Made after the first character has faded, so an alpha of 1 shows that new copies come from the
  // template and not from a live character.
  auto& other = dynamic_cast<VareFrontHeadbandStarsPuppet&>(found->Instantiate());
  EXPECT_FLOAT_EQ(other.MaterialInstances[0]->GetColor("_Color").a, 1);

  // The mascot is drawn outside sprite masks; the other modes and the clip rectangle.
  EXPECT_EQ(skin->GetInt("_Stencil"), 1);
  EXPECT_EQ(skin->GetInt("_StencilComp"), 6);
  // Each mask mode is just a pair of stencil settings on the private copies, so switching needs no
  // new material.
  mascot.SetSpriteMaskVisibleInsideMask();
  EXPECT_EQ(skin->GetInt("_StencilComp"), 4);
  mascot.SetSpriteMaskVisibleAlways();
  EXPECT_EQ(skin->GetInt("_Stencil"), 0);
  EXPECT_EQ(skin->GetInt("_StencilComp"), 8);

  auto& cam = Engine::GameObject::Create("Main Camera");
  // The tag must be set before the size, because Camera::Main() is called for the argument and
  // looks for it. By then the component exists too, as the object expression is evaluated before
  // the arguments. Half the pixel height as orthographic size makes one world unit one pixel, so
  // the clip rectangle keeps its 40 by 60 extent.
  cam.SetTag("MainCamera");
  cam.GetTransform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<Engine::Camera>().SetOrthographicSize(Engine::Camera::Main()->PixelHeight() / 2.0f);
  mascot.EnableAndSetClipRect({-10, -20, 40, 60}, {5, 100});
  EXPECT_TRUE(skin->IsKeywordEnabled("USECLIP"));
  // The shader vector holds two opposite corners, not a corner and a size, so width and height are
  // differences. The fade of 100 is cut to 60 / 2 = 30, while 5 is below half the width and stays.
  const auto clip = skin->GetVector("_PuppetClipRect");
  EXPECT_EQ(clip.z - clip.x, 40);
  EXPECT_EQ(clip.w - clip.y, 60);
  EXPECT_EQ(skin->GetFloat("_PuppetClipRectFadeX"), 5);
  EXPECT_EQ(skin->GetFloat("_PuppetClipRectFadeY"), 30) << "at most half the height";
  mascot.DisableClipRect();
  EXPECT_FALSE(skin->IsKeywordEnabled("USECLIP"));
  // A disabled clip reads back as an unbounded rectangle.
  EXPECT_TRUE(std::isinf(mascot.ClipRect().x));

  // The copies go with the character.
  std::weak_ptr<Engine::Material> gone = skin;
  // The local "skin" still holds the material, so a use count of one means that the character and
  // its renderers have let go. The frame after Destroy is needed for the destruction to take
  // place.
  Engine::Destroy(&mascot.GetGameObject());
  Frame();
  EXPECT_TRUE(gone.expired() || gone.use_count() == 1);
}

TEST_F(PuppetTest, AlphaFadesActivateAndDeactivateAndACharacterWithoutPartsIsSafe) {
  auto& mascot = Mascot();
  // The effect is there without a frame in between: alpha 0 switches the object off, and a visible
  // alpha switches it on again.
  mascot.UpdateAlpha(0, Engine::Ease::Linear);
  EXPECT_FALSE(mascot.GetGameObject().ActiveSelf());
  mascot.UpdateAlpha(0.5f, Engine::Ease::Linear);
  EXPECT_TRUE(mascot.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(mascot.GetAlpha(), 0.5f);

  // Added straight to an object, the component has no template, parts or material copies. Alpha is
  // therefore remembered by the character itself and not read back from a material.
  auto& bare = Engine::GameObject::Create("bare").AddComponent<VareFrontHeadbandStarsPuppet>();
  EXPECT_TRUE(bare.MaterialInstances.empty());
  bare.SetAlpha(0.3f);
  EXPECT_FLOAT_EQ(bare.GetAlpha(), 0.3f);
  bare.UpdateAlpha(0, Engine::Ease::Linear);
  EXPECT_FALSE(bare.GetGameObject().ActiveSelf());
}

TEST_F(PuppetTest, EventConfigurationsMatchExactlyAndThemeMaterialsIgnoreCase) {
  auto& mascot = Mascot();
  auto* hat = mascot.GetNamedSkinnedMeshRenderer("Hat");
  ASSERT_NE(hat, nullptr);
  // Event ids are compared with case, so this one is unknown: it is logged with the class name and
  // the hat stays on.
  mascot.ApplyEventConfig("NOHAT");
  EXPECT_TRUE(log.Contains("EventId not found, check code & data:NOHAT in:VareFrontHeadbandStarsPuppet"));
  EXPECT_TRUE(hat->GetGameObject().ActiveSelf());
  mascot.ApplyEventConfig("noHat");
  EXPECT_FALSE(hat->GetGameObject().ActiveSelf());

  // Without theme data the overrides are skipped.
  const auto hatCopy = mascot.MaterialInstances[1];
  mascot.ApplyEventConfig("default");
  EXPECT_FLOAT_EQ(hatCopy->GetFloat("_Glow"), 0);

  std::filesystem::create_directories(packaged.Path() / "Resources" / "ThemeEvents");
  // The file has to be in place before Init reads it. The list entry's path is relative to
  // Resources and leaves out the extension.
  Engine::Files::WriteAllText(packaged.Path() / "Resources" / "ThemeEvents" / "Default.json", R"({"puppetEventId": "default",
      "puppetMaterials": [{"Id": "HeadbandStars", "Material": {"shader": "Velmo/Puppet",
                           "colors": {"_Color": [1, 0.8, 0.2, 1]}, "floats": {"_Glow": 0.7, "_Unknown": 3}}}]})");
  auto& manager = Engine::GameObject::Create("ThemeEventManager").AddComponent<Velmo::Sparvo::ThemeEventManager>();
  manager.EventsList = Engine::EditorAssets::FromText<Velmo::Sparvo::ThemeEventsList>(
      "list", R"({"EventDataLists": [{"EventId": "Default", "Path": "ThemeEvents/Default"}]})");
  Velmo::Sparvo::ThemeEventManager::Init();
  ASSERT_NE(Velmo::Sparvo::ThemeEventManager::Data(), nullptr);
  // The template's "default" event leads from "HeadbandStars" to the hat's private copy, and from
  // "headbandSTARS" to the theme's material. Colour and glow are written into the existing copy,
  // so the hatCopy taken earlier sees them.
  mascot.ApplyEventConfig("default");  // its stencil already differs from the template's
  EXPECT_EQ(hatCopy->GetColor("_Color"), (Engine::Color{1, 0.8f, 0.2f, 1}));
  EXPECT_FLOAT_EQ(hatCopy->GetFloat("_Glow"), 0.7f);
  EXPECT_FALSE(hatCopy->HasProperty("_Unknown")) << "only the properties the copy has";
  EXPECT_EQ(mascot.MaterialInstances[0]->GetColor("_Color"), (Engine::Color{1, 1, 1, 1})) << "other copies untouched";
}

TEST_F(PuppetTest, TemplatesLoadOnceAndNotBeforeTheBundle) {
  EXPECT_EQ(PuppetDB::GetPuppetTemplate("VareFrontHeadbandStarsPuppet"), PuppetDB::GetPuppetTemplate("VareFrontHeadbandStarsPuppet"));
  EXPECT_EQ(PuppetDB::GetPuppetTemplate("NoSuchPuppet"), nullptr);
  // With the bundles gone, a template can only come from the cache filled by the first line of
  // this test.
  manager.UnloadAll(false);
  EXPECT_NE(PuppetDB::GetPuppetTemplate("VareFrontHeadbandStarsPuppet"), nullptr) << "cached for the run";
}

TEST_F(PuppetTest, HideAndShowByBehaviour) {
  struct Case {
    Behavior behavior;
    bool animate;
    bool activeAfter;
    const char* trigger;  // set on the animator, or none
    const char* logged;
  };
  // Without animation the character goes inactive at once. The board exits keep it active so that
  // the clip can be seen, while an animated Popup hide has no clip, logs that and falls back to
  // the immediate hide.
  const Case hides[] = {
      {Behavior::Board_3, false, false, nullptr, nullptr},
      {Behavior::Popup, false, false, nullptr, nullptr},
      {Behavior::Board_1_2, true, true, "Board_1_2_Exit", nullptr},
      {Behavior::Board_3, true, true, "Board_3_Exit", nullptr},
      {Behavior::Board_4, true, true, "Board_4_Exit", nullptr},
      {Behavior::Popup, true, false, nullptr, "No Exit animation available for VareFrontHeadbandStarsPuppet 'Popup' behavior"},
  };
  for (const Case& c : hides) {
    auto& mascot = Mascot();
    mascot.SetPuppetBehavior(c.behavior);
    // Cleared after the set-up, so that the check for an empty log covers Hide alone.
    log.Clear();
    mascot.Hide(c.animate);
    EXPECT_EQ(mascot.GetGameObject().ActiveSelf(), c.activeAfter) << static_cast<int>(c.behavior) << c.animate;
    if (c.trigger) {
      EXPECT_TRUE(mascot.animator->GetTrigger(c.trigger)) << c.trigger;
    }
    // A case that expects a text needs it in the log; a case without one demands that nothing at
    // all was logged.
    EXPECT_EQ(c.logged ? log.Contains(c.logged) : log.Entries().empty(), true);
  }
  // The value 7 matches no behaviour with a Show animation: the number itself appears in the
  // message, no trigger is expected, and the character still becomes active.
  const Case shows[] = {
      {Behavior::Board_1_2, true, true, "Board_1_2", nullptr}, {Behavior::Board_3, true, true, "Board_3", nullptr},
      {Behavior::Board_4, true, true, "Board_4", nullptr},     {Behavior::Popup, true, true, "Popup", nullptr},
      {Behavior::Popup, false, true, nullptr, nullptr},
      {static_cast<Behavior>(7), true, true, nullptr, "No Show animation available for VareFrontHeadbandStarsPuppet '7' behavior"},
  };
  for (const Case& c : shows) {
    auto& mascot = Mascot();
    mascot.SetPuppetBehavior(c.behavior);
    // Hidden first, so that an active object afterwards is the work of Show.
    mascot.Hide(false);
    log.Clear();
    mascot.Show(c.animate);
    EXPECT_TRUE(mascot.GetGameObject().ActiveSelf());
    if (c.trigger) {
      EXPECT_TRUE(mascot.animator->GetTrigger(c.trigger)) << c.trigger;
    }
    if (!c.animate) {
      // A Show without animation must leave every trigger unset, or a clip would start on the next
      // frame.
      for (const char* t : kTriggers) EXPECT_FALSE(mascot.animator->GetTrigger(t));
    }
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

TEST_F(PuppetTest, ReactionsOnlyOnTheGauge) {
  auto& mascot = Mascot();
  mascot.SetPuppetBehavior(Behavior::Board_4);
  // Outside the gauge both calls only log, each with its own text, and set no trigger.
  mascot.React();
  mascot.PlayIdleGauge(true);
  EXPECT_TRUE(log.Contains("No Reaction animation available for VareFrontHeadbandStarsPuppet 'Board_4' behavior"));
  EXPECT_TRUE(log.Contains("VareFrontHeadbandStarsPuppet needs to be in gauge behavior to play this animation"));
  EXPECT_FALSE(mascot.animator->GetTrigger("Gauge_Happy"));
  mascot.SetPuppetBehavior(Behavior::Gauge);
  // No frame runs in this test, so the animator has no chance to use up a trigger before it is
  // read.
  mascot.React();
  EXPECT_TRUE(mascot.animator->GetTrigger("Gauge_Happy"));
  mascot.SetPuppetBehavior(Behavior::Gauge);  // rebinding clears the triggers
  EXPECT_FALSE(mascot.animator->GetTrigger("Gauge_Happy"));
  mascot.PlayIdleGauge(true);
  EXPECT_TRUE(mascot.animator->GetTrigger("Gauge_CTA"));
  mascot.PlayIdleGauge(false);
  EXPECT_TRUE(mascot.animator->GetTrigger("Gauge_Idle"));
}

TEST_F(PuppetTest, EveryTriggerPlaysItsClipToItsEndState) {
  for (const char* trigger : kTriggers) {
    auto& mascot = Mascot();
    // The trigger is set on the animator directly, so this checks the template's controller and
    // clips without the behaviour logic.
    mascot.animator->SetTrigger(trigger);
    Frame(0.1);
    EXPECT_EQ(StateName(mascot), trigger);
    // The first frame only takes the transition and leaves the clip at its start. These four bring
    // it to 0.4 s, so the state must still be the trigger's own.
    Frames(4, 0.1);
    EXPECT_EQ(StateName(mascot), trigger);
    Frame(0.1);  // 0.5 s: the clip's end
    // The tolerance allows for rounding in the summed 0.1 s steps.
    EXPECT_NEAR(mascot.GetTransform().Find("body")->LocalPosition().y, 10, 1e-3f) << trigger;
    EXPECT_EQ(StateName(mascot), std::string(trigger).ends_with("_Exit") ? "Hidden" : "Idle") << trigger;
    Engine::Destroy(&mascot.GetGameObject());
  }
}

TEST_F(PuppetTest, TheGaugeSlidesUpAndDownBySize) {
  auto& mascot = Mascot();
  mascot.SetPuppetBehavior(Behavior::Gauge);
  mascot.SetSize(100);
  mascot.SetLocalPosition(20, 30);
  mascot.Show(true);
  // Show moves the character from its resting y of 30 down by its size, 30 - 100 = -70, and slides
  // it up from there. It is still on the way or there after 0.3 s, and exactly at rest by 0.7 s.
  EXPECT_EQ(mascot.LocalPosition().y, -70) << "starts one size below";
  Frame(0.3);
  EXPECT_GT(mascot.LocalPosition().y, -70);
  Frames(4, 0.1);
  EXPECT_EQ(mascot.LocalPosition(), (Engine::Vector3{20, 30, 0}));

  mascot.Hide(true);
  // The character stays active while it slides down, still so after 0.5 s, and is switched off by
  // 0.7 s. Its resting position is then restored; otherwise the next Show would take the lowered
  // place as its target.
  Frames(5, 0.1);
  EXPECT_TRUE(mascot.GetGameObject().ActiveSelf());
  EXPECT_LT(mascot.LocalPosition().y, 30);
  Frames(2, 0.1);
  EXPECT_FALSE(mascot.GetGameObject().ActiveSelf());
  EXPECT_EQ(mascot.LocalPosition(), (Engine::Vector3{20, 30, 0})) << "back in place for the next Show";
}

TEST_F(PuppetTest, GiftTexturesByExactNameOrALoggedError) {
  GiftPuppetTextureDB db;
  // Two keys that differ only in case show that the lookup is exact: "Red" gives the second entry,
  // as a pointer into the list itself, and "RED" gives null and an error.
  db.textures = {{"red", {1, 0, 0, 1}, nullptr}, {"Red", {0.5f, 0, 0, 1}, nullptr}};
  EXPECT_EQ(db.GetTextureInfo("Red"), &db.textures[1]);
  EXPECT_EQ(db.GetTextureInfo("RED"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No gift puppet texture corresponding to key 'RED' exist"));
}

}  // namespace
