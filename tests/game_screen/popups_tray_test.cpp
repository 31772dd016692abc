// The game tray's gem card: a long press on an unlocked gem of the tray opens its card over the
// game (the game's gestures off meanwhile, back when the card goes).
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "gameplay/shop/shop_item.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "tests/game_screen/modes_test_support.h"

namespace {

using Velmo::Sparvo::GameMode;
using Velmo::Sparvo::SparvoGemPopupController;

class TrayGemCardTest : public Testing::ModesTest {};

TEST_F(TrayGemCardTest, ALongPressOnATrayGemOpensItsCardOverTheGame) {
  Open(GameMode::ByNumbers);
  Seconds(3);  // the board's opening
  const auto items = Tray().GetItems();
  ASSERT_FALSE(items.empty());
  const auto item = items.front();
  ASSERT_TRUE(item->IsUnlocked());
  auto* shown = dynamic_cast<Velmo::Gameplay::Sparvo::ShopItem*>(item.Get());
  ASSERT_TRUE(shown);
  const Engine::Vector2 at(Engine::Camera::Main()->WorldToScreenPoint(shown->GetTransform().Position()));

  Engine::Input::Current().Press(0, at);
  Seconds(1.2f);
  Engine::Input::Current().Release(0, at);
  Seconds(1);
  auto card = std::dynamic_pointer_cast<SparvoGemPopupController>(controller->presentedViewController());
  ASSERT_TRUE(card) << "the long press opens the gem's card";
  EXPECT_EQ(card->GetGemInfos().key, item->GetGemId());
  EXPECT_EQ(card->SortingLayerName(), "GAME_FRONT");
  EXPECT_FALSE(controller->Game()->GesturesEnabled());

  card->Dismiss(true);
  Seconds(1);
  EXPECT_EQ(controller->presentedViewController(), nullptr);
  EXPECT_TRUE(controller->Game()->GesturesEnabled());
}

}  // namespace
