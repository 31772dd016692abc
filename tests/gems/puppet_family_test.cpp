// The character family: booster buttons (mask range, triggers, the key note and wink, hide
// errors), the class-wide cat and wand characters and their default places, the presentation
// gift opened by one tap after its delay, the wand's one private material, the wand tricks'
// spiral and callbacks, and the refused animated show.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/device/device_utility.h"
#include "gems/puppets/anm_events.h"
#include "gems/puppets/booster_puppets.h"
#include "engine/physics/collider2d.h"
#include "gems/puppets/pose_puppets.h"
#include "gems/puppets/presentation_puppets.h"
#include "gems/puppets/puppet_db.h"
#include "gems/puppets/touch_reacting_puppet.h"
#include "gems/puppets/wand_puppets.h"
#include "gems/vfx/effects/effects.h"
#include "tests/gems/puppet_test_support.h"

namespace {

using Engine::Json::Value;
using namespace Velmo::Puppet;

// A character of one body, a wand and a key note, with a clip per trigger (0.5 s, from any
// state, back to Idle at its end except "Hide", which stays at its end).
Value Template(const std::string& className, std::vector<std::string> triggers, Value fields = Value::object()) {
  // The three arrays grow in step, so a trigger's name is also the name of its clip, its state and
  // its transition's trigger. The tests can then use one word with GetTrigger, IsName and Play.
  Value clips = Value::array(), states = Value::array(), transitions = Value::array();
  states.push_back({{"name", "Idle"}, {"loop", true}});
  for (const auto& name : triggers) {
    // Each clip stretches only the body's height, linearly from 1 to 1.2 over the 0.5 s. The
    // timings in the tests count on that length.
    clips.push_back({{"name", name}, {"length", 0.5},
                     {"curves", Value::array({{{"path", "body"}, {"property", "ScaleY"}, {"interpolation", "linear"},
                                               {"keys", Value::array({{{"time", 0}, {"value", 1}}, {{"time", 0.5}, {"value", 1.2}}})}}})}});
    states.push_back({{"name", name}, {"clip", name}});
    transitions.push_back({{"from", "Any"}, {"to", name}, {"trigger", name}});
    // "Hide" gets no way back to Idle, so its state is still current once the clip has run out.
    // The test of Zod's hide needs that to see the end of the clip.
    if (name != "Hide") transitions.push_back({{"from", name}, {"to", "Idle"}, {"exitTime", 1}});
  }
  // The order of the parts matters: body is the first with a sprite and wand the second, which is
  // why tests reach the wand as meshRenderers[1]. The names body, wand, tip, note and mask are
  // what the field maps in SetUp refer to, so a renamed part must be renamed there too.
  return {{"class", className},
          {"defaultSize", 100},
          {"materials", Value::array({{{"Id", "Skin"}, {"Material", {{"shader", "Velmo/Puppet"}, {"colors", {{"_Color", {1, 1, 1, 1}}}}}}},
                                      {{"Id", "Wand"}, {"Material", {{"shader", "Velmo/Puppet"}}}}})},
          {"parts", Value::array({{{"name", "body"}, {"sprite", "parts/body.png"}, {"order", 0}, {"material", "Skin"}},
                                  {{"name", "wand"}, {"parent", "body"}, {"sprite", "parts/wand.png"}, {"order", 2}, {"material", "Wand"}},
                                  {{"name", "tip"}, {"parent", "wand"}, {"position", {0, 40}}},
                                  {{"name", "note"}, {"parent", "body"}, {"sprite", "parts/note.png"}, {"order", 4}},
                                  {{"name", "mask"}, {"mask", "parts/body.png"}}})},
          {"eventConfigs", Value::array({{{"EventId", "default"}}})},
          {"clips", clips},
          {"controller", {{"states", states}, {"transitions", transitions}, {"default", "Idle"}}},
          {"fields", fields}};
}

// Every test starts from the same bundle of small solid pictures and one-body templates on a 400 x
// 700 screen. The expected positions and sizes in the tests are worked out from that screen.
class PuppetFamilyTest : public Testing::PuppetBundleTest {
 protected:
  // The pictures and templates are all added before LoadBundle, and the screen size is set before
  // any character is made, because default sizes and places follow from it.
  void SetUp() override {
    Engine::Device::Current().SetScaleFactor(1);
    Engine::Device::Current().SetResolution(400, 700);
    AddPicture("parts/body.png", Testing::SolidPng(8, 200, 120, 60));
    AddPicture("parts/wand.png", Testing::SolidPng(4, 90, 50, 30));
    AddPicture("parts/wand_lit.png", Testing::SolidPng(4, 250, 240, 120));
    AddPicture("parts/note.png", Testing::SolidPng(4, 250, 250, 250));
    const std::vector<std::string> booster = {"React", "Reveal", "Hide", "Present"};
    AddTemplate("CatBoosterButtonPuppet", Template("CatBoosterButtonPuppet", booster, {{"mask", "mask"}}));
    AddTemplate("VureMedallion", Template("VureMedallion", booster, {{"mask", "mask"}, {"KeyNote", "note"}}));
    AddTemplate("ZuzUzaduvuButtonPuppet", Template("ZuzUzaduvuButtonPuppet", booster, {{"KeyNote", "note"}}));
    AddTemplate("CatBoosterPuppet", Template("CatBoosterPuppet", {"Animate"}));
    AddTemplate("EnveloppePuppet", Template("EnveloppePuppet", {"Jump", "Open"}));
    AddTemplate("VureRegretPuppet", Template("CatBoosterPuppet", {"Animate"}));  // under another class's name
    AddTemplate("GiftPuppet", Template("GiftPuppet", {"Jump", "Open"}, {{"skinnedMeshRenderer", "body"}}));
    AddTemplate("DedUdivoPuppet", Template("DedUdivoPuppet", {"Cast", "Hide", "Show"},
                                           {{"wandRenderer", "wand"}, {"wandTextures", {"parts/wand.png", "parts/wand_lit.png"}},
                                            {"effectStartingPosition", "tip"}}));
    // The distance curve is 1 from start to end, so the trick's effect keeps a constant distance
    // from the tip and its positions can be checked with a plain sine and cosine. The 0.2 s delay
    // and 1.0 s duration put the end of the effect at 1.2 s.
    const Value trick = {{"wandRenderer", "wand"}, {"wandTextures", {"parts/wand.png", "parts/wand_lit.png"}},
                         {"effectStartingPosition", "tip"}, {"effectDelay", 0.2}, {"effectDuration", 1.0},
                         {"effectRoundCount", 2}, {"distanceCurve", Value::array({{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 1}}})}};
    AddTemplate("PuppetVureFrontWand", Template("PuppetVureFrontWand", {"ShowCastHide", "Hide"}, trick));
    AddTemplate("DedUdivoBoosterPuppet", Template("DedUdivoBoosterPuppet", {"Animate"}, trick));
    LoadBundle();
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    // Half of the 700 pixel height is 350. With the camera on the origin, world (0, 0) is pixel
    // (200, 350), the centre that the tap tests press.
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(350);  // one unit per pixel
  }
  template <class T>
  T& Make() {
    // An ASSERT macro returns void and so cannot stand in a function that returns a reference;
    // EXPECT records a missing template instead. The static_cast below does not check the type: it
    // relies on the typed lookup, which throws when the template is of another class.
    auto found = PuppetDB::GetPuppetTemplate<T>();
    EXPECT_NE(found, nullptr);
    return static_cast<T&>(found->Instantiate());
  }
  // A frame runs after the press and another after the release, so the characters see the touch
  // begin and end in separate updates. Each tap therefore also moves time on by two frames.
  void Tap(Engine::Vector2 pixels) {
    Engine::Input::Current().Press(0, pixels);
    Frame();
    Engine::Input::Current().Release(0, pixels);
    Frame();
  }
};

