// Whole games played headless through scripted touches, as a player would: each step's tray
// item is tapped (the board zooms onto an empty slot of the step), a pinch brings the whole
// artwork back, then the step's slots are painted, a few with taps and the rest with one
// stroke through them (its first slot, passed before the stroke counts as a pan, touched up
// with a tap); the game ends with GameFinishEvent and every slot holding its step's gem.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/events/gameplay_events.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "gems/views/gem.h"
#include "tests/gameplay/play/play_test_support.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Velmo::Utility::Events::EventsManager;

class WholeGameTest : public Testing::PlayTest {
 protected:
  // Plays every step; returns the number of steps played by hand.
  int Play(const ByNumbersSteps& steps) {
    auto mode = std::make_shared<ByNumbersMode>(steps, ByNumbersMode::Config{});
    EventsManager::RegisterEvent<GameFinishEvent>([this](const void*, const GameFinishEvent&) { finished = true; });
    game->Start(mode);
    int played = 0;
    for (int guard = 0; !finished && guard <= static_cast<int>(steps.size()); ++guard) {
      const ByNumbersStep* step = mode->CurrentStep();
      if (!step) break;
      Frames(40);  // the step's item slides into the tray
      Tap(ScreenOf(Item(mode->currentItem).GetItemPosition()));
      Frames(60);  // the zoom onto an empty slot
      Pinch({200, 0}, 300, 10, 12);
      Frames(40);  // the artwork comes back whole
      PaintStep(*step);
      ++played;
      if (!finished && mode->CurrentStep() == step) {
        for (int index : step->placements())
          if (!Board().Pairs.contains(index)) {
            const auto& slot = Board().GetSlotById(index);
            ADD_FAILURE() << "step " << step->index() << ": slot " << index << " at " << ScreenOf(slot).x << ","
                          << ScreenOf(slot).y << " state " << static_cast<int>(slot.State());
          }
        break;
      }
    }
    return played;
  }

  void PaintStep(const ByNumbersStep& step) {
    const std::vector<BoardSlot*> slots = Board().GetSlotsById(step.placements());
    const size_t taps = std::min<size_t>(3, slots.size());
    for (size_t i = 0; i < taps; ++i) Tap(ScreenOf(*slots[i]));
    std::vector<Engine::Vector2> path;
    for (size_t i = taps; i < slots.size(); ++i) path.push_back(ScreenOf(*slots[i]));
    if (path.size() == 1) path.push_back(path.front() + Engine::Vector2{1, 0});
    if (!path.empty()) {
      const size_t before = Board().Pairs.size();
      Stroke(path, 2);
      Settle();
      // The stroke paints what it crosses once it counts as a pan (past 0.1 cm from its start).
      EXPECT_GE(Board().Pairs.size() - before + 1, path.size()) << "step " << step.index();
    }
    // A touch-up: taps on whatever the stroke missed.
    for (BoardSlot* slot : slots)
      if (!Board().Pairs.contains(slot->Index())) Tap(ScreenOf(*slot));
    Settle();
  }

  void ExpectEveryStepsGem(const ByNumbersSteps& steps) {
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Board().IsCompleted());
    for (const ByNumbersStep& step : steps)
      for (int index : step.placements()) {
        auto pair = Board().Pairs.find(index);
        ASSERT_NE(pair, Board().Pairs.end()) << "slot " << index << " is empty";
        EXPECT_EQ(pair->second.gem->ID(), step.key()) << "slot " << index;
      }
  }

  bool finished = false;
};

TEST_F(WholeGameTest, TheTutorialArtwork) {
  ByNumbersSteps steps;
  Boot(Tutorial(steps));
  EXPECT_EQ(Play(steps), static_cast<int>(steps.size()));
  ExpectEveryStepsGem(steps);
}

TEST_F(WholeGameTest, AMultiStepArtworkWithARepeatedKeyAndSavedProgress) {
  // A 12 x 12 grid in four steps; the last repeats the first's key, and the second step's
  // slots are already filled by the saved progress (passed over silently).
  const auto ids = GemIds(3);
  std::string list;
  std::map<int32_t, std::string> saved;
  for (int s = 0; s < 4; ++s) {
    list += ids[s == 3 ? 0 : s];
    for (int i = s * 36; i < (s + 1) * 36; ++i) {
      list += "," + std::to_string(i);
      if (s == 1) saved.emplace(i, ids[1]);
    }
    list += ";";
  }
  const ByNumbersSteps steps = ByNumbersSteps::Parse(list);
  Boot(Grid(12), saved);
  std::vector<bool> skipped;
  EventsManager::RegisterEvent<ByNumbersModeEvents::NextStepEvent>(
      [&](const void*, const ByNumbersModeEvents::NextStepEvent& e) {
        if (e.next) skipped.push_back(e.skip);
      });
  EXPECT_EQ(Play(steps), 3);
  EXPECT_EQ(skipped, (std::vector<bool>{false, true, false, false}));
  ExpectEveryStepsGem(steps);
  EXPECT_EQ(shop->GetItems().size(), 4u) << "one tray item per step, checked";
}

}  // namespace
