// The in-game message banner's timeline, taps, layout and chained messages; the tips button;
// the magic-gem button's shaking; the review dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/system_clock.h"
#include "engine/io/editor_asset.h"
#include "engine/platform/device.h"
#include "engine/tween/tweening.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/prefs/player_props.h"
#include "game_screen/messages/how_to_play_view.h"
#include "game_screen/messages/info_message.h"
#include "game_screen/messages/review_utils.h"
#include "game_screen/messages/shakeable_rect.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::AudioEventID;
using Velmo::Sparvo::InfoMessage;
using Velmo::Sparvo::InfoMessageData;
using Position = InfoMessageData::InfoLayoutPosition;

// Without an audio manager every play of an audio event logs the event's id: the log counts
// the sounds played.
int Plays(const Engine::LogCapture& log, const std::string& event) {
  int count = 0;
  for (const std::string& m : log.Messages(Engine::LogType::Error))
    if (m.find("\"" + event + "\"") != std::string::npos) ++count;
  return count;
}

class InfoMessageTest : public Testing::ComponentTest {
 protected:
  InfoMessage& Banner() {
    auto& banner = Velmo::UI::UIFactory::Create<InfoMessage>(&canvas.GetTransform());
    banner.SetRenderingCanvas(&canvas);
    return banner;
  }
  static InfoMessageData Data(Position position = Position::Top) {
    return {"welcome.sparvo", Engine::Color::White(), {0.98f, 0.14f, 0.43f, 1}, "LinealBold", position,
            AudioEventID::SparvoSymbolic};
  }
  // Advances the clock by `seconds` in frames of 1/60 s.
  void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(InfoMessageTest, AMessagePopsInHoldsFadesOutAndCallsBackOnce) {
  InfoMessage& banner = Banner();
  // What is drawn: every canvas group on the banner's object counts.
  const auto drawnAlpha = [&] { return Engine::UI::CanvasGroup::Resolve(banner.GetGameObject()).alpha; };
  EXPECT_EQ(drawnAlpha(), 0);
  banner.SetData(Data());
  int ended = 0;
  banner.Display([&] { ++ended; });
  EXPECT_EQ(banner.GetTransform().LocalScale().x, 1.6f);
  Run(0.3);
  EXPECT_TRUE(banner.IsSkippable());
  EXPECT_EQ(Plays(log, "SparvoSymbolic"), 1);
  EXPECT_GT(banner.CanvasGroup().Alpha(), 0.5f);
  EXPECT_LT(banner.GetTransform().LocalScale().x, 1.6f);
  Run(0.4);  // 0.7 s: shown, holding
  EXPECT_FLOAT_EQ(drawnAlpha(), 1);
  EXPECT_FLOAT_EQ(banner.GetTransform().LocalScale().x, 1);
  EXPECT_TRUE(banner.AmbientVFX());
  Run(1.95);  // 2.65 s: the hold is over, fading
  EXPECT_FALSE(banner.IsSkippable());
  EXPECT_LT(banner.CanvasGroup().Alpha(), 1);
  EXPECT_EQ(ended, 0);
  Run(0.4);  // 3.05 s
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(banner.CanvasGroup().Alpha(), 0);
  EXPECT_FALSE(banner.CurrentAnimation().IsActive());
  EXPECT_FALSE(banner.AmbientVFX());
  Run(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Plays(log, "SparvoSymbolic"), 1);
}

TEST_F(InfoMessageTest, ATapEndsTheHoldAndEachTapSpeedsTheFadeOut) {
  InfoMessage& banner = Banner();
  banner.SetData(Data());
  int ended = 0;
  banner.Display([&] { ++ended; });
  Run(1);  // in the hold
  banner.TrySkipAndSpeedUpMessageDisplay();
  EXPECT_FALSE(banner.IsSkippable());
  EXPECT_FLOAT_EQ(banner.CurrentAnimation().TimeScale(), 1.2f);
  EXPECT_FLOAT_EQ(banner.CanvasGroup().Alpha(), 1);  // the fade-out starts from the shown state
  banner.TrySkipAndSpeedUpMessageDisplay();
  banner.TrySkipAndSpeedUpMessageDisplay();
  EXPECT_NEAR(banner.CurrentAnimation().TimeScale(), 1.728f, 1e-4f);
  // 0.4 s of fade at 1.728 times the speed: over in about 0.23 s.
  Run(0.2);
  EXPECT_EQ(ended, 0);
  Run(0.1);
  EXPECT_EQ(ended, 1);
  // Without a message a tap does nothing.
  banner.TrySkipAndSpeedUpMessageDisplay();
  EXPECT_FALSE(banner.CurrentAnimation().IsActive());
}

TEST_F(InfoMessageTest, ATapDuringThePopInSkipsTheRestOfTheShow) {
  InfoMessage& banner = Banner();
  banner.SetData(Data());
  int ended = 0;
  banner.Display([&] { ++ended; });
  Run(0.1);
  banner.TrySkipAndSpeedUpMessageDisplay();
  EXPECT_FLOAT_EQ(banner.CanvasGroup().Alpha(), 1);
  EXPECT_FLOAT_EQ(banner.GetTransform().LocalScale().x, 1);
  Run(0.4);
  EXPECT_EQ(ended, 1);
}

// The sparkles take the particle colour when the data has one, else the text's colour.
TEST_F(InfoMessageTest, TheSparklesTakeTheParticleColourElseTheTextColour) {
  const Engine::Color text{0.2f, 0.6f, 0.9f, 1}, particles{0.9f, 0.8f, 0.1f, 1};
  struct Case {
    const char* name;
    std::optional<Engine::Color> particleColor;
    Engine::Color expected;
  };
  for (const Case& c : {Case{"no particle colour", std::nullopt, text}, Case{"particle colour", particles, particles}}) {
    SCOPED_TRACE(c.name);
    InfoMessage& banner = Banner();
    InfoMessageData data = Data();
    data.SetMessageColor(text);
    data.SetSpecificParticleColor(c.particleColor);
    banner.SetData(data);
    banner.Display(nullptr);
    Frame();
    ASSERT_TRUE(banner.AmbientVFX());
    Engine::ParticleSystem* sparkles = banner.AmbientVFX()->_sparklesSystem;
    ASSERT_TRUE(sparkles);
    // The upper colour ramp starts from the colour.
    const Engine::Color ramp = sparkles->colorOverLifetime.color.gradientMax.Evaluate(0.4f);
    EXPECT_NEAR(ramp.r, c.expected.r, 1e-3f);
    EXPECT_NEAR(ramp.g, c.expected.g, 1e-3f);
    EXPECT_NEAR(ramp.b, c.expected.b, 1e-3f);
    Engine::DestroyImmediate(&banner.GetGameObject());
  }
}

// A new message ends the running one with its callback before it starts, also when that
// callback shows a message of its own; the texts shown are the new message's.
TEST_F(InfoMessageTest, ANewMessageEndsTheRunningOneWithItsCallback) {
  InfoMessage& banner = Banner();
  std::vector<std::string> ended;
  banner.SetData(Data());
  banner.Display([&] { ended.push_back("welcome"); });
  Run(1);
  InfoMessageData next = Data();
  next.SetMessage("A second message");  // no term: shown as it stands
  banner.SetData(next);
  banner.Display([&] { ended.push_back("magic"); });
  EXPECT_EQ(ended, (std::vector<std::string>{"welcome"}));
  EXPECT_EQ(banner.message->Text(), "A second message");
  Run(3.1);
  EXPECT_EQ(ended, (std::vector<std::string>{"welcome", "magic"}));

  // The running message's callback chains a message of its own.
  banner.SetData(Data());
  banner.Display([&] {
    ended.push_back("first");
    InfoMessageData chained = Data();
    chained.SetMessage("chained");
    banner.SetData(chained);
    banner.Display([&] { ended.push_back("chained"); });
  });
  Run(0.5);
  InfoMessageData last = Data();
  last.SetMessage("last");
  banner.SetData(last);
  banner.Display([&] { ended.push_back("last"); });
  EXPECT_EQ(banner.message->Text(), "last");
  Run(3.1);
  EXPECT_EQ(ended, (std::vector<std::string>{"welcome", "magic", "first", "chained", "last"}));
}

// A 200 x 400 screen, insets of 40 at the top and 20 at the bottom (units).
TEST_F(InfoMessageTest, OnAPhoneTheBannerSitsUnderTheTopInsetOrOverTheBottomOne) {
  struct Case {
    const char* name;
    std::optional<Position> position;
    float lowerEdge;  // from the screen's centre, units
  };
  const Case cases[] = {
      {"top", Position::Top, 200 - 40 - 120},
      {"bottom", Position::Bottom, 20 + 120 - 200},
      {"no data", std::nullopt, 20 + 120 - 200},
  };
  Engine::Device::Current().SetInsets({80, 40, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InfoMessage& banner = Banner();
    if (c.position) banner.SetData(Data(*c.position));
    else banner.SetLayout();
    const auto& frame = banner.RectFrame();
    EXPECT_FLOAT_EQ(frame.SizeDelta().x, 160);
    EXPECT_FLOAT_EQ(frame.SizeDelta().y, 50);  // min(0.25 W, 80)
    EXPECT_FLOAT_EQ(frame.AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(frame.AnchoredPosition().y - frame.SizeDelta().y / 2, c.lowerEdge);
    EXPECT_EQ(banner.message->FontSizeMax(), 34);
    Engine::DestroyImmediate(&banner.GetGameObject());
  }
}

TEST_F(InfoMessageTest, OnAPortraitTabletTheBottomBannerSitsHigherWithLargerText) {
  Engine::Device::Current().SetKind(Engine::DeviceKind::Tablet);
  Engine::Device::Current().SetInsets({80, 40, 0, 0});
  InfoMessage& banner = Banner();
  banner.SetData(Data(Position::Bottom));
  const auto& frame = banner.RectFrame();
  EXPECT_FLOAT_EQ(frame.AnchoredPosition().y - frame.SizeDelta().y / 2, 20 + 280 - 200);
  EXPECT_EQ(banner.message->FontSizeMax(), 50);
  Engine::Device::Current().SetKind(Engine::DeviceKind::Phone);
}

// A text too long for the banner's height at the smallest size makes the banner grow upwards.
TEST_F(InfoMessageTest, ALongTextGrowsTheBannerUpwards) {
  Engine::Device::Current().SetInsets({});
  InfoMessage& banner = Banner();
  InfoMessageData data = Data(Position::Bottom);
  data.SetMessage(std::string(400, 'x') + " " + std::string(400, 'y'));
  banner.SetData(data);
  const auto& frame = banner.RectFrame();
  EXPECT_GT(frame.SizeDelta().y, 50);
  EXPECT_FLOAT_EQ(frame.AnchoredPosition().y - frame.SizeDelta().y / 2, 120 - 200);
}

// Every message the game modes show has its text in both languages; the symbolism message
// takes the sentence of each symbolism of the gem catalogue.
TEST(InfoMessageTermsTest, EveryMessageOfTheModesIsWrittenInBothLanguages) {
  using Velmo::Loc::LocalizationManager;
  std::vector<std::string> symbolisms;
  const auto common = Engine::Json::Parse(
      Engine::Files::ReadAllText(Testing::BuiltPackagedDir() / "Resources" / "common_properties.json"));
  for (const auto& [name, properties] : common.at("name").items())
    if (std::find(symbolisms.begin(), symbolisms.end(), properties.at("symbolism")) == symbolisms.end())
      symbolisms.push_back(properties.at("symbolism").get<std::string>());
  ASSERT_FALSE(symbolisms.empty());
  for (const char* device : {"zh-CN", "en-US"}) {
    Engine::Application run;
    Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
    Engine::Device::Current().SetLanguageCode(device);
    const Velmo::Sparvo::MainConfig& main = Velmo::Sparvo::Facade::mainConfig();
    for (const std::string& term : {std::string("magic.gem"), main.GreetingMessage, main.TutoWelcomeMessage,
                                    main.TutoGreatMessage, main.TutoDiscoverMessage, main.SparvoSymbolismMessage})
      EXPECT_TRUE(LocalizationManager::HasTerm(term)) << term << " in " << device;
    for (const std::string& symbolism : symbolisms) {
      const std::string sentenceKey = "geminfo.symbolic." + symbolism + ".sentence";
      ASSERT_TRUE(LocalizationManager::HasTerm(sentenceKey)) << sentenceKey << " in " << device;
      const std::string sentence = LocalizationManager::Localize(sentenceKey);
      const std::string text = LocalizationManager::Localize(main.SparvoSymbolismMessage, sentence);
      EXPECT_NE(text.find(sentence), std::string::npos) << text;
      EXPECT_NE(text.find("\\n"), std::string::npos) << text;  // the line break the screen makes of it
    }
    Engine::Paths::Reset();
  }
}

class TipsHandler : public Velmo::Sparvo::HowToPlayView::IHowToPlayViewEvents {
 public:
  void TipsButtonPressed() override { ++presses; }
  int presses = 0;
};

class HowToPlayViewTest : public Testing::ComponentTest {};

TEST_F(HowToPlayViewTest, TheButtonSitsBottomRightAndATapAsksForTheTips) {
  using Velmo::Sparvo::HowToPlayView;
  using Velmo::Sparvo::HowToPlayViewParam;
  Engine::Device::Current().SetInsets({0, 60, 0, 0});  // 30 units at the bottom
  TipsHandler handler;
  auto params = Engine::EditorAssets::Load<HowToPlayViewParam>("ParamViews/Game/HowToPlayView");
  auto& view = HowToPlayView::CreateInstance<HowToPlayView>("HowToPlayView", params, &handler);
  Place(view, {0, 0});  // the view fills its parent
  view.SetLayout();
  EXPECT_EQ(view._howToPlayButton->GetSprite(), Velmo::UI::PackagedSprites::Load("IconHowToPlay"));
  const auto& button = Velmo::UI::Extensions::GetRectFrame(*view._howToPlayButton);
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(button);
  // World pixels at scale 2: 20 units from the right edge, max(20, 30) from the bottom.
  EXPECT_FLOAT_EQ(r.x + r.width, 2 * (200 - 20));
  EXPECT_FLOAT_EQ(r.y, 2 * 30);
  Tap({r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_EQ(handler.presses, 1);
  EXPECT_EQ(Plays(log, "TickOff"), 1);
  view.Hide();
  EXPECT_FALSE(view.GetGameObject().ActiveSelf());
  Tap({r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_EQ(handler.presses, 1);
  view.Show();
  EXPECT_TRUE(view.GetGameObject().ActiveSelf());
  // With a small inset the button keeps its margin of 20.
  Engine::Device::Current().SetInsets({});
  view.SetLayout();
  EXPECT_FLOAT_EQ(Velmo::UI::RectExtensions::GetWorldRect(button).y, 2 * 20);
}

class ShakeableRectTest : public Testing::ComponentTest {};

TEST_F(ShakeableRectTest, FiveShakesWithASoundThenGentleSilentShakesUntilStopped) {
  auto& button = Engine::GameObject::Create("MagicGem");
  auto& shaker = button.AddComponent<Velmo::Sparvo::ShakeableRect>();
  shaker.Shake();
  // One shake every 2 s: at 0, 2, 4, 6 and 8 s.
  Frames(60);
  EXPECT_EQ(Plays(log, "MagicGemShake"), 1);
  Frames(60 * 8);
  EXPECT_EQ(Plays(log, "MagicGemShake"), 5);
  // The slow shaking: moves every 3.5 s, silent.
  Frames(60 * 4);
  EXPECT_EQ(Plays(log, "MagicGemShake"), 5);
  EXPECT_TRUE(Engine::Tweening::IsTweening(Velmo::Sparvo::ShakeableRect::kShakeId));
  bool moved = false;
  for (int i = 0; i < 60 * 4 && !moved; ++i) {
    Frame();
    moved = button.GetTransform().LocalPosition() != Engine::Vector3{};
  }
  EXPECT_TRUE(moved);
  shaker.StopShaking();
  EXPECT_FALSE(Engine::Tweening::IsTweening(Velmo::Sparvo::ShakeableRect::kShakeId));
  Frames(30);
  EXPECT_EQ(button.GetTransform().LocalPosition(), Engine::Vector3{});

  // Disabling the button ends the shaking too.
  shaker.Shake();
  Frames(2);
  button.SetActive(false);
  Frames(2);
  EXPECT_FALSE(Engine::Tweening::IsTweening(Velmo::Sparvo::ShakeableRect::kShakeId));
}

class ReviewUtilsTest : public Testing::ComponentTest {
 protected:
  struct Owner : Engine::Component {};
  ~ReviewUtilsTest() override { Engine::SystemClock::UseRealClock(); }
  // The frames a routine takes to end.
  int FramesToEnd(Engine::Routine routine) {
    auto& owner = Engine::GameObject::Create("Owner").AddComponent<Owner>();
    const Engine::RoutineHandle handle = owner.StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < 5) Frame(), ++frames;
    return frames;
  }
};

TEST_F(ReviewUtilsTest, ADueReviewWaitsOneFrameAndTheNextIsAWeekLater) {
  using Velmo::Sparvo::PlayerProps;
  using Velmo::Sparvo::ReviewUtils;
  const Engine::DateTime now(2026, 12, 27, 10, 0, 0, Engine::DateTimeKind::Utc);
  Engine::SystemClock::SetFixed(now);
  PlayerProps::SetMinimalDateTimeToAskForReview(now.AddDays(-1));
  EXPECT_TRUE(ReviewUtils::ShouldAskForReview());
  EXPECT_EQ(FramesToEnd(ReviewUtils::GetReviewRequestRoutine()), 1);
  EXPECT_EQ(FramesToEnd(ReviewUtils::GetPreWarmReviewRequestRoutine()), 1);
  PlayerProps::SetMinimalDateTimeToAskForReview(now);
  EXPECT_TRUE(ReviewUtils::ShouldAskForReview());  // at the stored date itself
  ReviewUtils::DidAskedForReview();
  EXPECT_EQ(PlayerProps::MinimalDateTimeToAskForReview(), now.AddDays(7));
  EXPECT_FALSE(ReviewUtils::ShouldAskForReview());
  EXPECT_EQ(FramesToEnd(ReviewUtils::GetReviewRequestRoutine()), 0);
  EXPECT_EQ(FramesToEnd(ReviewUtils::GetPreWarmReviewRequestRoutine()), 0);
}

}  // namespace
