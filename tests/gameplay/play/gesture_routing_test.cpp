// Gestures routed from touches to the board, the tray and its items, through the game session's
// gesture manager and the default handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/events/interaction_events.h"
#include "gameplay/gestures/default_game_gestures.h"
#include "gameplay/modes/i_game_mode.h"
#include "tests/gameplay/play/play_test_support.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;

// A mode that reacts to nothing, so what the tests see comes from the gesture handler and not from
// a mode answering its events.
struct IdleMode final : IGameMode {
  void Enable(GameManager&) override {}
  void Disable() override {}
};

const char* Name(InteractionType t) {
  switch (t) {
    case InteractionType::PanBegan: return "began";
    case InteractionType::PanExecuting: return "pan";
    case InteractionType::PanEnded: return "ended";
    case InteractionType::LongPress: return "long";
    case InteractionType::Tap: return "tap";
    case InteractionType::Scale: return "scale";
  }
  return "?";
}

class GestureRoutingTest : public Testing::PlayTest {
 protected:
  void Start(std::shared_ptr<IGameGestureDelegate> handler = std::make_shared<DefaultGameGestures>()) {
    // The tray is filled before the game starts: ten gem items, then one emboss item that the
    // tests use as the locked one. The listeners are added after Start, so events raised while
    // starting stay out of the log.
    Boot(Grid(10));
    for (int i = 0; i < 10; ++i) items.push_back(shop->SilentAdd(GemIds(10)[i], ShopItemType::GEM, {}, false));
    locked = shop->SilentAdd(GemIds(11)[10], ShopItemType::EMBOSS, {}, false);
    game->Start(std::make_shared<IdleMode>(), std::move(handler));
    EventsManager::RegisterEvent<InteractAtBoardEvent>([this](const void*, const InteractAtBoardEvent& e) {
      Add("board:", e.interactionType);
    });
    EventsManager::RegisterEvent<InteractAtShopItemEvent>([this](const void*, const InteractAtShopItemEvent& e) {
      Add(e.shopItem.Get() == locked.Get() ? "locked:" : "item:", e.interactionType);
    });
  }
  // Consecutive repeats of an entry are kept once.
  void Add(const std::string& who, InteractionType t) {
    // A pan can report many updates, and folding them keeps the expected logs independent of the
    // frame count. Two equal taps in a row would also show as one.
    const std::string entry = who + Name(t);
    if (log.empty() || log.back() != entry) log.push_back(entry);
  }
  Engine::Vector2 ItemScreen(const ShopItemRef& item) { return ScreenOf(Item(item).GetItemPosition()); }

  std::vector<ShopItemRef> items;
  ShopItemRef locked;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(GestureRoutingTest, APanBelongsToWhereItStarted) {
  Start();
  // The stroke passes over the tray, yet no item entry may appear: the target is chosen at the
  // first touch and kept until release.
  Stroke({{200, 300}, {200, 560}}, 6);  // from the board up across the tray
  EXPECT_EQ(log, (Log{"board:began", "board:pan", "board:ended"}));
  log.clear();
  Tap({200, 300});
  Tap(ItemScreen(items[4]));
  EXPECT_EQ(log, (Log{"board:tap", "item:tap"}));
}

TEST_F(GestureRoutingTest, OnAnItemAVerticalPanTakesTheGemAndAnyOtherScrollsTheTray) {
  Start();
  const float x0 = shop->ContentX();
  const Engine::Vector2 at = ItemScreen(items[6]);
  Stroke({at, at + Engine::Vector2{60, 30}}, 4);  // more across than down: a scroll
  EXPECT_TRUE(log.empty());
  EXPECT_GT(shop->ContentX(), x0);
  // The wait lets the tray come to rest. The scroll has moved the items, so the position in "at"
  // is out of date and each later stroke asks ItemScreen again.
  Frames(40);
  Stroke({ItemScreen(items[6]), ItemScreen(items[6]) + Engine::Vector2{-30, -60}}, 4);  // more down: a grab
  EXPECT_EQ(log, (Log{"item:began", "item:pan", "item:ended"}));
  log.clear();
  const float x1 = shop->ContentX();
  // With 40 units both ways neither direction wins, and the tie goes to the tray: taking a gem
  // needs strictly more vertical movement.
  Stroke({ItemScreen(items[6]), ItemScreen(items[6]) + Engine::Vector2{-40, -40}}, 4);  // even: a scroll
  EXPECT_TRUE(log.empty());
  EXPECT_NE(shop->ContentX(), x1);
  // A locked item raises nothing; a horizontal pan on it scrolls.
  Frames(40);
  Tap(ItemScreen(locked));
  // This vertical stroke would take the gem from an ordinary item.
  Stroke({ItemScreen(locked), ItemScreen(locked) + Engine::Vector2{0, -60}}, 4);
  EXPECT_TRUE(log.empty());
}

TEST_F(GestureRoutingTest, SwitchingGesturesOffMidPanEndsIt) {
  Start();
  input.Press(0, {200, 300});
  Frame();
  input.Move(0, {230, 300});
  Frame();
  ASSERT_EQ(log, (Log{"board:began"}));
  // Off and on again with no frame between and the finger still down. Enabling must not revive the
  // pan, so its later moves and its release add nothing, not even an "ended" entry.
  game->gestureManager.Disable();
  game->gestureManager.Enable();
  for (int i = 1; i <= 5; ++i) {
    input.Move(0, {230.0f + 10 * i, 300});
    Frame();
  }
  input.Release(0, {280, 300});
  Frames(2);
  EXPECT_EQ(log, (Log{"board:began"})) << "the pan's later updates do nothing";
  Stroke({{200, 300}, {260, 300}});  // the next pan (its start kept once in the log)
  EXPECT_EQ(log, (Log{"board:began", "board:pan", "board:ended"}));
}

TEST_F(GestureRoutingTest, PinchesZoomAndEndWithinTheLimits) {
  Start();
  const float before = Board().Scale();
  // The fingers spread by a factor of 1.6, and the check asks only for more than 1.2. The log
  // holds nothing but scale entries, so two fingers on the board aren't taken for a pan as well.
  Pinch({200, 300}, 100, 160, 10);
  EXPECT_GT(Board().Scale(), before * 1.2f);
  EXPECT_EQ(log, (Log{"board:scale"}));
  Frames(60);
  // Pinched far below the smallest scale: everything comes back as it started.
  Pinch({200, 300}, 300, 10, 10);
  Frames(60);
  EXPECT_NEAR(Board().Scale(), before, 1e-3);
}

TEST_F(GestureRoutingTest, StaticGesturesNeitherZoomNorTurn) {
  Start(std::make_shared<DefaultStaticGameGestures>());
  const float before = Board().Scale();
  // The fingers double their distance from the same spot as in the zoom test, so the different
  // handler is what keeps the scale and the log unchanged.
  Pinch({200, 300}, 100, 200, 10);
  Frames(30);
  EXPECT_FLOAT_EQ(Board().Scale(), before);
  EXPECT_TRUE(log.empty());
}

}  // namespace