TEST_F(PuppetFamilyTest, BoosterButtonsTriggerAndMoveTheirMaskRange) {
  auto& cat = Make<CatBoosterButtonPuppet>();
  // The front order 5 and back order -1 are offsets that DisplayOver adds to the order it is
  // given: 50 gives 55 and 49.
  cat.mask->SetFrontSorting(0, 5);
  cat.mask->SetBackSorting(0, -1);
  cat.DisplayOver("UI", 50);
  EXPECT_TRUE(cat.mask->IsCustomRangeActive());
  EXPECT_EQ(cat.mask->FrontSortingLayerID(), Engine::SortingLayers::NameToIndex("UI"));
  EXPECT_EQ(cat.mask->FrontSortingOrder(), 55);
  EXPECT_EQ(cat.mask->BackSortingOrder(), 49);
  // A second call starts again from the offsets the mask had at first: 60 + 5 = 65. Adding to the
  // range already moved would give 115.
  cat.DisplayOver("UI", 60);
  EXPECT_EQ(cat.mask->FrontSortingOrder(), 65);
  EXPECT_EQ(cat.sortingGroups[0]->SortingOrder(), 60);

  // The table holds the overloads without arguments. No frame runs between a call and its check,
  // so the animator has not yet taken the trigger and GetTrigger can still see it.
  const std::pair<void (BoosterPuppet::*)(), const char*> plain[] = {
      {&BoosterPuppet::Reveal, "Reveal"}, {&BoosterPuppet::Hide, "Hide"}, {&BoosterPuppet::Present, "Present"}};
  for (const auto& [call, trigger] : plain) {
    (cat.*call)();
    EXPECT_TRUE(cat.animator->GetTrigger(trigger)) << trigger;
  }
  cat.React(true);
  EXPECT_TRUE(cat.animator->GetTrigger("React"));

  Frame(0.1);  // "React" taken: 0.1 s of 0.5
  // Setting the progression moves the time within the current state: 0.1 s of 0.5 is a progression
  // of 0.2, and it becomes 0.5 without a change of state.
  cat.SetAnimatorProgression(0.5f);
  EXPECT_NEAR(cat.GetAnimatorProgression(), 0.5f, 1e-5f);
  EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("React")) << "same state, new time";
}

