// The gem description sheet presented over a root screen: what each closing mode shows and
// what its buttons do, the introduction and a tap that ends it early, the hide flight's
// length, and the layout on phones and tablets.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "gem_collection/description/gem_description_view_controller.h"
#include "gems/catalogue/gem_db.h"
#include "tests/shell/tips_popup_fonts.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/layout/rect_extensions.h"

namespace {

using namespace Velmo::Glyptar;
using Transition = GemDescriptionTransitionType;

// The name is looked for inside error messages, so it has to be a text that other errors don't
// contain.
constexpr const char* kTextSound = "SheetTextSound";

class GemDescriptionSheetTest : public Testing::ControllerTest {
 protected:
  // The device kind and resolution are set before the root is made, so the controllers are laid
  // out for the right screen from the start. The tablet fixture passes its kind through this
  // constructor because changing it afterwards would come too late.
  explicit GemDescriptionSheetTest(Engine::DeviceKind kind = Engine::DeviceKind::Phone) {
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
    Engine::Device::Current().SetKind(kind);
    if (kind == Engine::DeviceKind::Tablet) Engine::Device::Current().SetResolution(2048, 2732);  // 1024 x 1366
    Testing::Screenshots::InstallFonts("en", [](auto& language) { Testing::Shell::AddTipsStyles("en", language); });
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    gemId = Velmo::Gems::GemDB::Instance().GemsInPack(Velmo::Gems::PACK::sparvo).front()->key;
  }

  // No transitions are set by default, so the sheet shows its own gem without a flight; tests that
  // need a flight fill in the transition fields themselves. An absent onValidate leaves the check
  // button to its default of dismissing the sheet.
  std::shared_ptr<GemDescriptionData> Data(ClosingMode mode, std::function<void()> onValidate = nullptr) {
    auto data = std::make_shared<GemDescriptionData>(gemId, mode, Transition::None, std::nullopt, Transition::None,
                                                     std::nullopt, nullptr, 0, std::move(onValidate));
    data->AudioEvents.TextAnimation = kTextSound;
    return data;
  }
  // The data must be set before Present, which builds the sheet from it. Half a second covers the
  // show animation but not the introduction, so callers that want to use the buttons wait longer
  // first.
  std::shared_ptr<GemDescriptionViewController> Open(std::shared_ptr<GemDescriptionData> data) {
    auto sheet = std::make_shared<GemDescriptionViewController>();
    sheet->SetData(std::move(data));
    root->Present(sheet, true);
    Seconds(0.5f);  // the show animation
    return sheet;
  }
  // Rounds to whole frames and adds each one to the clock after it has run, so a callback fired
  // inside a frame reads the time before that frame. An argument of 1 / 60 s runs exactly one
  // frame.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      Frame();
      elapsed += 1 / 60.0f;
    }
  }
  static Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The text sounds asked of the audio manager so far (the test has none: each one is logged).
  int TextSounds() const {
    int n = 0;
    for (const auto& message : log.Messages(Engine::LogType::Error))
      if (message.find(kTextSound) != std::string::npos) ++n;
    return n;
  }

  std::shared_ptr<Testing::RecordingController> root;
  std::string gemId;
  float elapsed = 0;
};

