// The game screen: its drawing scale and capture square, opening and starting a game, the
// viewport camera, saving (coalesced per frame, on pause and quit), the gem unlock choice,
// the analytics of leaving, and the colour fade's background layers.
#include <gtest/gtest.h>

#include <filesystem>

#include "browsing/launcher/game_pause_watcher.h"
#include "browsing/previews/preview_utils.h"
#include "data/rows/messages.h"
#include "services/analytics/analytics_context.h"
#include "engine/io/editor_asset.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "foundation/config/layout_facade.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "services/social/screenshot_controller.h"
#include "tests/game_screen/controller_test_support.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/messaging/message_bus.h"
#include "ui/messaging/message_callback.h"

namespace {

using Velmo::Sparvo::CreationDidChangeMessage;
using Velmo::Sparvo::GameViewController;
using Velmo::Sparvo::SparvoDB;
using Velmo::Gameplay::Sparvo::ByNumbersSteps;
using BackgroundType = GameViewController::BackgroundType;
using Visibility = GameViewController::SlotVisibility;

// The scale is 0.9 times the usable length over the short side, where the usable length is the
// short side or the free height, whichever is less. At 1024 x 768 the bands take 341, leaving 427:
// 427 / 768 * 0.9 = 0.5004. At 1080 x 400 the free height is held at 1, which gives 0.9 / 400 and
// keeps the scale above zero.
TEST(GameViewControllerArithmetic, DrawingScaleLeavesTwoBandsFree) {
  struct Case {
    float width, height, inset, scale;
  };
  for (const Case& c : {Case{1080, 2340, 40, 0.9f},                 // tall phone: the short side rules
                        Case{1024, 768, 0, (768 - 341) / 768.0f * 0.9f},  // landscape: the free height
                        Case{1080, 400, 40, 0.9f / 400}})           // too short: the free height clamps to 1
    EXPECT_NEAR(GameViewController::ComputeDrawingScale(c.width, c.height, c.inset), c.scale, 1e-5f)
        << c.width << " x " << c.height;
  // The landscape case again as a plain number, so that the expectation does not rest on the
  // formula alone. Four digits call for the wider tolerance.
  EXPECT_NEAR(GameViewController::ComputeDrawingScale(1024, 768, 0), 0.5004f, 1e-4f);
}

TEST(GameViewControllerArithmetic, TheCaptureIsTheCentredSquare) {
  // The square's side is the short side, and the rest is split evenly: (1920 - 1080) / 2 = 420
  // below and above.
  const Engine::Rect portrait = GameViewController::CaptureRect(1080, 1920);
  EXPECT_EQ((std::array{portrait.x, portrait.y, portrait.width, portrait.height}), (std::array{0.f, 420.f, 1080.f, 1080.f}));
  // An odd remainder is rounded down to a whole pixel: (1025 - 768) / 2 = 128.5 becomes 128.
  const Engine::Rect odd = GameViewController::CaptureRect(1025, 768);
  EXPECT_EQ((std::array{odd.x, odd.y, odd.width}), (std::array{128.f, 0.f, 768.f}));
}

class GameViewControllerTest : public Testing::ControllerTest {
 protected:
  // The step's slots tapped one by one.
  void PaintStep(const Velmo::Gameplay::Sparvo::ByNumbersStep& step) {
    // The screen point is worked out just before each tap, so a view that moved after an earlier
    // tap does not matter.
    for (auto* slot : Board().GetSlotsById(step.placements())) Tap(ScreenOf(*slot));
    Settle();
  }
  // For games opened with GameMode::ByNumbers. With another mode the cast gives null and there is
  // nothing to refer to.
  Velmo::Gameplay::Sparvo::ByNumbersMode& Mode() {
    return *dynamic_cast<Velmo::Gameplay::Sparvo::ByNumbersMode*>(controller->Game()->GameMode());
  }
  // Counts the messages that a creation was written. It stays at 0 until Listen is called, so
  // tests choose when counting starts.
  int changes = 0;
  Velmo::UI::MessageCallback<CreationDidChangeMessage> onChange{[this](const CreationDidChangeMessage&) { ++changes; }};
  void Listen() { Velmo::UI::MessageBus::Subscribe(onChange); }
  // The callback holds a pointer to this fixture, so it is taken off the bus before the fixture
  // goes. This also runs for tests that never called Listen.
  ~GameViewControllerTest() override { Velmo::UI::MessageBus::UnSubscribe(onChange); }
};

// Reads values out of the shipped asset itself, so an intended change of the asset has to be
// repeated here. For the message fonts it is enough that a name is present.
TEST_F(GameViewControllerTest, TheShippedAssetReadsEveryModeAndBannerSetting) {
  auto p = Engine::EditorAssets::Load<Velmo::Sparvo::GameViewControllerParams>("ParamControllers/GameViewControllerParams");
  EXPECT_EQ(p->AdBannerShowedPosition, Velmo::UI::UIAnimationPosition::Bottom);
  EXPECT_EQ(p->AdBannerHiddenPosition, Velmo::UI::UIAnimationPosition::OffscreenBottom);
  EXPECT_EQ(p->AdBannerAppearEase, Engine::Ease::InCubic);
  EXPECT_FLOAT_EQ(p->AdBannerDisappearDuration, 0.25f);
  EXPECT_TRUE(p->CustomFreeModeConfig.ShopItemConfig.UseDots);
  EXPECT_FALSE(p->TutorialModeConfig.WelcomeMessageTextFontStyle.empty());
  EXPECT_FALSE(p->ByNumbersModeConfig.MagicGemMessageTextFontStyle.empty());
  EXPECT_EQ(p->BoardViewConfig.BoardSlotConfig.FontStyle, "LinealMedium");
  // The nested parameter objects must have been resolved too, not just the plain fields.
  ASSERT_TRUE(p->SparvoBackgroundViewParam && p->ParamViewClosableAdBannerBackground);
}

TEST_F(GameViewControllerTest, OpeningStartsTheModeOnceAndFramesTheArtwork) {
  auto& screen = Open(GameMode::ByNumbers);
  ASSERT_TRUE(screen.Initialized());
  ASSERT_NE(dynamic_cast<Velmo::Gameplay::Sparvo::ByNumbersMode*>(screen.Game()->GameMode()), nullptr);
  EXPECT_TRUE(analytics.Has("level_start"));
  // The orthographic size is half the visible height, and half the visible width is that times the
  // aspect ratio. Dividing by the aspect therefore makes the artwork fill the width: a drawing of
  // size 9 at aspect 0.5 needs 4.5 / 0.5 = 9.
  Engine::Camera& viewport = *screen.ViewportCamera();
  // A portrait camera: half the artwork's size over the aspect ratio.
  EXPECT_NEAR(viewport.OrthographicSize(), Board().DrawingSize() / 2 / viewport.Aspect(), 1e-3f);
  EXPECT_FLOAT_EQ(viewport.GetTransform().Position().x, Board().GetTransform().Position().x);

  // Shown again after a popup: gestures come back, the mode is not started anew.
  auto* mode = screen.Game()->GameMode();
  // Stands in for a popup that switched the gestures off. The mode's address is compared
  // afterwards, as a restarted game would have brought a new mode object.
  screen.Game()->gestureManager.Disable();
  screen.ViewDidAppear();
  EXPECT_TRUE(screen.Game()->GesturesEnabled());
  EXPECT_EQ(screen.Game()->GameMode(), mode);
}

TEST_F(GameViewControllerTest, AVisualizedGameCountsNoLevelAndLeavesAtOnce) {
  auto& screen = Open(GameMode::Visualize);
  EXPECT_FALSE(analytics.Has("level_start"));
  EXPECT_FALSE(screen.CanShowInterstitial());
  screen.Leave();
  // A second Leave must be harmless: the quit callback is counted once, and no frame is needed for
  // it to run.
  screen.Leave();
  EXPECT_EQ(quits, 1);
}

TEST_F(GameViewControllerTest, SavesAskedInOneFrameAreWrittenOnceWithTheLastState) {
  auto& screen = Open(GameMode::ByNumbers);
  Listen();
  // Taken before painting, because the mode moves on when the step ends and the check on the
  // progress needs the size of the first step.
  const auto& step = *Mode().CurrentStep();
  screen.Save();
  PaintStep(step);  // the step ends: one more save asked
  // Painting runs frames, in which the earlier saves may already have been written. Counting
  // starts anew for the three calls below.
  changes = 0;
  screen.Save();
  screen.Save();
  screen.Save();
  EXPECT_EQ(changes, 0) << "nothing is written before the end of the frame";
  EXPECT_TRUE(screen.SavePending());
  // The end of the frame turns the three requests into a single write, hence one message.
  Frame();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(screen.SavePending());
  // Read back from the database by id, so the check covers what was stored and not just the object
  // in memory.
  auto stored = SparvoDB::GetCreation(screen.GetCreation()->id);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->progress, screen.GetCreation()->progress);
  EXPECT_GE(stored->ComputeTotalProgress(), static_cast<int>(step.placements().size()));
  const auto preview = Velmo::Sparvo::PreviewUtils::GetLocalPreviewPathForCreation(stored->id);
  ASSERT_TRUE(preview && std::filesystem::exists(*preview));
  const auto bytes = Engine::Files::ReadAllBytes(*preview);
  // Guards the two byte reads below against an empty or cut-off file.
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);  // a JPEG
  // The save encodes and writes off the frame what it captured: the picture encoded here. Two
  // captures are not the same to the bit (the rasteriser's rounding of moving sparkles), so the
  // decoded pictures are compared.
  screen.SaveNow();
  // The size given here does not matter: loading a picture resizes the texture to it.
  Engine::Texture2D written(1, 1), encodedHere(1, 1);
  ASSERT_TRUE(written.LoadImage(
      Engine::Files::ReadAllBytes(*Velmo::Sparvo::PreviewUtils::GetLocalPreviewPathForCreation(stored->id))));
  ASSERT_TRUE(encodedHere.LoadImage(screen.GenerateJPEG()));
  // Equal sizes are needed before the loop, which walks both pixel arrays with one index.
  ASSERT_EQ(written.Width(), encodedHere.Width());
  ASSERT_EQ(written.Height(), encodedHere.Height());
  long long difference = 0;
  const auto a = written.GetPixels32(), b = encodedHere.GetPixels32();
  // Adds up the differences of red, green and blue; alpha is left out, as a JPEG has none.
  for (size_t i = 0; i < a.size(); ++i) difference += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
  // The mean difference per channel must stay below half a step of 255. For a picture of 100 x 100
  // pixels that is a sum below 15,000.
  EXPECT_LT(static_cast<double>(difference) / (a.size() * 3), 0.5);
}