TEST_F(PuppetFamilyTest, AnimatedHidesOfTheButtonsAreErrorsAndLeaveThemVisible) {
  // The expected texts are matched as they are logged, and two of them name something other than
  // the button's class: CatBoosterPuppet for CatBoosterButtonPuppet, ZuzUzaduvuPuppet for
  // ZuzUzaduvuButtonPuppet.
  const std::pair<BoosterPuppet*, const char*> buttons[] = {
      {&Make<CatBoosterButtonPuppet>(), "No hide animation implemented yet for CatBoosterPuppet"},
      {&Make<VureMedallion>(), "No hide animation implemented yet for VureMedallion"},
      {&Make<ZuzUzaduvuButtonPuppet>(), "No hide animation implemented yet for ZuzUzaduvuPuppet"}};
  for (const auto& [button, text] : buttons) {
    // The hide and show that take a flag are called through IRevealable, while the table holds
    // BoosterPuppet pointers. The reference cast throws std::bad_cast if a button does not
    // implement the interface, so a failure cannot pass unseen.
    auto& revealable = dynamic_cast<IRevealable&>(*button);
    revealable.Hide(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, text));
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    // Only the hide without animation switches the object off. The animated show that follows must
    // both switch it on again and set "Reveal".
    revealable.Hide(false);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    revealable.Show(true);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(button->animator->GetTrigger("Reveal"));
  }
}

