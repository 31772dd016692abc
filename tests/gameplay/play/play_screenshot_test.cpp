// A headless picture of play against a committed reference (tests/fixtures/gameplay): the
// tutorial artwork's first step half painted by a stroke still under way, gems in flight, the
// paint effect under the finger, the tray along the top. SPARVO_UPDATE_REFERENCES=1 rewrites it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "gameplay/modes/by_numbers_mode.h"
#include "tests/gameplay/play/play_test_support.h"
#include "tests/support/reference_image.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;

class PlayScreenshotTest : public Testing::PlayTest {};

TEST_F(PlayScreenshotTest, MidStrokeOnTheTutorialArtwork) {
  Engine::Random::SetDefault(std::make_shared<Engine::Random>(24));
  auto& renderer = Engine::Render::Renderer::Get();
  renderer.SetClearColor({0.16f, 0.15f, 0.17f, 1});
  ByNumbersSteps steps;
  Boot(Tutorial(steps));
  auto mode = std::make_shared<ByNumbersMode>(steps, ByNumbersMode::Config{});
  game->Start(mode);
  Frames(60);  // the first step's item slides in
  const std::vector<BoardSlot*> slots = Board().GetSlotsById(steps[0].placements());
  ASSERT_GE(slots.size(), 6u);
  input.Press(0, ScreenOf(*slots[0]));
  Frame();
  for (size_t i = 1; i < slots.size() / 2; ++i) {
    input.Move(0, ScreenOf(*slots[i]));
    Frames(3);
  }
  Frames(12);  // the first gems in place, the last on their way, the finger still down
  EXPECT_GT(Painter().QueueLength() + static_cast<int>(Board().Pairs.size()), 0);
  EXPECT_TRUE(Testing::MatchesReference(*renderer.CaptureScreen(), "gameplay/play_mid_stroke.png"));
}

}  // namespace