TEST_F(GemDescriptionSheetTest, EachClosingModeShowsItsFooterAndCrossAndTheCheckReportsInItsTime) {
  struct Case {
    ClosingMode mode;
    std::optional<CustomClosingModeData> custom;
    bool footer, cross, checked;
    float earliest, latest;  // seconds from the click to the validate action
  };
  // Custom mode without its own data shows neither footer nor cross, and its button counts as
  // checked. Rows without a footer are never clicked, so their 0, 0 time range isn't read. An
  // unchecked button plays its animation before it validates, hence the 0.65 to 0.75 s.
  const Case cases[] = {
      {ClosingMode::Check, std::nullopt, true, false, true, 0, 0.05f},
      {ClosingMode::CheckCollect, std::nullopt, true, false, false, 0.65f, 0.75f},
      {ClosingMode::Cross, std::nullopt, false, true, true, 0, 0},
      {ClosingMode::Custom, std::nullopt, false, false, true, 0, 0},
      {ClosingMode::Custom, CustomClosingModeData{true, true, true}, true, true, false, 0.65f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::optional<float> validated;
    auto data = Data(c.mode, [&] { validated = elapsed; });
    // Set before Open, since the footer, the cross and the checked state are decided when the
    // sheet is shown.
    data->CustomClosingModeData = c.custom;
    auto sheet = Open(data);
    GemDescriptionView& view = *sheet->View();
    EXPECT_EQ(view.footerContainer->GetGameObject().ActiveSelf(), c.footer);
    EXPECT_EQ(view.closeButtonContainer->GetGameObject().ActiveSelf(), c.cross);
    EXPECT_EQ(view.checkButton->Data().IsChecked, c.checked);
    // A press during the introduction ends it early, so the wait makes sure that the click below
    // acts on a settled sheet.
    Seconds(4);  // the introduction
    if (c.footer) {
      Press(Centre(view.checkButton->checkButton->GetRectFrame()));
      // Reset between press and release, so the recorded time counts from the release, which is
      // the click.
      elapsed = 0;
      Release(Centre(view.checkButton->checkButton->GetRectFrame()));
      Seconds(1);
      ASSERT_TRUE(validated.has_value());
      EXPECT_GE(*validated, c.earliest);
      EXPECT_LE(*validated, c.latest);
    }
    root->Dismiss(false);
    Frame();
  }
}

TEST_F(GemDescriptionSheetTest, TheCrossAndTheCheckDismissTheSheetWhenTheDataGivesThemNoAction) {
  for (ClosingMode mode : {ClosingMode::Cross, ClosingMode::Check}) {
    auto sheet = Open(Data(mode));
    Seconds(4);
    GemDescriptionView& view = *sheet->View();
    // The cross has no separate target here: the tap goes to the middle of its container. The
    // check is tapped on the inner button and not on the whole component.
    Tap(Centre(mode == ClosingMode::Cross ? *view.closeButtonContainer : view.checkButton->checkButton->GetRectFrame()));
    Seconds(1);
    EXPECT_EQ(root->presentedViewController(), nullptr) << static_cast<int>(mode);
  }
}

TEST_F(GemDescriptionSheetTest, ATapDuringTheIntroductionEndsItAndPlaysTheMissedSoundsATenthApart) {
  auto sheet = Open(Data(ClosingMode::Check));
  GemDescriptionView& view = *sheet->View();
  // One tagged object is present while the introduction runs and gone once it ends, so its count
  // tells whether the screen is still being caught.
  EXPECT_EQ(CountTagged(Velmo::UI::UIViewController::kGlobalCatchTag), 1);
  Seconds(0.85f);  // the title is in, the first paragraph is appearing
  // Fixes the starting point of the count: one of the five sounds has played, so four are left for
  // the tap to bring forward.
  ASSERT_EQ(TextSounds(), 1);
  // The pointer-down ends the introduction; each frame's new sounds are timed from it.
  std::vector<float> heard;
  elapsed = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const int before = TextSounds();
    if (frame == 0) Engine::Input::Current().Press(1, Px(100, 300));
    if (frame == 1) Engine::Input::Current().Release(1, Px(100, 300));
    Seconds(1 / 60.0f);
    // Sounds first seen in the same frame get the same time. Two played together would therefore
    // give a gap of 0 and fail the spacing check below.
    for (int n = before; n < TextSounds(); ++n) heard.push_back(elapsed);
    // The visual state must be final in the very frame of the press; only the sounds are spread
    // over the following frames.
    if (frame == 0) {
      EXPECT_FALSE(sheet->IntroductionSequence().IsActive());
      EXPECT_EQ(CountTagged(Velmo::UI::UIViewController::kGlobalCatchTag), 0);
      EXPECT_FLOAT_EQ(view.titleCanvasGroup->Alpha(), 1);
      for (const auto& paragraph : view.Paragraphs()) EXPECT_FLOAT_EQ(paragraph->CanvasGroup().Alpha(), 1);
      EXPECT_FLOAT_EQ(view.checkButton->checkCanvasGroup->Alpha(), 1);
      EXPECT_FLOAT_EQ(view.checkButton->checkButton->GetTransform().LocalScale().x, 1);
    }
  }
  ASSERT_EQ(heard.size(), 4u);  // five in all
  // A tenth of a second is six frames, and the tolerance of 0.02 s allows a sound to land one
  // frame early or late.
  for (size_t i = 1; i < heard.size(); ++i) EXPECT_NEAR(heard[i] - heard[i - 1], 0.1f, 0.02f) << i;
}