// The preview renders only the capture square: the picture of the square read out of the viewport
// camera's full rendering. The software rasteriser may round the gems cut by the square's top and
// bottom edges otherwise than the screen's, so those may differ a little; the rest is the same to
// the bit, and so is the JPEG, but for those few.
TEST_F(GameViewControllerTest, ThePreviewIsTheSquareOfTheViewportCamerasFullRendering) {
  auto& screen = Open(GameMode::ByNumbers);
  PaintStep(*Mode().CurrentStep());
  Engine::Camera& camera = *screen.ViewportCamera();
  // Brings the camera up to date before both renderings, so that they show the same framing.
  screen.UpdateViewportCamera();
  const Engine::Rect square = GameViewController::CaptureRect(camera.PixelWidth(), camera.PixelHeight());
  ASSERT_GT(square.y, 0) << "the square lies inside the screen, above its bottom";

  // The camera is switched on just for this rendering and then put back, so that the later check
  // can tell whether the capture leaves its state alone.
  const bool wasEnabled = camera.Enabled();
  camera.SetEnabled(true);
  Engine::RenderTexture full(camera.PixelWidth(), camera.PixelHeight());
  camera.Render(full);
  camera.SetEnabled(wasEnabled);
  const int side = static_cast<int>(square.width);
  Engine::Texture2D crop(side, side, Engine::TextureFormat::RGB24);
  // Copies the square out of the full rendering to the crop's origin, so that pixel (x, y) means
  // the same place in both pictures.
  ASSERT_TRUE(Engine::Render::Renderer::Get().ReadPixels(
      &full, {static_cast<int>(square.x), static_cast<int>(square.y), side, side}, crop, 0, 0));

  // The second way to the same picture: this call renders the area alone, where the crop above was
  // cut from a whole screen.
  const auto picture = Velmo::Sparvo::ScreenshotController::CaptureTexture2D(
      camera, square, Velmo::Sparvo::ScreenshotController::Rendered::AreaOnly);
  ASSERT_EQ(picture->Width(), side);
  ASSERT_EQ(picture->Height(), side);
  EXPECT_EQ(camera.Enabled(), wasEnabled);
  constexpr int kEdge = 32;  // a gem's height at the square's top and bottom edges
  int different = 0, differentInside = 0, coloured = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Compared exactly, with no tolerance. Each mismatch counts in the total, and those outside
      // the top and bottom bands also count as inside. With a side of 360, rows 32 to 327 are
      // inside.
      const bool same = picture->GetPixel32(x, y) == crop.GetPixel32(x, y);
      different += !same;
      differentInside += !same && y >= kEdge && y < side - kEdge;
      // Counts pixels unlike the one in the corner. Two blank pictures would match perfectly, so
      // this shows that there was something to compare.
      coloured += crop.GetPixel32(x, y) != crop.GetPixel32(0, 0);
    }
  EXPECT_EQ(differentInside, 0);
  // With a side of 360 there are 129,600 pixels: fewer than 259 may differ, and more than 12,960
  // must be unlike the corner.
  EXPECT_LT(different, side * side / 500);
  EXPECT_GT(coloured, side * side / 10) << "the square shows the board";

  // Both pictures are encoded at the same quality, so what differs after decoding stems from the
  // few edge pixels. The limit can therefore be ten times tighter than for two separate captures.
  Engine::Texture2D preview(1, 1), reference(1, 1);
  ASSERT_TRUE(preview.LoadImage(picture->EncodeToJPG(75)));
  ASSERT_TRUE(reference.LoadImage(crop.EncodeToJPG(75)));
  long long difference = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const Engine::Color32 a = preview.GetPixel32(x, y), b = reference.GetPixel32(x, y);
      difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  EXPECT_LT(static_cast<double>(difference) / (side * side * 3), 0.05) << "the JPEGs show the same picture";
}

