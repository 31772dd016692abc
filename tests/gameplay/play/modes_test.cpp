// The by-numbers and free modes answering touches on a 10 x 10 grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "gameplay/modes/free_mode.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem.h"
#include "tests/gameplay/play/play_test_support.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;

class ModesTest : public Testing::PlayTest {
 protected:
  size_t Haptics() const { return Engine::Device::Current().Haptics().size(); }
  BoardSlot& SlotAt(int i) { return Board().GetSlotById(i); }
  // Two kinds of the cut given and one of another.
  void PickKinds(Velmo::Gems::ShapeType cut) {
    const auto& db = Velmo::Gems::GemDB::Instance();
    for (const auto& id : db.data().order) {
      if (db.Infos(id).shape == cut) (a.empty() ? a : b.empty() ? b : c) = b.empty() || a.empty() ? id : c;
      else if (c.empty()) c = id;
    }
  }
  std::string a, b, c;
};

TEST_F(ModesTest, AnArtworkWithoutStepsFinishesAtOnce) {
  Boot(Grid(10));
  bool finished = false;
  EventsManager::RegisterEvent<GameFinishEvent>([&](const void*, const GameFinishEvent&) { finished = true; });
  game->Start(std::make_shared<ByNumbersMode>(ByNumbersSteps(), ByNumbersMode::Config{}));
  EXPECT_TRUE(finished);
}

TEST_F(ModesTest, ByNumbersNumbersItsStepsAndAnswersTaps) {
  Boot(Grid(10));
  const auto ids = GemIds(2);
  const ByNumbersSteps steps = ByNumbersSteps::Parse(ids[0] + ",0,1,2,3;" + ids[1] + ",4,5");
  auto mode = std::make_shared<ByNumbersMode>(steps, ByNumbersMode::Config{});
  game->Start(mode);
  Frames(40);
  ShopItem& first = Item(mode->currentItem);
  EXPECT_EQ(first.NumberText(), "1");
  EXPECT_TRUE(first.IsSelected());
  EXPECT_EQ(SlotAt(2).Text()->Text(), "1");
  EXPECT_EQ(Board().Filters(), (std::vector<int>{0, 1, 2, 3}));

  // A tap on an empty slot of the step paints it, with a click and a haptic.
  const size_t haptics = Haptics();
  Tap(ScreenOf(SlotAt(1)));
  Settle();
  EXPECT_TRUE(Board().Pairs.contains(1));
  EXPECT_EQ(Haptics(), haptics + 1) << "the tap's (the fill's tick falls in the same frame: one a frame)";
  // A tap on a filled slot shakes its gem and gives haptic feedback; a tap on nothing gives none.
  const size_t after = Haptics();
  Tap(ScreenOf(SlotAt(1)));
  EXPECT_EQ(Haptics(), after + 1);
  Tap(ScreenOf(SlotAt(99)));
  EXPECT_EQ(Haptics(), after + 1);
  EXPECT_FALSE(Board().Pairs.contains(99)) << "not a slot of the step";

  // A second finger during a stroke turns it into a viewport pan.
  input.Press(0, ScreenOf(SlotAt(2)));
  Frame();
  input.Move(0, ScreenOf(SlotAt(2)) + Engine::Vector2{0, 14});
  Frame();
  input.Move(0, ScreenOf(SlotAt(2)) + Engine::Vector2{0, 28});  // past 0.1 cm
  Frame();
  EXPECT_TRUE(mode->isPainting);
  input.Press(1, {100, 100});
  Frame();
  input.Move(0, ScreenOf(SlotAt(2)) + Engine::Vector2{0, 50});
  input.Move(1, {120, 100});
  Frame();
  EXPECT_FALSE(mode->isPainting);
  EXPECT_TRUE(mode->isMoving);
  input.Release(0, {0, 0});
  input.Release(1, {0, 0});
  Frames(60);
  for (int i : {0, 2, 3}) Tap(ScreenOf(SlotAt(i)));
  Settle();
  // The next step: the first item checked and unselected, the second numbered 2.
  EXPECT_FALSE(first.IsSelected());
  EXPECT_TRUE(first.check->GetGameObject().ActiveSelf());
  EXPECT_EQ(Item(mode->currentItem).NumberText(), "2");
}

TEST_F(ModesTest, FreeModeKeepsOneSelectionPerCutAndStrokesPaintOrRemove) {
  Boot(Grid(10));
  PickKinds(SlotAt(90).Shape());
  ASSERT_FALSE(b.empty());
  ASSERT_FALSE(c.empty());
  const auto itemA = shop->SilentAdd(a, ShopItemType::GEM, {}, false);
  const auto itemB = shop->SilentAdd(b, ShopItemType::GEM, {}, false);
  shop->SilentAdd(c, ShopItemType::GEM, {}, false);
  game->Start(std::make_shared<FreeMode>(FreeMode::Config{}));
  Frames(2);
  Tap(ScreenOf(Item(itemA).GetItemPosition()));
  Tap(ScreenOf(Item(itemB).GetItemPosition()));
  EXPECT_FALSE(itemA->IsSelected()) << "one selected item per cut";
  EXPECT_TRUE(itemB->IsSelected());

  // A stroke over the first row paints only the slots of the selected item's cut.
  const auto cut = Velmo::Gems::GemDB::GetGemInfos(b).shape;
  std::vector<Engine::Vector2> row;
  for (int i = 90; i < 100; ++i) row.push_back(ScreenOf(SlotAt(i)));
  Stroke(row, 3);
  Settle();
  int painted = 0;
  for (int i = 90; i < 100; ++i)
    if (Board().Pairs.contains(i)) {
      ++painted;
      EXPECT_EQ(SlotAt(i).Shape(), cut);
      EXPECT_EQ(Board().Pairs.at(i).gem->ID(), b);
    }
  ASSERT_GT(painted, 1);

  // A stroke that starts on a placed gem takes off the gems of its key under the finger.
  Stroke(row, 3);
  Settle();
  Frames(60);
  for (int i = 90; i < 100; ++i) EXPECT_FALSE(Board().Pairs.contains(i)) << "slot " << i;
}

}  // namespace