TEST_F(PuppetFamilyTest, AStrongWinkPlaysTheKeyNoteAndDisablingSwitchesItOff) {
  auto& medallion = Make<VureMedallion>();
  ASSERT_NE(medallion.KeyNote, nullptr);
  medallion.React(false);
  Frame(0.05);
  EXPECT_EQ(medallion.KeyNote->GetTransform().LocalScale().x, 1) << "a plain reaction leaves the note alone";

  medallion.React(true);
  EXPECT_TRUE(medallion.KeyNote->Enabled());
  struct Sample {
    float after, scale, alpha;
  };
  // Frames of 0.025 s: first bump (fading in), second bump, then the fade growing to 1.4.
  const Sample samples[] = {{0.075f, 1.4f, 0.5f},  {0.15f, 1.0f, 1.0f},  {0.225f, 1.4f, 1.0f},
                            {0.30f, 1.0f, 1.0f},   {1.0f, 1.2f, 0.5f}};
  // The time runs on through the samples and is not reset for each one. The first needs three
  // frames (0, 0.025, 0.05), the last 28 more from 0.30 to 1.0. The 1e-4 margin keeps rounding in
  // the summed steps from adding a frame.
  float at = 0;
  for (const Sample& s : samples) {
    for (; at < s.after - 1e-4f; at += 0.025f) Frame(0.025);
    EXPECT_NEAR(medallion.KeyNote->GetTransform().LocalScale().x, s.scale, 0.02f) << s.after;
    EXPECT_NEAR(medallion.KeyNote->GetColor().a, s.alpha, 0.02f) << s.after;
  }
  // Another 40 x 0.025 = 1 s, taking the wink to 2 s. The last sample, at scale 1.2 and alpha 0.5,
  // was still in the middle of the fade.
  Frames(40, 0.025);
  EXPECT_FALSE(medallion.KeyNote->Enabled()) << "off at the end";

  // A new wink is cut short after one frame. Hiding the medallion has to switch the note off
  // itself, since the end of the fade is never reached.
  medallion.React(true);
  Frame();
  medallion.Hide(false);
  EXPECT_FALSE(medallion.KeyNote->Enabled());
}

TEST_F(PuppetFamilyTest, ClassWideCharactersTakeTheirScreenPlaces) {
  ASSERT_EQ(Velmo::Utility::DeviceUtility::Width(), 400);
  auto* cat = CatBoosterPuppet::Instance();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(CatBoosterPuppet::Instance(), cat);
  // On the 400 x 700 screen the expected numbers equal 400 / 2 for the size and for x, and -700 /
  // 3 for y.
  EXPECT_EQ(cat->Size(), 200);
  EXPECT_NEAR(cat->Position().x, 200, 1e-3f);
  EXPECT_NEAR(cat->Position().y, -233.333f, 1e-3f);
  EXPECT_EQ(cat->sortingGroups[0]->SortingLayerName(), "VFX");
  EXPECT_EQ(cat->CurrentOrderInLayer(), 100);
  cat->Animate();
  EXPECT_TRUE(cat->animator->GetTrigger("Animate"));
  // Clean lets go of the class-wide character, and the next call of Instance after a frame must
  // still give one rather than null.
  CatBoosterPuppet::Clean();
  Frame();
  EXPECT_NE(CatBoosterPuppet::Instance(), nullptr);

  struct Case {
    int width, height;
    Engine::Vector2 expected;
  };
  // The size stays 275 and x stays at -400 / 2 on both screens, but y does not scale with the
  // height: 700 gives 175, while 350 gives -130 and not 87.5. The loop leaves the device at 400 x
  // 350, so the character below is made on the short screen.
  const Case places[] = {{400, 700, {-200, 175}}, {400, 350, {-200, -130}}};
  for (const Case& c : places) {
    Engine::Device::Current().SetResolution(c.width, c.height);
    EXPECT_EQ(PuppetVureFrontWand::DefaultSize(), 275);
    EXPECT_EQ(PuppetVureFrontWand::DefaultPosition(), c.expected) << c.height;
  }
  auto* vure = PuppetVureFrontWand::Instance();
  ASSERT_NE(vure, nullptr);
  EXPECT_FALSE(vure->GetGameObject().ActiveSelf()) << "made hidden";
  EXPECT_EQ(vure->GetGameObject().Layer(), 8);
  vure->SetLayer("Nowhere");
  EXPECT_EQ(vure->GetGameObject().Layer(), 8) << "an unknown layer changes nothing";
  // The animated show must throw before it activates the object; otherwise a caller that catches
  // the error would be left with a visible character.
  EXPECT_THROW(vure->Show(true), std::logic_error);
  EXPECT_FALSE(vure->GetGameObject().ActiveSelf()) << "refused before it was shown";
  vure->Show(false);
  EXPECT_TRUE(vure->GetGameObject().ActiveSelf());
}