TEST_F(GameViewControllerTest, PausingSavesAndAQuitSavesOnlyWhenNotPaused) {
  auto& screen = Open(GameMode::ByNumbers);
  Listen();
  auto& watcher = *screen.PauseWatcher();
  // No frame runs in this test, so the message must come from within the call: pausing cannot
  // leave the write to the end of a frame.
  watcher.OnApplicationPause(true);
  EXPECT_EQ(changes, 1);
  // The pause has already saved, and a quit that follows it must not write again.
  watcher.OnApplicationQuit();
  EXPECT_EQ(changes, 1) << "quitting while paused";
  watcher.OnApplicationPause(false);
  // Coming back and quitting add one save between them, so the count goes from 1 to 2.
  watcher.OnApplicationQuit();
  EXPECT_EQ(changes, 2);
}

TEST_F(GameViewControllerTest, TheBackButtonSendsLevelLeaveAndSavesBeforeTheQuitCallback) {
  auto& screen = Open(GameMode::ByNumbers);
  Listen();
  // No frame runs after the press, so the save is written at once here, unlike one asked for with
  // Save.
  screen.BackButtonPressed();
  EXPECT_TRUE(analytics.Has("level_leave"));
  EXPECT_FALSE(analytics.Has("level_end")) << "the artwork is not finished";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(screen.Game()->GesturesEnabled());
}

