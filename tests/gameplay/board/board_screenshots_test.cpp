// Headless pictures of boards against committed references (tests/fixtures/gameplay): the
// tutorial artwork with its numbers, and a 40,000-slot grid half painted, zoomed out (numbers
// hidden) and zoomed in (numbers shown). SPARVO_UPDATE_REFERENCES=1 rewrites them.
#include <gtest/gtest.h>

#include <memory>

#include "data/models/serialized_models.h"
#include "engine/core/random.h"
#include "engine/io/deflate.h"
#include "engine/render/sprite_mask.h"
#include "engine/text/world_text.h"
#include "gameplay/model/by_numbers_steps.h"
#include "gems/catalogue/gem_db.h"
#include "tests/gameplay/board/board_test_support.h"
#include "tests/support/reference_image.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;

class BoardScreenshotTest : public Testing::BoardTest {
 protected:
  BoardScreenshotTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(23));
    renderer.SetClearColor({0.16f, 0.15f, 0.17f, 1});
    // The viewport mask: the whole screen but a band at the top, where the palette goes.
    auto& mask = Engine::GameObject::Create("GameMask").AddComponent<Engine::SpriteMask>();
    mask.SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f));
    mask.GetTransform().SetLocalScale({kWidth, kHeight - 80.0f, 1});
    mask.GetTransform().SetPosition({0, -40, 0});
  }
  BoardView& Board(std::shared_ptr<DrawingModel> model) {
    BoardView::Config config;
    config.BoardSlotConfig.FontStyle = "LinealMedium";
    BoardView& board = NewBoard();
    board.GetTransform().Parent()->SetPosition({0, -40, 0});
    board.LoadBoard(std::move(model), 0.9f, 1, kWidth, false, config);
    board.WaitForIndex();
    board.SetBackgroundPaper(BoardTemplates::PaperSprite());
    return board;
  }
  ::testing::AssertionResult Matches(const std::string& name) {
    return Testing::MatchesReference(*renderer.CaptureScreen(), "gameplay/" + name);
  }
  // Distinct colours of the catalogue, one per cut in turn.
  static std::vector<std::string> Palette(size_t n) {
    std::vector<std::string> ids;
    const auto& order = Velmo::Gems::GemDB::Instance().data().order;
    for (size_t i = 0; ids.size() < n && i < order.size(); i += 7) ids.push_back(order[i]);
    return ids;
  }
  Engine::Render::Renderer& renderer;
};

TEST_F(BoardScreenshotTest, TheTutorialArtworkWithItsNumbers) {
  const auto* data = Velmo::Sparvo::OfflineDrawingsData::GetData("tutonoheart_001");
  ASSERT_NE(data, nullptr);
  ASSERT_FALSE(data->ByNumbersData.empty());
  const std::vector<uint8_t> geometry = Engine::Deflate::Inflate(data->DrawingModel);
  auto model = std::make_shared<DrawingModel>(
      DrawingModel::Deserialize(std::string_view(reinterpret_cast<const char*>(geometry.data()), geometry.size())));
  const std::vector<uint8_t> stepText = Engine::Deflate::Inflate(data->ByNumbersData.begin()->second);
  const ByNumbersSteps steps =
      ByNumbersSteps::Parse(std::string_view(reinterpret_cast<const char*>(stepText.data()), stepText.size()));
  ASSERT_GE(steps.size(), 2u);

  BoardView& board = Board(model);
  // Every step's slots carry its number; the first step is painted.
  for (const ByNumbersStep& step : steps)
    board.AddNumbers(board.GetSlotsById(step.placements()), step.index() + 1, {0.36f, 0.33f, 0.31f, 1}, false);
  std::map<int, std::string> painted;
  for (int slot : steps[0].placements()) painted.emplace(slot, steps[0].key());
  board.ApplyProgress(painted);
  Frames(3);
  EXPECT_TRUE(Matches("board_tutorial_numbers.png"));
}

TEST_F(BoardScreenshotTest, AFortyThousandSlotGridHalfPaintedZoomedOutAndIn) {
  BoardView& board = Board(Grid(200));
  board.NumbersScaleVisibilityZoomMin = 0.016f;
  // Six kinds in diagonal bands; each slot shows its kind's number; the upper half painted.
  const auto palette = Palette(6);
  std::vector<std::vector<BoardSlot*>> byKind(palette.size());
  std::map<int, std::string> painted;
  for (int i = 0; i < board.SlotCount(); ++i) {
    const size_t kind = static_cast<size_t>((i % 200 + i / 200) / 20) % palette.size();
    byKind[kind].push_back(&board.GetSlotById(i));
    if (i < board.SlotCount() / 2) painted.emplace(i, palette[kind]);
  }
  for (size_t k = 0; k < byKind.size(); ++k)
    board.AddNumbers(byKind[k], static_cast<int>(k) + 1, {0.36f, 0.33f, 0.31f, 1}, false);
  board.ApplyProgress(painted);
  board.OnScaleChanging(board.Scale());
  Frames(3);
  EXPECT_EQ(board.GetSlotById(30000).Text()->Alpha(), 0) << "too small to read: hidden";
  EXPECT_TRUE(Matches("board_grid40000_zoomed_out.png"));

  // Zoomed onto the edge of the painted half, where the numbers are legible.
  const Engine::Rect edge{-24, -14, 48, 28};
  board.FitRectOnScreen(edge, 0.2f, 0, 0, nullptr);
  Frames(14);
  EXPECT_EQ(board.GetSlotById(20100).Text()->Alpha(), 1) << "legible: shown";
  EXPECT_TRUE(Matches("board_grid40000_zoomed_in.png"));
}

}  // namespace