TEST_F(PuppetFamilyTest, ATemplateOfAnotherClassIsAProgrammingError) {
  // The bundle holds this name with the class CatBoosterPuppet. The typed lookup compares the
  // class and throws, while the lookup by name does not ask for one.
  EXPECT_THROW(PuppetDB::GetPuppetTemplate<VureRegretPuppet>(), std::logic_error);
  EXPECT_NE(PuppetDB::GetPuppetTemplate("VureRegretPuppet"), nullptr) << "by name it is a template";
}

TEST_F(PuppetFamilyTest, TheEnvelopeGradientTakesItsTwoColours) {
  auto& envelope = Make<EnveloppePuppet>();
  ASSERT_NE(envelope.gradientMaterial, nullptr);
  EXPECT_EQ(envelope.gradientMaterial, envelope.meshRenderers[1]->SharedMaterial()) << "the second part's own copy";
  // The first colour goes to "_Color1" brightened by 1.2 (0.5 to 0.6, 0.75 to 0.9), the second to
  // "_Color0" darkened by 0.7 (1 to 0.7, 0.2 to 0.14). Both given alphas of 0.3 are replaced by 1.
  envelope.SetColor({0.5f, 0.25f, 0.75f, 0.3f}, {1, 0.5f, 0.2f, 0.3f});
  const Engine::Color top = envelope.gradientMaterial->GetColor("_Color1"), bottom = envelope.gradientMaterial->GetColor("_Color0");
  EXPECT_NEAR(top.r, 0.6f, 1e-5f);
  EXPECT_NEAR(top.b, 0.9f, 1e-5f);
  EXPECT_EQ(top.a, 1);
  EXPECT_NEAR(bottom.r, 0.7f, 1e-5f);
  EXPECT_NEAR(bottom.b, 0.14f, 1e-5f);
  EXPECT_EQ(bottom.a, 1);
}

TEST_F(PuppetFamilyTest, TheWandReusesOnePrivateMaterial) {
  auto& zod = Make<DedUdivoPuppet>();
  // Taken before the first SetWandLevel, because that call puts a copy on the renderer and the
  // template's material could no longer be reached through it.
  const auto shared = zod.wand.wandRenderer->SharedMaterial();
  zod.SetWandLevel(1);
  const auto copy = zod.wand.wandRenderer->SharedMaterial();
  EXPECT_NE(copy, shared);
  // Going down a level and up again must change the texture on the copy already made. A new copy
  // for each call would fail the comparison below.
  zod.SetWandLevel(0);
  zod.SetWandLevel(1);
  EXPECT_EQ(zod.wand.wandRenderer->SharedMaterial(), copy) << "one copy, however many calls";
  EXPECT_EQ(copy->MainTexture(), zod.wand.wandTextures[1]);
  EXPECT_EQ(shared->MainTexture(), nullptr) << "the template's material is untouched";
}