TEST_F(GameViewControllerTest, LeavingAFinishedArtworkReportsItsProgressions) {
  auto creation = TutorialCreation();
  // The finished artwork is stored before the totals are read below; otherwise the expected text
  // would lack this completion.
  creation->SetProgress(creation->ByNumbers()->Steps()->GenerateFullProgress(), true);
  creation->Save();
  // Completed over available, with no category left out. It is computed rather than written down,
  // so it follows the packaged content.
  const std::string all = std::to_string(SparvoDB::GetNumberOfByNumbersCompletedInAllCategoriesWithout({})) + "/" +
                          std::to_string(SparvoDB::GetNumberOfByNumbersAvailableInAllCategoriesWithout({}));
  struct Case {
    std::string category, collection;
    // An empty text means that no progression is reported for that category or collection.
    std::string categoryStatus, collectionStatus;
    bool categoryCompleted, collectionCompleted;
  };
  // The tutorial's category holds its one level, finished now.
  for (const Case& c : {Case{"", "", "", "", false, false}, Case{"all.drawings", "", all, "", false, false},
                        Case{"collections", "", "", "", false, false}, Case{"tutorial", "", "1/1", "", true, false},
                        Case{"", "tutorial", "", "1/1", false, true}}) {
    // The context is global and tells where the game was opened from. It is set before the screen
    // opens.
    Velmo::Analytics::AnalyticsContext::SetCategoryId(c.category);
    Velmo::Analytics::AnalyticsContext::SetCollectionId(c.collection);
    auto& screen = Open(GameMode::ByNumbers, creation);
    // Drops what opening sent, so that the checks below see the events of leaving alone.
    analytics.Clear();
    screen.Game()->Leave();  // as the finished-artwork view's validate button does
    screen.Leave();
    ASSERT_TRUE(analytics.Has("level_end")) << c.category;
    EXPECT_FALSE(analytics.Has("level_leave"));
    auto& end = analytics.last["level_end"];
    EXPECT_EQ(end["progression_status"], all);
    EXPECT_EQ(end["category_progression_status"], c.categoryStatus) << c.category;
    EXPECT_EQ(end["collection_progression_status"], c.collectionStatus) << c.collection;
    EXPECT_EQ(analytics.Has("category_completed"), c.categoryCompleted) << c.category;
    EXPECT_EQ(analytics.Has("collection_completed"), c.collectionCompleted) << c.collection;
    // Takes the screen down completely before the next case opens its own. After this, `screen`
    // refers to nothing and must not be used.
    root->Dismiss(false);
    controller.reset();
    root.reset();
  }
  // Puts the global context back to empty for the tests that follow.
  Velmo::Analytics::AnalyticsContext::SetCategoryId("");
  Velmo::Analytics::AnalyticsContext::SetCollectionId("");
}

