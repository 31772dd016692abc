/*
 * Checks the app kit's small UI components: toggles, fades, shakes, shadows, image sequences, text
 * scaling and button content. The tests build objects in code, fill in the components' public
 * fields and then step frames or game time by hand, so an animation can be examined at a known
 * moment. The fixture supplies the root canvas and points the packaged path at the source tree's
 * content directory, a process-wide setting that it resets afterwards. The scale factor test
 * stands outside it and makes a new application for each scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/toggle.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/app_kit/animation_event.h"
#include "ui/app_kit/bold_toggle.h"
#include "ui/app_kit/fade_loader.h"
#include "ui/app_kit/scale_factor_image_selector.h"
#include "ui/app_kit/shadow_extension.h"
#include "ui/app_kit/shake_transform.h"
#include "ui/app_kit/sparvo_drop_shadow.h"
#include "ui/app_kit/sprites_to_gif.h"
#include "ui/app_kit/text_group_scaler.h"
#include "ui/app_kit/toggle_with_cursor.h"
#include "ui/app_kit/velmo_button_extensions.h"

namespace {

using Engine::Vector2;

class AppKitTest : public Testing::UITest {
 protected:
  AppKitTest() : canvas(RootCanvas()) { Engine::Paths::SetPackaged(Testing::SourceDir() / "content"); }
  ~AppKitTest() override { Engine::Paths::Reset(); }
  Engine::UI::Canvas& canvas;
};

// Makes a new sprite on a new texture at each call, so the results of two calls differ and a
// changed sprite can be told from the old one.
std::shared_ptr<Engine::Sprite> Sprite() { return Engine::Sprite::FromTexture(Engine::Texture2D::Create(4, 4)); }

TEST_F(AppKitTest, TheCursorToggleSlidesToTheEndsOfItsTrackAndAlwaysReports) {
  auto& track = MakeRect(canvas.GetTransform(), "track", {100, 30});
  auto& cursor = MakeRect(track, "cursor", {40, 30});
  // With anchors and pivot at the track's left edge, the cursor's anchored x is the gap between
  // the two left edges.
  cursor.SetAnchorMin({0, 0.5f});
  cursor.SetAnchorMax({0, 0.5f});
  cursor.SetPivot({0, 0.5f});
  auto& toggle = track.GetGameObject().AddComponent<Velmo::UI::ToggleWithCursor>();
  toggle._targetImage = &track.GetGameObject().AddComponent<Engine::UI::Image>();
  toggle._cursorTransform = &cursor;
  toggle._onColor = {0, 1, 0, 1};
  toggle._offColor = {1, 0, 0, 1};
  std::vector<bool> reported;
  toggle.OnValueChanged.Subscribe([&](bool on) { reported.push_back(on); });

  Frame();  // starts: shown at once
  // The cursor keeps 2 units from either end: off rests at 2, and on at 100 - 40 - 2 = 58 for this
  // track of 100 and cursor of 40.
  EXPECT_FLOAT_EQ(cursor.AnchoredPosition().x, 2);
  EXPECT_EQ(toggle._targetImage->Color(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(reported, (std::vector<bool>{false}));

  toggle.SetIsOn(true);
  Frames(10);
  EXPECT_GT(cursor.AnchoredPosition().x, 2);
  EXPECT_LT(cursor.AnchoredPosition().x, 58);
  Frames(10);
  EXPECT_FLOAT_EQ(cursor.AnchoredPosition().x, 58);
  EXPECT_EQ(toggle._targetImage->Color(), (Engine::Color{0, 1, 0, 1}));

  // The same value again still reports and moves again.
  cursor.SetAnchoredPosition({30, 0});
  toggle.SetIsOn(true);
  Frames(20);
  EXPECT_FLOAT_EQ(cursor.AnchoredPosition().x, 58);
  EXPECT_EQ(reported, (std::vector<bool>{false, true, true}));

  // A touch flips it.
  Press(Px(100, 200));
  Release(Px(100, 200));
  EXPECT_FALSE(toggle.isOn());
  Frames(20);
  EXPECT_FLOAT_EQ(cursor.AnchoredPosition().x, 2);

  // Without an image nothing happens at all.
  toggle._targetImage = nullptr;
  // The count of 4 is the first showing, two SetIsOn calls and the touch; this call must add
  // nothing.
  toggle.UpdateValue(false);
  EXPECT_EQ(reported.size(), 4u);
}

TEST_F(AppKitTest, TheBoldToggleColoursItsLabelByTheToggle) {
  auto& object = Engine::UI::CreateUIObject("bold", &canvas.GetTransform());
  // The object stays inactive while the fields are filled in, so bold has its toggle and label
  // when it is activated.
  object.SetActive(false);
  auto& toggle = object.AddComponent<Engine::UI::Toggle>();
  toggle.SetIsOn(true);
  auto& bold = object.AddComponent<Velmo::UI::BoldToggle>();
  bold._toggle = &toggle;
  bold._label = &object.AddComponent<Engine::UI::Label>();
  bold._selectedColor = {1, 0, 0, 1};
  bold._unselectedColor = {0, 0, 1, 1};
  std::vector<bool> reported;
  bold.OnValueChanged.Subscribe([&](bool on) { reported.push_back(on); });
  object.SetActive(true);
  EXPECT_EQ(bold._label->Color(), bold._selectedColor);
  toggle.SetIsOn(false);
  EXPECT_EQ(bold._label->Color(), bold._unselectedColor);
  // Activation colours the label without a report; only the later change is reported, unlike the
  // cursor toggle's first showing.
  EXPECT_EQ(reported, (std::vector<bool>{false}));
}

TEST_F(AppKitTest, AnInstantFadeOutKeepsTheAlphaForTheNextFadeIn) {
  auto& object = Engine::UI::CreateUIObject("loader", &canvas.GetTransform());
  auto& loader = object.AddComponent<Velmo::UI::FadeLoader>();
  loader.canvasGroup = &object.AddComponent<Engine::UI::CanvasGroup>();
  loader.fadeEasing = Engine::Ease::Linear;
  int ins = 0, outs = 0;
  loader.OnFadeInComplete.Subscribe([&] { ++ins; });
  loader.OnFadeOutComplete.Subscribe([&] { ++outs; });

  loader.canvasGroup->SetAlpha(0.4f);
  loader.FadeOut(true);
  EXPECT_FALSE(object.ActiveSelf());
  // The instant way hides the object but leaves its alpha, and completes inside the call, with no
  // frame run.
  EXPECT_FLOAT_EQ(loader.canvasGroup->Alpha(), 0.4f);
  EXPECT_EQ(outs, 1);

  loader.FadeIn(false);
  EXPECT_TRUE(object.ActiveSelf());
  Frames(15);  // half of 0.5 s, linear: half way from 0.4
  // 0.4 + (1 - 0.4) / 2 = 0.7, and the tolerance is one frame's step, 0.6 / 30 = 0.02.
  EXPECT_NEAR(loader.canvasGroup->Alpha(), 0.7f, 0.02f);
  // At 60 frames a second 0.5 s takes 30 frames; 15 + 16 runs one past the end.
  Frames(16);
  EXPECT_EQ(ins, 1);

  loader.FadeOut(false);
  Frames(31);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(loader.canvasGroup->Alpha(), 0);
  EXPECT_EQ(outs, 2);
}

TEST_F(AppKitTest, AShakePlayedOnceRepeatsAfterEachIntervalUntilStopped) {
  auto& object = Engine::GameObject::Create("shaking");
  auto& shake = object.AddComponent<Velmo::UI::ShakeTransform>();
  // Shake and pause make a cycle of 7 s: shakes run from 0 to 1, 7 to 8 and 14 to 15. The probes
  // at 0.5, 7.5 and 14.5 fall in shakes, those at 3 and 10 in pauses.
  shake._shakeDuration = 1;
  shake._shakeInterval = 6;
  shake.PlayShake();
  // Takes a moment of game time, not a span, and runs the difference, so the calls must go forward
  // in time.
  const auto playingAt = [&](double seconds) {
    app.RunFor(seconds - Engine::Time::GameTimeDouble(), 0.05);
    return shake.ActualTween().IsPlaying() && shake.ActualTween().Elapsed() > 0;
  };
  EXPECT_TRUE(playingAt(0.5));
  EXPECT_FALSE(playingAt(3));
  EXPECT_TRUE(playingAt(7.5));
  EXPECT_FALSE(playingAt(10));
  EXPECT_TRUE(playingAt(14.5));
  shake.PlayShake();  // already playing: goes on
  EXPECT_TRUE(playingAt(14.6));

  shake.StopShake();
  EXPECT_FALSE(shake.ActualTween().IsPlaying());
  EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 0, 1e-3f);  // back where it started
  EXPECT_FALSE(playingAt(22));
}

TEST_F(AppKitTest, TheTextureSequenceFollowsGameTime) {
  auto& object = Engine::UI::CreateUIObject("gif", &canvas.GetTransform());
  auto& gif = object.AddComponent<Velmo::UI::SpritesToGif>();
  gif.OnValidate();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "SpritesToGif cannot be initialized without image component"));
  gif.image = &object.AddComponent<Engine::UI::RawImage>();
  for (int i = 0; i < 10; ++i) gif.frames.push_back(Engine::Texture2D::Create(1, 1));
  // The expected values fit 20 frames a second over 10 textures: 1.25 s gives 25, wrapped to 5;
  // 0.49 s gives 9.8, cut to 9; 0.5 s gives 10, wrapped to 0.
  EXPECT_EQ(gif.FrameIndexAt(1.25), 5);
  EXPECT_EQ(gif.FrameIndexAt(0.49), 9);
  EXPECT_EQ(gif.FrameIndexAt(0.5), 0);
  app.RunFor(1.26, 0.01);
  EXPECT_EQ(gif.image->GetTexture(), gif.frames[5]);
}

TEST_F(AppKitTest, AnimationEventsAreLogged) {
  Engine::GameObject::Create("animated").AddComponent<Velmo::UI::AnimationEvent>().InvokeEvent("jump");
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "InvokeEvent: jump"));
}

TEST_F(AppKitTest, AGroupOfTextsSharesTheSmallestAutomaticSize) {
  auto& object = Engine::GameObject::Create("group");
  auto& scaler = object.AddComponent<Velmo::UI::TextGroupScaler>();
  // The text is short for its box, so each label alone would reach its own maximum; the group must
  // settle on the lowest, 24.
  for (float max : {30.0f, 24.0f, 27.0f}) {
    auto& rect = MakeRect(canvas.GetTransform(), "text", {180, 60});
    auto& label = rect.GetGameObject().AddComponent<Engine::UI::Label>();
    label.SetText("Hi");
    label.SetEnableAutoSizing(true);
    label.SetFontSizeMin(8);
    label.SetFontSizeMax(max);
    scaler.texts.emplace_back(&label);
  }
  scaler.ScaleTexts();
  for (const auto& text : scaler.texts) {
    EXPECT_FLOAT_EQ(text->FontSizeMax(), 24);
    EXPECT_FLOAT_EQ(text->FontSize(), 24);
  }
  // The test leaves the destroyed label's entry in the list, and ScaleTexts has to pass over it.
  Engine::DestroyImmediate(&scaler.texts[1]->GetGameObject());
  scaler.ScaleTexts();  // the labels left
  EXPECT_FLOAT_EQ(scaler.texts[0]->FontSizeMax(), 24);
}

TEST_F(AppKitTest, ADropShadowIsALargerColouredCopyJustUnderTheImage) {
  auto& holder = MakeRect(canvas.GetTransform(), "holder", {200, 200});
  // Puts a sibling ahead of the picture, so the shadow's place just under it is not simply index
  // 0.
  MakeRect(holder, "before", {10, 10});
  auto& rect = MakeRect(holder, "picture", {100, 50}, {20, 30});
  auto& image = rect.GetGameObject().AddComponent<Engine::UI::Image>();
  image.SetSprite(Sprite());
  image.SetPreserveAspect(true);
  auto& shadow = rect.GetGameObject().AddComponent<Velmo::UI::SparvoDropShadow>();
  shadow.scaleOffset = {10, 10};
  shadow.shadowOffset = {3, -4};
  shadow.color = {0, 0, 0, 0.5f};
  Frame();

  Engine::GameObject* object = shadow.ShadowObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Name(), "Shadow-GENERATED-picture");
  EXPECT_EQ(object->GetTransform().Parent(), &holder);
  EXPECT_EQ(object->GetTransform().GetSiblingIndex() + 1, rect.GetSiblingIndex());
  const Engine::Vector3 scale = object->GetTransform().LocalScale();
  // scaleOffset is added to the size and expressed as a scale: (100 + 10) / 100 = 1.1 and (50 +
  // 10) / 50 = 1.2.
  EXPECT_NEAR(scale.x, 1.1f, 1e-5f);
  EXPECT_NEAR(scale.y, 1.2f, 1e-5f);
  const auto& shadowRect = Engine::UI::RequireRectTransform(*object);
  // The offset is in the parent's units, two pixels each.
  EXPECT_NEAR(shadowRect.Position().x, rect.Position().x + 6, 1e-3f);
  EXPECT_NEAR(shadowRect.Position().y, rect.Position().y - 8, 1e-3f);
  Engine::UI::Image* copy = shadow.ShadowImage();
  EXPECT_EQ(copy->Color(), shadow.color);
  EXPECT_TRUE(copy->PreserveAspect());
  EXPECT_EQ(copy->GetSprite(), image.GetSprite());

  // It follows the sprite every frame, takes a new colour at once, and goes with the component.
  image.SetSprite(Sprite());
  shadow.SetColor({1, 0, 0, 1});
  Frame();
  EXPECT_EQ(copy->GetSprite(), image.GetSprite());
  EXPECT_EQ(copy->Color(), (Engine::Color{1, 0, 0, 1}));
  shadow.SetEnabled(false);
  EXPECT_FALSE(object->ActiveSelf());
  shadow.SetEnabled(true);
  EXPECT_TRUE(object->ActiveSelf());
  // A Ref turns false once its object is destroyed; the raw pointer could not be tested after
  // that.
  Engine::Ref<Engine::GameObject> gone(object);
  Engine::Destroy(shadow);
  Frame();
  EXPECT_FALSE(gone);
}

// The shadow is a sibling of the image: destroying their parent destroys both once.
TEST_F(AppKitTest, ADropShadowGoesWithTheParentItShares) {
  auto& holder = MakeRect(canvas.GetTransform(), "holder", {200, 200});
  auto& rect = MakeRect(holder, "picture", {100, 50});
  rect.GetGameObject().AddComponent<Engine::UI::Image>().SetSprite(Sprite());
  auto& shadow = rect.GetGameObject().AddComponent<Velmo::UI::SparvoDropShadow>();
  Frame();
  Engine::Ref<Engine::GameObject> shadowObject(shadow.ShadowObject());
  ASSERT_TRUE(shadowObject);
  Engine::Destroy(holder.GetGameObject());
  Frame();
  EXPECT_FALSE(shadowObject);
  // A further frame gives a second destruction, if one were still queued, the chance to show.
  Frame();
}

TEST_F(AppKitTest, MovingAPivotKeepsTheRectangleWhereItIs) {
  auto& rect = MakeRect(canvas.GetTransform(), "r", {100, 50}, {10, 20});
  // A corner pivot, uneven scale and a quarter turn together: the pivot moves by half of 100 by
  // 50, or (50, 25), scaled to (100, 25) and turned to (-25, 100), and the position must shift by
  // that much.
  rect.SetPivot({0, 0});
  rect.SetLocalScale({2, 1, 1});
  rect.SetLocalEulerAngles({0, 0, 90});
  Engine::Vector3 before[4], after[4];
  rect.GetWorldCorners(before);
  Velmo::UI::ShadowExtension::SetPivot(rect, {0.5f, 0.5f});
  rect.GetWorldCorners(after);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << i;
  }
  EXPECT_EQ(rect.Pivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(AppKitTest, CopiedImageSettingsLeaveOutTheNamedOnes) {
  auto& a = ImageAt(canvas.GetTransform(), "a", {10, 10});
  auto& b = ImageAt(canvas.GetTransform(), "b", {10, 10});
  a.SetSprite(Sprite());
  a.SetType(Engine::UI::Image::Type::Filled);
  a.SetFillAmount(0.3f);
  a.SetColor({1, 0, 0, 1});
  a.SetRaycastTarget(false);
  Velmo::UI::ShadowExtension::CopyComponent(a, b, {"color", "fillAmount"});
  EXPECT_EQ(b.GetSprite(), a.GetSprite());
  EXPECT_EQ(b.GetType(), Engine::UI::Image::Type::Filled);
  EXPECT_FALSE(b.RaycastTarget());
  // The left-out settings keep b's defaults, a full fill and white, though a has 0.3 and red.
  EXPECT_FLOAT_EQ(b.FillAmount(), 1);
  EXPECT_EQ(b.Color(), Engine::Color::White());
}

TEST(AppKitScaleFactorTest, SpritesAndSlicingFollowTheDeviceScaleFactor) {
  const auto x3 = Sprite(), x2 = Sprite();
  // Below 3 the 2x sprite is taken, even at 2.75; at 3 and at 3.5 it is the 3x one.
  for (const auto& [scale, expected] : {std::pair{3.0f, x3}, std::pair{2.75f, x2}, std::pair{3.5f, x3}}) {
    SCOPED_TRACE(scale);
    Engine::Application app;
    Engine::Device::Current().SetScaleFactor(scale);
    auto& object = Engine::UI::CreateUIObject("image");
    auto& image = object.AddComponent<Engine::UI::Image>();
    auto& selector = object.AddComponent<Velmo::UI::ScaleFactorImageSelector>();
    selector._3xSpriteOblong = x3;
    selector._2xSpriteOblong = x2;
    object.AddComponent<Velmo::UI::SlicedImageScaleFactorController>();
    app.Frame(1.0 / 60);
    EXPECT_EQ(image.GetSprite(), expected);
    // The multiplier is the exact scale, not the 2 or 3 of the chosen sprite.
    EXPECT_FLOAT_EQ(image.PixelsPerUnitMultiplier(), scale);
    EXPECT_FLOAT_EQ(selector.GetScaleFactor(), scale);
    selector.ClearTextures();
    EXPECT_EQ(selector._3xSpriteOblong, nullptr);
  }
}

TEST_F(AppKitTest, LocalisedButtonContentSetsTheTermAndTheStyleThenDefersTheLayout) {
  auto& object = Engine::Templates::Instantiate("VelmoButton", &canvas.GetTransform());
  auto& button = *object.GetComponent<Velmo::UI::VelmoButton>();
  Frame();
  // Cleared after the first frame, so the flag seen at the end can only come from
  // SetLocalizedContent.
  button.graphicsOutdated = false;
  Velmo::UI::VelmoButtonExtensions::SetLocalizedContent(button, "ok");
  EXPECT_EQ(button.TextComponent()->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("ok"));
  // No frame has run since: the text is set at once, but the layout is only marked as due.
  EXPECT_TRUE(button.graphicsOutdated);
}

}  // namespace