TEST_F(PuppetFamilyTest, TheGiftOpensOnOneTapAfterItsDelay) {
  auto& gift = Make<GiftPuppet>();
  int opened = 0;
  gift.GiftPresentationAnimation(100, {0, 0, 0}, [&] { ++opened; });
  EXPECT_TRUE(gift.animator->GetTrigger("Jump"));
  // The size passed in, 100, also becomes the collider's. At one unit per pixel the gift answers
  // taps from (150, 300) to (250, 400), so (5, 5) is well outside.
  EXPECT_EQ(gift.collider->Size(), (Engine::Vector2{100, 100}));
  const Engine::Vector2 centre{200, 350};  // the screen's middle: the gift
  Frame(0.5);
  Tap(centre);
  EXPECT_EQ(opened, 0) << "too early";
  // These 0.8 s bring the total past 1.3 s, beyond the delay. The count is still 0 afterwards, so
  // the early tap was dropped and not kept until the gift could open.
  Frames(4, 0.2);
  Tap({5, 5});
  EXPECT_EQ(opened, 0) << "outside";
  Tap(centre);
  EXPECT_EQ(opened, 1);
  // The tap runs two frames after the gift opens, so the animator may already have taken the
  // trigger. Either the pending trigger or the state it leads to is accepted.
  EXPECT_TRUE(gift.animator->GetTrigger("Open") ||
              gift.animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
  Tap(centre);
  EXPECT_EQ(opened, 1) << "once";
  // The reference is taken while the gift still exists and turns false once the object is
  // destroyed, so the end can be checked without touching a dead object. The 20 frames cover 2 s,
  // more than the 1.6 s needed.
  Engine::Ref<Engine::GameObject> object(&gift.GetGameObject());
  Frames(20, 0.1);
  EXPECT_FALSE(object) << "gone 1.6 s after opening";
}

TEST_F(PuppetFamilyTest, TheVureTrickSpiralsAroundTheTipAndReportsWhereItEnded) {
  auto* vure = PuppetVureFrontWand::Instance();
  ASSERT_NE(vure, nullptr);
  vure->Show(false);
  // At progress t the effect is one offset from the tip, turned clockwise by t x 2 turns.
  const Engine::Vector3 tip = vure->trick.effectStartingPosition->Position();
  for (float t : {0.0f, 0.125f, 0.25f}) {
    // Two turns over the whole effect: t = 0.125 is a quarter turn, which puts the effect 60
    // straight below the tip, and t = 0.25 is a half turn, 60 to its left. The minus on the sine
    // below makes the turn clockwise.
    const float angle = t * 2 * 2 * std::numbers::pi_v<float>;
    const Engine::Vector3 p = vure->trick.EffectPosition(t);
    EXPECT_NEAR(p.x, tip.x + 60 * std::cos(angle), 1e-3f) << t;
    EXPECT_NEAR(p.y, tip.y - 60 * std::sin(angle), 1e-3f) << t;
  }
  std::vector<Engine::Vector3> triggered;
  vure->TriggerMagicTrick(-100, 0, 275, Engine::Color{0.2f, 0.6f, 1, 1}, [&](Engine::Vector3 at) { triggered.push_back(at); });
  EXPECT_TRUE(vure->animator->GetTrigger("ShowCastHide"));
  // The steps bracket the trick's timing: 0.1 s is before the 0.2 s delay, 0.3 s is after it, and
  // the ten frames that follow reach 1.3 s, past the end at 1.2 s.
  Frame(0.1);
  EXPECT_FALSE(vure->particleSystem) << "not before the delay";
  Frames(2, 0.1);
  ASSERT_TRUE(vure->particleSystem);
  Frames(10, 0.1);
  ASSERT_EQ(triggered.size(), 1u);
  const Engine::Vector3 end = vure->trick.EffectPosition(1);
  EXPECT_NEAR(triggered[0].x, end.x, 0.5f);
  EXPECT_NEAR(triggered[0].y, end.y, 0.5f);
  EXPECT_FALSE(vure->particleSystem) << "stopped and handed back";
  EXPECT_TRUE(vure->magicTrickSequence.IsActive()) << "the sequence waits on";
  // Hiding must also end the sequence, which is still active after the callback has been made.
  vure->Hide(false);
  EXPECT_FALSE(vure->magicTrickSequence.IsActive());
}

TEST_F(PuppetFamilyTest, ZodHidesWhenHisHideClipEnds) {
  auto& zod = Make<DedUdivoPuppet>();
  // The hide records the state that is current when it is called, here the looping Idle. The
  // trigger then leads to another state, so the end being watched for never comes and the
  // character stays visible.
  zod.Hide(true);
  Frame(0.1);
  EXPECT_TRUE(zod.GetGameObject().ActiveSelf()) << "the idle state changed: not the recorded one";
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "End cannot be detected if animation is looping"));
  zod.Show(false);
  // Putting the animator in "Hide" first makes that the recorded state. After 0.3 s the 0.5 s clip
  // is still running; after 0.6 s it is over and the object is switched off.
  zod.animator->Play("Hide");
  zod.Hide(true);
  Frames(3, 0.1);
  EXPECT_TRUE(zod.GetGameObject().ActiveSelf());
  Frames(3, 0.1);
  EXPECT_FALSE(zod.GetGameObject().ActiveSelf()) << "the recorded Hide state reached its end";
}

