#pragma once
// The game screen's own modes on the tutorial artwork: a creation with chosen steps already
// painted, selections and taps through the real tray and board, and the frames that let gems
// land.
#include <string>
#include <vector>

#include "data/rows/by_numbers.h"
#include "game_screen/booster/timer_booster.h"
#include "game_screen/booster/timer_trigger.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/board/board_view.h"
#include "gameplay/model/drawing_progress.h"
#include "gameplay/shop/shop.h"
#include "tests/game_screen/controller_test_support.h"

namespace Testing {

class ModesTest : public ControllerTest {
 protected:
  using Steps = Velmo::Gameplay::Sparvo::ByNumbersSteps;

  explicit ModesTest(const std::string& languageCode = "en", const std::string& fontBundle = "fonts_en")
      : ControllerTest(languageCode, fontBundle) {}

  // The tutorial level's creation with the given steps' slots already holding their gems.
  std::shared_ptr<Velmo::Sparvo::Creation> CreationWithStepsDone(const std::vector<size_t>& done) {
    auto creation = TutorialCreation();
    const Steps& steps = *creation->ExpectByNumbers()->ExpectSteps();
    Velmo::Gameplay::Sparvo::DrawingProgress::ContentMap content;
    for (size_t i : done)
      for (int slot : steps[i].placements()) content[slot] = steps[i].key();
    creation->progress = Velmo::Gameplay::Sparvo::DrawingProgress(content).Serialize();
    return creation;
  }
  const Steps& TutorialSteps() { return *controller->GetCreation()->ExpectByNumbers()->ExpectSteps(); }

  Velmo::Sparvo::SparvoShopView& Palette() { return *controller->ShopWrapper(); }
  Velmo::Gameplay::Sparvo::Shop& Tray() { return *Palette().Shop(); }
  Velmo::Sparvo::TimerBooster& Booster() { return *Palette().BonusHint(); }

  // The empty slots of a step, tapped one by one (the last `keep` left empty).
  void TapStep(const Velmo::Gameplay::Sparvo::ByNumbersStep& step, size_t keep = 0, bool settle = true) {
    auto slots = Board().GetSlotsById(step.placements(), Velmo::Gameplay::Sparvo::BoardSlotState::Empty);
    for (size_t i = 0; i + keep < slots.size(); ++i) Tap(ScreenOf(*slots[i]));
    if (settle) Settle();
  }
  // Frames covering that many seconds at 60 frames a second.
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
};

}  // namespace Testing