TEST_F(GemDescriptionSheetTest, AnIntroductionLeftToTheEndPlaysEachSoundOnce) {
  auto sheet = Open(Data(ClosingMode::Check));
  Seconds(4);
  // The same total as when a tap ends the introduction, so ending it early neither drops nor
  // repeats a sound.
  EXPECT_EQ(TextSounds(), 5);
  EXPECT_EQ(CountTagged(Velmo::UI::UIViewController::kGlobalCatchTag), 0);
}

TEST_F(GemDescriptionSheetTest, ARotatingHideLastsLongerWithTheDistanceAndFadesTheSheetInItsSecondHalf) {
  auto data = Data(ClosingMode::Check);
  auto sheet = Open(data);
  Seconds(4);
  GemDescriptionView& view = *sheet->View();
  // Copies the sheet's own gem as the target and then moves only its position. The offsets 150 and
  // 200 form a right triangle with a hypotenuse of 250, the distance that gives a 0.6 s hide.
  GemAnimationData target(*view.Gem());
  target.TargetPosition = view.GemContainer()->Position() + Engine::Vector3{150, 200, 0};  // 250 away
  // The sheet is already open and shares this data object, so the hide transition is read at the
  // dismissal and can still be set here.
  data->HideTransitionType = Transition::Rotating;
  data->HideTransitionData = target;
  std::optional<float> hidden;
  elapsed = 0;
  sheet->Dismiss(true, [&] { hidden = elapsed; });
  // This is 17 frames, about 0.283 s, just before the half of the 0.6 s flight. Six more frames
  // reach 0.383 s, inside the fade, and the last wait passes the end.
  Seconds(0.28f);
  EXPECT_FLOAT_EQ(view.CanvasGroup().Alpha(), 1);
  Seconds(0.1f);
  EXPECT_LT(view.CanvasGroup().Alpha(), 1);
  Seconds(0.4f);
  ASSERT_TRUE(hidden.has_value());
  EXPECT_NEAR(*hidden, 0.6f, 0.04f);
}

TEST(GemDescriptionFlights, SignedAngleAndTheLaunchEffectsEmission) {
  struct Angle {
    float from, to, signedAngle;
  };
  // A negative difference stays as it is, so 300 to 10 gives -290 and not 70. A difference of 180
  // or more has 360 taken off: 10 to 300 is 290, which becomes -70, and a half turn becomes -180.
  for (const Angle& a : {Angle{300, 10, -290}, Angle{10, 300, -70}, Angle{0, 90, 90}, Angle{90, 0, -90},
                         Angle{0, 180, -180}, Angle{45, 45, 0}})
    EXPECT_FLOAT_EQ(GemDescriptionViewController::SignedAngle(a.from, a.to), a.signedAngle) << a.from << " " << a.to;
  struct Emission {
    float distance, deltaTime, ratio;
  };
  // The ratio follows speed, not distance: 5 units in a sixtieth of a second are 300 units a
  // second and give 1, half that speed gives 0.5, and faster movement is capped at 1. A frame of
  // no duration gives 0, so a paused clock causes no division by zero.
  for (const Emission& e : {Emission{5, 1 / 60.0f, 1}, Emission{2.5f, 1 / 60.0f, 0.5f}, Emission{50, 1 / 60.0f, 1},
                            Emission{3, 0, 0}, Emission{0, 0, 0}})
    EXPECT_NEAR(GemDescriptionViewController::LaunchEmissionRatio(e.distance, e.deltaTime), e.ratio, 1e-5f)
        << e.distance << " in " << e.deltaTime;
  EXPECT_FLOAT_EQ(GemDescriptionViewController::HideTransitionDuration(250), 0.6f);
  EXPECT_FLOAT_EQ(GemDescriptionViewController::HideTransitionDuration(0), 0.4f);
}