TEST_F(PuppetFamilyTest, ThrownEffectsEndWhereTheirCurvesSay) {
  // Bezier points come in threes (a point, then the two controls of the stretch to it), so
  // the curve's last point is its 13th: start + 400 x (0.076, -1.0), the end's height.
  auto& effect = Engine::GameObject::Create("effect");
  effect.GetTransform().SetPosition({10, 500, 0});
  DedUdivoBoosterPuppet::DOCurveAsMagicEffect(effect.GetTransform(), {-50, 100, 0}, 1);
  Frames(5, 0.1);
  EXPECT_GT(effect.GetTransform().Position().y, 100);
  Frames(7, 0.1);
  // The x of the given end, -50, is not where this curve lands: 10 + 400 x 0.076 = 40.4. Only the
  // height, 500 - 400 = 100, meets the end that was asked for.
  EXPECT_NEAR(effect.GetTransform().Position().x, 10 + 400 * 0.076f, 0.01f);
  EXPECT_NEAR(effect.GetTransform().Position().y, 100, 0.01f);
  // The launch lands on the end it is given.
  effect.GetTransform().SetPosition({0, 0, 0});
  DedUdivoBoosterPuppet::DOLaunchAsMagicEffect(effect.GetTransform(), {100, 300, 0}, 1);
  Frames(12, 0.1);
  EXPECT_NEAR(effect.GetTransform().Position().x, 100, 0.01f);
  EXPECT_NEAR(effect.GetTransform().Position().y, 300, 0.01f);
}

TEST_F(PuppetFamilyTest, ZodsBoosterIsMadeAtItsDefaultsWithItsOwnWand) {
  auto* zod = DedUdivoBoosterPuppet::Instance();
  ASSERT_NE(zod, nullptr);
  EXPECT_EQ(DedUdivoBoosterPuppet::Instance(), zod);
  // On the 400 wide screen this is 280, and the x below is -400 / 2.
  EXPECT_EQ(zod->Size(), 400 * 0.7f);
  EXPECT_NEAR(zod->Position().x, -200, 1e-3f);
  EXPECT_EQ(zod->CurrentOrderInLayer(), 100);
  const auto shared = PuppetDB::GetPuppetTemplate<DedUdivoBoosterPuppet>()->Instantiate().meshRenderers[1]->SharedMaterial();
  EXPECT_NE(zod->wand.wandRenderer->SharedMaterial(), shared) << "a private copy of the wand's material";
  EXPECT_FALSE(log.Contains(Engine::LogType::Error, "EventId not found")) << "no theme loaded: nothing applied";
  DedUdivoBoosterPuppet::Clean();
}