TEST_F(GameViewControllerTest, TheUnlockChoiceTakesStepGemsInOrderWithThePrioritizedOneLast) {
  // The game itself plays no part; opening it provides the controller whose method is called.
  Open(GameMode::Visualize);
  const auto ids = GemIds(4);
  const std::string a = ids[0], b = ids[1], c = ids[2], d = ids[3];
  // Gem a is used by two steps. The order of first use is a, b, c, d, and a counts once.
  const ByNumbersSteps steps = ByNumbersSteps::Parse(a + ",0;" + b + ",1;" + a + ",2;" + c + ",3;" + d + ",4");
  struct Case {
    std::string prioritized;
    std::vector<std::string> unlocked, expected;
  };
  // At most three gems are chosen, in step order, without those already unlocked. With nothing
  // prioritized that is a, b, c. Prioritizing d, which would come too late, gives it the last
  // place instead of c. Prioritizing b changes nothing, as it is among the three anyway. With all
  // four unlocked the choice is empty.
  for (const Case& k : {Case{"", {}, {a, b, c}}, Case{d, {}, {a, b, d}}, Case{b, {d}, {a, b, c}},
                        Case{"", {a, b, c, d}, {}}}) {
    // Starts each case with a clean database, so the gems unlocked for one case do not count in
    // the next.
    SparvoDB::Reset();
    SparvoDB::UnlockGems(k.unlocked);
    GameViewController::PrioritizedGemIDToUnlock = k.prioritized;
    EXPECT_EQ(controller->ComputeGemsToUnlock(steps), k.expected) << "prioritized '" << k.prioritized << "'";
  }
  // The setting is static and would otherwise reach into later tests.
  GameViewController::PrioritizedGemIDToUnlock.clear();
}