TEST_F(GemDescriptionSheetTest, AShowTransitionOfEitherTypeFliesAGemIntoTheSheetAndShowsItsOwnAtTheEnd) {
  for (Transition type : {Transition::Rotating, Transition::Fast}) {
    // The source hangs on the root canvas, outside the sheet, so the counts of gems inside the
    // sheet below don't include it.
    auto& source = Velmo::Gems::Gem::Instantiate(gemId, &Velmo::UI::UIViewController::RootCanvas().GetTransform());
    source.SetSize({40, 40});
    auto data = Data(ClosingMode::Check);
    data->ShowTransitionType = type;
    data->ShowTransitionData = GemAnimationData(source);
    auto sheet = std::make_shared<GemDescriptionViewController>();
    sheet->SetData(data);
    root->Present(sheet, true);
    // Six frames are a tenth of a second, early enough that the flight is still under way for both
    // types.
    Frames(6);
    Velmo::Gems::Gem& target = *sheet->View()->Gem();
    EXPECT_FLOAT_EQ(target.Alpha(), 0) << static_cast<int>(type);
    // Two gems during the flight: the flying one and the sheet's own, which exists already but is
    // transparent. At the end the flying gem is gone and the sheet's own takes its place, so
    // exactly one is visible at either time.
    EXPECT_EQ(sheet->MainView().GetGameObject().GetComponentsInChildren<Velmo::Gems::Gem>().size(), 2u);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(target.Alpha(), 1) << static_cast<int>(type);
    EXPECT_EQ(sheet->MainView().GetGameObject().GetComponentsInChildren<Velmo::Gems::Gem>().size(), 1u);
    root->Dismiss(false);
    Engine::Destroy(&source.GetGameObject());
    Frame();
  }
}