// Without an audio manager a play names its audio event in an error: what the tests watch.
bool Played(const Engine::LogCapture& log, const std::string& id) {
  // The closing quote is part of the text searched for, so an id is not found inside a longer one
  // that begins with it.
  return log.Contains(Engine::LogType::Error, "The audio event id \"" + id + "\"");
}

TEST_F(PuppetFamilyTest, TheWinkSoundsAfterItsOffset) {
  auto& medallion = Make<VureMedallion>();
  medallion.React(false);
  // The checks stand at 1.1 s and 1.3 s, on either side of the 1.2 s offset, so rounding in the
  // summed frames cannot decide the result.
  Frames(11, 0.1);
  EXPECT_FALSE(Played(log, "VureWink")) << "1.1 s";
  Frames(2, 0.1);
  EXPECT_TRUE(Played(log, "VureWink")) << "after 1.2 s, even without the key note";
}

TEST_F(PuppetFamilyTest, ClipSoundsPlayOnlyWhileTheirSoundIsOn) {
  // Both components are added directly to a bare object, without a template, and the test hands
  // them their clip events itself. No animator or clip is needed.
  auto& root = Engine::GameObject::Create("character");
  auto& sounds = root.AddComponent<AnmEvents>();
  auto& puppet = root.AddComponent<VureRegretPuppet>();
  std::vector<std::string> relayed;
  puppet.OnAnimationEventPlayAudioID += [&](const std::string& id) { relayed.push_back(id); };
  // The silent case has to come first: once the sound has played, its error stays in the log and
  // Played would keep finding it.
  sounds.OnAnimationEvent({0, "PlaySound", 0, 0, "VareFrontSwoosh"});
  EXPECT_FALSE(Played(log, "VareFrontSwoosh")) << "off by default";
  sounds.EnableSound(true);
  sounds.OnAnimationEvent({0, "PlaySound", 0, 0, "VareFrontSwoosh"});
  EXPECT_TRUE(Played(log, "VareFrontSwoosh"));
  puppet.OnAnimationEvent({0, "PlayAudioID", 0, 0, "Purr"});
  // The character passes on only "PlayAudioID" events. "PlaySound" is left to AnmEvents, so
  // "Other" must not appear among the relayed ids.
  puppet.OnAnimationEvent({0, "PlaySound", 0, 0, "Other"});
  EXPECT_EQ(relayed, (std::vector<std::string>{"Purr"}));
}

// A character answering taps, as a game's own subclass would.
struct TappedPuppet : ATouchReactingPuppet {
  int touches = 0;
  void OnTouch() override { ++touches; }
};

TEST_F(PuppetFamilyTest, ATouchReactingCharacterAnswersOneNewTouchInsideItsCollider) {
  auto& root = Engine::GameObject::Create("character");
  auto& collider = root.AddComponent<Engine::BoxCollider2D>();
  // The collider is centred on the origin, so it covers pixels (150, 300) to (250, 400), and (10,
  // 10) misses it.
  collider.SetSize({100, 100});
  auto& puppet = root.AddComponent<TappedPuppet>();
  puppet.touchCollider = &collider;
  const Engine::Vector2 centre{200, 350};
  Tap(centre);
  EXPECT_EQ(puppet.touches, 0) << "reaction off";
  puppet.EnableReaction(true);
  Tap(centre);
  EXPECT_EQ(puppet.touches, 1);
  Tap({10, 10});
  EXPECT_EQ(puppet.touches, 1) << "outside";
  // The press is held for four frames in all and must add a single touch, taking the count from 1
  // to 2. Counting every frame in which the finger is down would give 5.
  Engine::Input::Current().Press(0, centre);
  Frame();
  Frames(3);  // held: only the frame it began counts
  Engine::Input::Current().Release(0, centre);
  Frame();
  EXPECT_EQ(puppet.touches, 2);
}

}  // namespace