TEST_F(GameViewControllerTest, FadingToBlackOverTheThemeSwapsLayersAtOnceAndFadesTheTheme) {
  auto& screen = Open(GameMode::Visualize);
  auto& background = *screen.BackgroundView();
  // The starting picture: the theme and the default layer fully shown, black hidden.
  background.BlackImageCanvasGroup().SetAlpha(0);
  background.DefaultImageCanvasGroup().SetAlpha(1);
  background.ThemeImageCanvasGroup().SetAlpha(1);
  bool done = false;
  screen.FadeTo(BackgroundType::Black, false, false, [&] { done = true; });
  // Checked before any frame has run. The layers under the theme change places at once, which
  // leaves the theme as the one layer that fades.
  EXPECT_EQ(background.BlackImageCanvasGroup().Alpha(), 1);
  EXPECT_EQ(background.DefaultImageCanvasGroup().Alpha(), 0);
  const float d = Velmo::Sparvo::Facade::mainConfig().SparvoColorFadeDuration;
  // The fade's length in frames, plus a second to spare for the callback.
  Frames(static_cast<int>(d * 60) + 60);
  EXPECT_TRUE(done);
  EXPECT_EQ(background.ThemeImageCanvasGroup().Alpha(), 0);
  EXPECT_EQ(screen.CurrentSlotVisibility(), Visibility::Hidden);
  EXPECT_FALSE(screen.IsLightBackground());

  // Again: black is the only visible layer and nothing changes; then back to the default.
  screen.FadeTo(BackgroundType::Black, false, false, nullptr);
  Frames(60);
  // The three layers compared together, so a failure prints the state of all of them.
  EXPECT_EQ((std::array{background.BlackImageCanvasGroup().Alpha(), background.DefaultImageCanvasGroup().Alpha(),
                        background.ThemeImageCanvasGroup().Alpha()}),
            (std::array{1.f, 0.f, 0.f}));
  // The way back passes true twice, and the slots and the light background are both expected to
  // return.
  screen.FadeTo(BackgroundType::Default, true, true, nullptr);
  Frames(120);
  EXPECT_EQ(background.DefaultImageCanvasGroup().Alpha(), 1);
  EXPECT_EQ(screen.CurrentSlotVisibility(), Visibility::Visible);
  EXPECT_TRUE(screen.IsLightBackground());
}

TEST_F(GameViewControllerTest, AMessageCatchesEveryTouchUntilItHasGone) {
  auto& screen = Open(GameMode::ByNumbers);
  bool ended = false;
  Velmo::Sparvo::InfoMessageData data("magic.gem", Engine::Color::White(), Engine::Color(0, 0, 0, 0.4f),
                                      "ScriptLargeOutline_Colored", Velmo::Sparvo::InfoMessageData::InfoLayoutPosition::Top);
  // Touches are shut out from the call itself, before the message's first frame.
  EXPECT_TRUE(screen.ShowMessage(data, [&] { ended = true; }));
  EXPECT_FALSE(screen.Game()->GesturesEnabled());
  // Ends as soon as the callback has run. The limit of 600 frames, about ten seconds, turns a
  // message that never ends into a failure instead of a hang.
  for (int i = 0; i < 600 && !ended; ++i) Frame();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(screen.Game()->GesturesEnabled());
}

