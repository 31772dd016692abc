#pragma once
// A game as the game screen makes it: the board under a viewport covering the 400 x 600 screen
// (one world unit per pixel, the origin in the middle), the default tray along the top of the
// viewport above the board, and helpers to touch the screen.
#include <memory>
#include <string>
#include <vector>

#include "data/models/serialized_models.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/deflate.h"
#include "engine/render/camera.h"
#include "engine/tween/tweening.h"
#include "engine/ui/rect_transform.h"
#include "foundation/events/events_manager.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_item.h"
#include "tests/gameplay/board/board_test_support.h"
#include "ui/controllers/ui_view.h"

namespace Testing {

class PlayTest : public BoardTest {
 protected:
  using GameManager = Velmo::Gameplay::Sparvo::GameManager;
  using Shop = Velmo::Gameplay::Sparvo::Shop;
  using ShopItem = Velmo::Gameplay::Sparvo::ShopItem;
  using ShopItemRef = Velmo::Gameplay::Sparvo::ShopItemRef;
  using BoardSlot = Velmo::Gameplay::Sparvo::BoardSlot;
  using ByNumbersSteps = Velmo::Gameplay::Sparvo::ByNumbersSteps;
  static constexpr float kTrayY = 255;  // the tray's centre (the board spans y -200 .. 200)

  PlayTest() {
    Velmo::Utility::Events::EventsManager::ResetForTesting();
    Engine::Time::SetFixedDeltaTime(0.02f);
    auto& object = Engine::UI::CreateUIObject("Viewport");
    static_cast<Engine::UI::RectTransform&>(object.GetTransform()).SetSizeDelta({kWidth, kHeight});
    viewport = &object.AddComponent<Velmo::UI::UIView>();
  }
  ~PlayTest() override {
    if (game) game->Destroy();
    game.reset();
    app.GetScene().DestroyEverything();
    Velmo::Utility::Events::EventsManager::ResetForTesting();
  }

  GameManager& Boot(std::shared_ptr<DrawingModel> model, std::map<int32_t, std::string> progress = {}) {
    game = std::make_unique<GameManager>(std::move(model), Velmo::Gameplay::Sparvo::DrawingProgress(std::move(progress)));
    BoardView::Config config;
    config.BoardSlotConfig.FontStyle = "LinealMedium";
    game->Boot(*viewport, config, 0.9f, 1, "", false);
    game->Board()->WaitForIndex();
    game->Board()->SetBackgroundPaper(Velmo::Gameplay::Sparvo::BoardTemplates::PaperSprite());
    game->CreateDefaultShop();
    shop = dynamic_cast<Shop*>(game->GetElement<Velmo::Gameplay::Sparvo::ShopRef>().Get());
    shop->SetLocalPosY(kTrayY);
    return *game;
  }
  BoardView& Board() { return *game->Board(); }
  Velmo::Gameplay::Sparvo::PaintEngine& Painter() { return *game->PaintEngine(); }
  static ShopItem& Item(const ShopItemRef& ref) { return *dynamic_cast<ShopItem*>(ref.Get()); }

  // The screen point of a world point, and of a slot's centre.
  static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    return Engine::Vector2(Engine::Camera::Main()->WorldToScreenPoint(world));
  }
  static Engine::Vector2 ScreenOf(const BoardSlot& slot) { return ScreenOf(slot.GetTransform().Position()); }

  // Touches, one frame per step.
  void Tap(Engine::Vector2 at) {
    input.Press(0, at);
    Frame();
    input.Release(0, at);
    Frames(2);
  }
  // One finger along the points, `framesPerLeg` frames between two points, then lifted.
  void Stroke(const std::vector<Engine::Vector2>& points, int framesPerLeg = 2) {
    input.Press(0, points.front());
    Frame();
    for (size_t i = 1; i < points.size(); ++i)
      for (int f = 1; f <= framesPerLeg; ++f) {
        input.Move(0, Engine::Vector2::Lerp(points[i - 1], points[i], static_cast<float>(f) / framesPerLeg));
        Frame();
      }
    input.Release(0, points.back());
    Frames(2);
  }
  // Two fingers either side of the point, their distance going from `from` to `to`.
  void Pinch(Engine::Vector2 at, float from, float to, int frames) {
    input.Press(0, {at.x - from / 2, at.y});
    input.Press(1, {at.x + from / 2, at.y});
    Frame();
    for (int f = 1; f <= frames; ++f) {
      const float half = (from + (to - from) * static_cast<float>(f) / frames) / 2;
      input.Move(0, {at.x - half, at.y});
      input.Move(1, {at.x + half, at.y});
      Frame();
    }
    input.Release(0, {at.x - to / 2, at.y});
    input.Release(1, {at.x + to / 2, at.y});
    Frames(2);
  }
  // Frames until the paint queue is empty and every flight has landed (at most `limit`).
  void Settle(int limit = 2000) {
    for (int i = 0; i < limit && (Painter().QueueLength() > 0 || Engine::Tweening::IsTweening("PaintingSequence")); ++i)
      Frame();
    Frames(2);
  }

  // The tutorial artwork and its first level's steps.
  static std::shared_ptr<DrawingModel> Tutorial(ByNumbersSteps& steps) {
    const auto* data = Velmo::Sparvo::OfflineDrawingsData::GetData("tutonoheart_001");
    const std::vector<uint8_t> geometry = Engine::Deflate::Inflate(data->DrawingModel);
    auto model = std::make_shared<DrawingModel>(
        DrawingModel::Deserialize(std::string_view(reinterpret_cast<const char*>(geometry.data()), geometry.size())));
    const std::vector<uint8_t> stepText = Engine::Deflate::Inflate(data->ByNumbersData.begin()->second);
    steps = ByNumbersSteps::Parse(std::string_view(reinterpret_cast<const char*>(stepText.data()), stepText.size()));
    return model;
  }

  Engine::Input& input = Engine::Input::Current();
  Velmo::UI::UIView* viewport = nullptr;
  std::unique_ptr<GameManager> game;
  Shop* shop = nullptr;
};

}  // namespace Testing
