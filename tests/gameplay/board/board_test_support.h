#pragma once
// A board made as the game session makes it: the gem bundles loaded, a main camera over a
// headless screen, the board's templates, a collider object with the board under it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/text/text_styles.h"
#include "gameplay/board/board_templates.h"
#include "gameplay/board/board_view.h"
#include "gems/catalogue/gem_db.h"
#include "gameplay/model/drawing_model.h"
#include "tests/gems/gem_test_support.h"

namespace Testing {

class BoardTest : public GemBundlesTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 600;
  using BoardView = Velmo::Gameplay::Sparvo::BoardView;
  using Slot = Velmo::Gameplay::Sparvo::Slot;
  using DrawingModel = Velmo::Gameplay::Sparvo::DrawingModel;

  BoardTest() {
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    Engine::Render::Renderer::Get().CreateHeadless(kWidth, kHeight);
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(kHeight / 2.0f);
    // Every style but "Missing" is the library's default font.
    Engine::TextStyles::SetResolver([](std::string_view name) -> std::optional<Engine::TextStyle> {
      if (name == "Missing") return std::nullopt;
      return Engine::TextStyle{};
    });
    Velmo::Gameplay::Sparvo::BoardTemplates::Register();
  }
  ~BoardTest() override {
    // The gems go before the fixture empties the gem materials they hold.
    app.GetScene().DestroyEverything();
    Engine::TextStyles::SetResolver(nullptr);
  }

  static std::shared_ptr<DrawingModel> Model(std::vector<Slot> slots, float width = 800, float height = 600) {
    return std::make_shared<DrawingModel>(std::vector<float>{width, height}, std::move(slots), std::nullopt);
  }
  // A square grid of n x n slots over the 800-unit drawing.
  static std::shared_ptr<DrawingModel> Grid(int n) {
    Engine::Json::Value grid = Engine::Json::Value::object();
    grid["size"] = n;
    return std::make_shared<DrawingModel>(std::vector<float>{800, 800}, DrawingModel::GenerateSlotsFromGrid(grid),
                                          grid);
  }
  BoardView& NewBoard() {
    auto& collider = Engine::GameObject::Create("SparvoGameplay Instance");
    return *Engine::Templates::Instantiate("BoardView", &collider.GetTransform()).GetComponent<BoardView>();
  }
  BoardView& LoadedBoard(std::shared_ptr<DrawingModel> model, float viewport = 1000, bool adaptiveTouch = false,
                         BoardView::Config config = {}) {
    BoardView& board = NewBoard();
    if (config.BoardSlotConfig.FontStyle.empty()) config.BoardSlotConfig.FontStyle = "LinealMedium";
    board.LoadBoard(std::move(model), 1, 1, viewport, adaptiveTouch, config);
    board.WaitForIndex();
    return board;
  }
  // The first gem ids of the catalogue.
  static std::vector<std::string> GemIds(size_t n) {
    const auto& order = Velmo::Gems::GemDB::Instance().data().order;
    return {order.begin(), order.begin() + static_cast<long>(n)};
  }
};

}  // namespace Testing