TEST_F(GameViewControllerTest, ABoardWithoutGemsHasNoSymbolismAndCallsBackAtOnce) {
  auto& screen = Open(GameMode::Visualize);
  bool called = false;
  // With no gem on the board there is no sentence to show. The callback still has to run, so that
  // whatever was to follow the message goes on.
  screen.ShowSymbolismMessage([&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(GameViewControllerTest, TheScreenFadesInAndSlidesOutToTheRightWithItsBoard) {
  // The screen is set up by hand, because the test has to watch the opening animation from its
  // first frame.
  root = std::make_shared<Velmo::UI::UIViewController>();
  Velmo::UI::UIViewController::SetRootController(root);
  controller = std::make_shared<GameViewController>(GameViewController::kParamsName, TutorialCreation(),
                                                    GameMode::Visualize, nullptr);
  EXPECT_FLOAT_EQ(controller->ShowAnimationDuration(), 0.4f);
  EXPECT_FLOAT_EQ(controller->HideAnimationDuration(), 0.3f);
  root->Present(controller, true);
  auto& group = controller->MainView().CanvasGroup();
  // Half of the 0.4 s fade. The wide limits ask that it is under way and leave the exact curve
  // open.
  Frames(12);  // 0.2 s
  EXPECT_GT(group.Alpha(), 0.1f);
  EXPECT_LT(group.Alpha(), 0.9f);
  // 42 frames in all, or 0.7 s, are well past the end of the fade.
  Frames(30);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_TRUE(controller->Initialized());

  // Where the screen rests, read before the dismissal starts to move it.
  const float x = controller->MainView().GetTransform().Position().x;
  controller->Dismiss(true);
  Frames(9);  // mid-slide: the board's collider keeps up with the screen
  const Engine::Vector3 mid = controller->MainView().GetTransform().Position();
  EXPECT_GT(mid.x, x);
  EXPECT_FLOAT_EQ(controller->Game()->GameGestureCollider()->GetTransform().Position().x, mid.x);
  // 29 frames, about 0.48 s, outlast the slide of 0.3 s. The view is unloaded by then, so nothing
  // after this may touch it.
  Frames(20);
  EXPECT_FALSE(controller->IsViewLoaded());
  root.reset();  // dismissed already
}

TEST_F(GameViewControllerTest, TheOnboardingFormsFadeThroughThePaperColour) {
  root = std::make_shared<Velmo::UI::UIViewController>();
  Velmo::UI::UIViewController::SetRootController(root);
  controller = std::make_shared<GameViewController>(GameViewController::kParamsName, TutorialCreation(),
                                                    GameMode::Visualize, nullptr);
  // Set before presenting, since it decides both durations and the kind of transition.
  controller->OnboardingTransitionAnimationsEnabled = true;
  EXPECT_FLOAT_EQ(controller->ShowAnimationDuration(), 0.6f);
  EXPECT_FLOAT_EQ(controller->HideAnimationDuration(), 0.6f);
  root->Present(controller, true);
  auto& view = controller->MainView();
  Frames(30);  // 0.5 s: still fading in on the paper colour
  EXPECT_TRUE(view.BackgroundActive());
  // 70 frames, over a second, take it past the 0.6 s. The paper colour is then switched off and no
  // longer lies behind the screen.
  Frames(40);
  EXPECT_FLOAT_EQ(view.CanvasGroup().Alpha(), 1);
  EXPECT_FALSE(view.BackgroundActive());
  EXPECT_FLOAT_EQ(controller->CompleteView()->CanvasGroup().Alpha(), 1);

  // Kept to show that this transition fades in place, where the ordinary one slides to the right.
  const Engine::Vector3 at = view.GetTransform().Position();
  controller->Dismiss(true);
  Frames(27);  // 0.45 s: the paper colour covers the screen, which is fading out in place
  // An ASSERT, because the next lines reach into views that exist just while the screen is loaded.
  ASSERT_TRUE(controller->IsViewLoaded());
  EXPECT_FALSE(controller->ShopWrapper()->GetGameObject().ActiveSelf());
  EXPECT_LT(controller->MainView().CanvasGroup().Alpha(), 1);
  EXPECT_EQ(controller->MainView().GetTransform().Position().x, at.x);
  // 47 frames in all, about 0.78 s, after which the fade of 0.6 s is over and the view is gone.
  Frames(20);
  EXPECT_FALSE(controller->IsViewLoaded());
  root.reset();
}

TEST_F(GameViewControllerTest, TheBannerStripComesOnceAndGoesAway) {
  auto& screen = Open(GameMode::Visualize);
  auto& strip = *screen.BannerStrip();
  ASSERT_FALSE(strip.GetGameObject().ActiveSelf());
  // The strip is switched on by the call itself and then slides for some frames, so its resting
  // place is read after 30 of them.
  screen.TryShowBanner(true);
  EXPECT_TRUE(strip.GetGameObject().ActiveSelf());
  Frames(30);
  const Engine::Vector3 shown = strip.GetTransform().Position();
  screen.TryShowBanner(true);  // already shown: the strip stays where it is
  Frame();
  EXPECT_EQ(strip.GetTransform().Position().y, shown.y);
  EXPECT_TRUE(screen.IsShowingAdBannerBackground());
  screen.TryHideBanner(true);
  // The flag changes at once while the strip is still on its way out; the object is switched off
  // when the slide has ended, which 30 frames allow for.
  EXPECT_FALSE(screen.IsShowingAdBannerBackground());
  Frames(30);
  EXPECT_FALSE(strip.GetGameObject().ActiveSelf());
  // The position stays readable on an inactive object and shows that the strip left downwards.
  EXPECT_LT(strip.GetTransform().Position().y, shown.y);
}

}  // namespace