TEST_F(GemDescriptionSheetTest, ARotatingLaunchEndsOnItsTargetWithWholeTurnsInItsDirection) {
  struct Case {
    int rounds;
    float from, to;
  };
  // The rows cover both directions, an angle that passes through 0 and equal angles, where the gem
  // must still make its whole turn.
  for (const Case& c : {Case{1, 300, 10}, Case{-1, 300, 10}, Case{1, 0, 90}, Case{-1, 45, 45}}) {
    SCOPED_TRACE(std::to_string(c.rounds) + ": " + std::to_string(c.from) + " to " + std::to_string(c.to));
    auto& gem = Velmo::Gems::Gem::Instantiate(gemId, &Velmo::UI::UIViewController::RootCanvas().GetTransform());
    // A reference that doesn't keep the gem alive; it reads as false once the gem is destroyed,
    // which the last check relies on.
    const Engine::Ref<Velmo::Gems::Gem> alive(&gem);
    const float offsetBefore = gem.RandomVirtualRotation();
    Engine::Sequence launch = GemDescriptionViewController::DoRotatingLaunch(
        gem, c.rounds, {10, 20, 0}, {110, 220, 0}, {40, 40}, {80, 80}, c.from, c.to, 0.4f);
    Frames(12);  // halfway: still turning
    EXPECT_TRUE(launch.IsActive());
    // Jumps to the end state. The gem is still there until the next frame, so its angle, position
    // and size have to be read before that frame runs.
    launch.Complete(true);
    // The angle goes down by this amount. One round from 300 to 10 gives 360 + 290 = 650, and 300
    // - 650 = -350, which is 10. With -1 round it is -360 + 290 = -70, and 300 + 70 = 370, again
    // 10.
    const float turned = static_cast<float>(c.rounds) * 360 - GemDescriptionViewController::SignedAngle(c.from, c.to);
    // fmod keeps the sign of its first operand, so 720 is added to keep the result from going
    // negative. A tiny error may then read as almost 360, which is why the check takes the smaller
    // of z and 360 - z.
    const float z = std::fmod(gem.GetTransform().EulerAngles().z - c.to + 720, 360.0f);
    EXPECT_NEAR(std::min(z, 360 - z), 0, 0.01f);
    EXPECT_NEAR(gem.GetTransform().Position().x, 110, 0.01f);
    EXPECT_FLOAT_EQ(gem.Size().x, 80);
    // The gem's own turn goes the other way round by the same angle, so its face keeps still.
    const float offset = std::fmod((gem.RandomVirtualRotation() - offsetBefore) * 360 - turned + 7200, 360.0f);
    // The virtual rotation is counted in turns and so multiplied by 360 first. Whole turns drop
    // out, and only the remainder is compared.
    EXPECT_NEAR(std::min(offset, 360 - offset), 0, 0.05f);
    Frame();
    EXPECT_FALSE(alive) << "destroyed at the end";
  }
}

TEST_F(GemDescriptionSheetTest, OnAPhoneTheFooterSitsOnTheBottomInsetUnlessTheDataOverridesIt) {
  Engine::Device::Current().SetInsets({0, 40, 0, 0});  // pixels: 20 units
  // An override of 0 means that there is none, so the footer uses the inset of 40 / 2 = 20 units;
  // 57 replaces the inset and isn't added to it.
  for (float override : {0.0f, 57.0f}) {
    auto data = Data(ClosingMode::Check);
    data->BottomMarginOverride = override;
    auto sheet = Open(data);
    GemDescriptionView& view = *sheet->View();
    // World rectangles are in pixels, two to a unit, so the gap between the two lower edges is
    // halved before it is compared.
    const float bottom = (Velmo::UI::RectExtensions::GetWorldRect(*view.footerContainer).y -
                          Velmo::UI::RectExtensions::GetWorldRect(*view.popupContainer).y) / 2;
    EXPECT_NEAR(bottom, override == 0 ? 20 : override, 0.01f);
    EXPECT_FALSE(view.roundedMask->Enabled());
    root->Dismiss(false);
    Frame();
  }
}

class GemDescriptionSheetOnATabletTest : public GemDescriptionSheetTest {
 protected:
  GemDescriptionSheetOnATabletTest() : GemDescriptionSheetTest(Engine::DeviceKind::Tablet) {}
};

TEST_F(GemDescriptionSheetOnATabletTest, ParagraphsThatFitTurnScrollingOffAndShrinkTheSheet) {
  auto sheet = Open(Data(ClosingMode::Check));
  GemDescriptionView& view = *sheet->View();
  EXPECT_TRUE(view.roundedMask->Enabled());
  EXPECT_FALSE(view.descriptionScrollRect->vertical());
  EXPECT_FALSE(view.descriptionScrollRect->verticalScrollbar()->GetGameObject().ActiveSelf());
  const Engine::Vector2 size = view.popupContainer->Size();
  EXPECT_FLOAT_EQ(size.x, 500);
  // 80 percent of the screen height is 1092.8 units. A sheet with short paragraphs has to end up
  // below that, not merely at it.
  EXPECT_LT(size.y, 0.8f * 1366);
  // With scrolling off, the visible area must be as high as its content, or text would be cut with
  // no way to reach it.
  EXPECT_NEAR(view.descriptionContainer->Size().y, view.descriptionContent->Size().y, 0.01f);
}

}  // namespace
