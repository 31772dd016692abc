// Headless pictures of gems against committed references (tests/fixtures/gems): the twelve
// cuts as UI gems and as board gems, sparkles, a blurred gem in flight and embosses under the
// board's mask. SPARVO_UPDATE_REFERENCES=1 rewrites them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_behaviour.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_renderer_emboss.h"
#include "gems/views/gem.h"
#include "gems/views/gpu_gem_impl.h"
#include "gems/views/ui_gem_impl.h"
#include "tests/gems/gem_test_support.h"
#include "tests/support/reference_image.h"

namespace {

using namespace Velmo::Gems;
using Engine::Vector3;

constexpr int kWidth = 480, kHeight = 360;
constexpr float kSpacing = 110;  // world units between gems; a gem is about 74

class GemScreenshotTest : public Testing::GemBundlesTest {
 protected:
  GemScreenshotTest() : renderer(Engine::Render::Renderer::Get()) {
    Engine::Random::SetDefault(std::make_shared<Engine::Random>(19));
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    renderer.CreateHeadless(kWidth, kHeight);
    renderer.SetClearColor({0.93f, 0.91f, 0.88f, 1});  // the board's paper
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(kHeight / 2 * 0.95f);
  }

  // One gem of each cut, in cut order: for cut k the k-th of its gems, so the colours vary.
  static std::vector<std::string> OnePerCut() {
    std::vector<std::string> ids;
    for (int cut = 0; cut < ShapeTypeCount; ++cut) {
      int seen = 0;
      for (const std::string& id : GemDB::Instance().data().order)
        if (static_cast<int>(GemDB::GetGemInfos(id).shape) == cut && seen++ == cut * 3) {
          ids.push_back(id);
          break;
        }
    }
    return ids;
  }
  // Grid place of gem i of 12: four across, three down, centred.
  static Vector3 Place(int i) { return {(i % 4 - 1.5f) * kSpacing, (1 - i / 4) * kSpacing, 0}; }

  // The board's mask over the whole screen (board gems show inside it).
  Engine::SpriteMask& BoardMask(float width, float height) {
    auto& mask = Engine::GameObject::Create("GameMask").AddComponent<Engine::SpriteMask>();
    mask.SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(1, 1), {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f));
    mask.GetTransform().SetLocalScale({width, height, 1});
    return mask;
  }

  std::vector<GPUGemImpl*> BoardGems(bool sparkles) {
    std::vector<GPUGemImpl*> gems;
    auto& board = Engine::GameObject::Create("Board");
    const auto ids = OnePerCut();
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
      GPUGemImpl& gem = GPUGemImpl::Instantiate(ids[static_cast<size_t>(i)], &board.GetTransform(), false, Place(i));
      gem.SetSize({74, 74});
      gem.SetEnableSparkle(sparkles);
      gems.push_back(&gem);
    }
    return gems;
  }

  ::testing::AssertionResult Matches(const std::string& name) {
    return Testing::MatchesReference(*renderer.CaptureScreen(), "gems/" + name);
  }

  Engine::Render::Renderer& renderer;
};

TEST_F(GemScreenshotTest, TwelveCutsAsUIGems) {
  auto& canvasObject = Engine::UI::CreateUIObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  const auto ids = OnePerCut();
  ASSERT_EQ(ids.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    auto& gem = static_cast<UIGemImpl&>(Gem::Instantiate(ids[static_cast<size_t>(i)], &canvasObject.GetTransform()));
    gem.SetSize({90, 90});
    gem.SetEnableSparkle(false);
    const Vector3 p = Place(i);
    gem.RectFrame().SetAnchoredPosition({p.x, p.y});
  }
  Frames(3);
  EXPECT_TRUE(Matches("ui_gems_twelve_cuts.png"));
}

TEST_F(GemScreenshotTest, BoardGemsWithShadowsAtThreeRotationFrames) {
  BoardMask(kWidth * 2.0f, kHeight * 2.0f);
  BoardGems(false);
  // The shared rotation turns once in 5 s: a third of a turn apart.
  Frame();
  EXPECT_TRUE(Matches("board_gems_frame_a.png"));
  Frames(100);
  EXPECT_TRUE(Matches("board_gems_frame_b.png"));
  Frames(100);
  EXPECT_TRUE(Matches("board_gems_frame_c.png"));
}

TEST_F(GemScreenshotTest, SparklingBoardGems) {
  BoardMask(kWidth * 2.0f, kHeight * 2.0f);
  const auto gems = BoardGems(true);
  // Until at least four blink at once.
  for (int frame = 0; frame < 600; ++frame) {
    Frame();
    int blinking = 0;
    for (GPUGemImpl* gem : gems)
      if (gem->SparkleSprite().Renderer->GetAlpha(gem->SparkleSprite()) > 0.8f) ++blinking;
    if (blinking >= 4) break;
  }
  EXPECT_TRUE(Matches("sparkling_gems.png"));
}

TEST_F(GemScreenshotTest, BlurredGemInFlight) {
  BoardMask(kWidth * 2.0f, kHeight * 2.0f);
  GPURendererGemBlur::SetGlobalBlurDuration(1.0f / 600.0f);
  GPURendererGemBlur::SetGlobalBlurWeight(2.5f);
  const std::string id = OnePerCut()[1];
  GPUGemImpl& still = GPUGemImpl::Instantiate(id, nullptr, false, {-120, 0, 0});
  still.SetSize({74, 74});
  still.SetEnableSparkle(false);
  GPUGemImpl& flying = GPUGemImpl::Instantiate(id, nullptr, true, {-200, 60, 0});
  flying.SetSize({74, 74});
  flying.SetEnableSparkle(false);
  // Flying up and to the right at 150 units a frame (9,000 a second): a streak of 15 units at
  // 1/600 s.
  for (int i = 0; i < 4; ++i) {
    flying.GetTransform().SetPosition({-300 + 150.0f * i, -60 + 30.0f * i, 0});
    Frame();
  }
  EXPECT_NEAR(flying.GemBlurSprite().Renderer->GetBlurData(flying.GemBlurSprite()).x, 15, 0.01f);
  EXPECT_TRUE(Matches("blurred_gem_in_flight.png"));
  GPURendererGemBlur::SetGlobalBlurDuration(1.0f / 650.0f);
  GPURendererGemBlur::SetGlobalBlurWeight(5);
}

TEST_F(GemScreenshotTest, EmbossesUnderTheBoardMask) {
  // A board of 8 x 5 slots; the mask covers the middle six columns and three rows.
  BoardMask(6 * 55.0f, 3 * 55.0f);
  auto& board = Engine::GameObject::Create("Board");
  const auto sprite = GemDB::GetGemEmbossSprite(OnePerCut()[3], "");
  ASSERT_NE(sprite, nullptr);
  std::vector<const Engine::Transform*> transforms;
  std::vector<std::shared_ptr<Engine::Sprite>> sprites;
  for (int i = 0; i < 40; ++i) {
    auto& slot = Engine::GameObject::Create("Slot");
    slot.GetTransform().SetPosition({(i % 8 - 3.5f) * 55, (i / 8 - 2.0f) * 55, 0});
    const float scale = 50.0f / sprite->Size().x;
    slot.GetTransform().SetLocalScale({i % 2 ? -scale : scale, scale, 1});  // every other one mirrored
    transforms.push_back(&slot.GetTransform());
    sprites.push_back(sprite);
  }
  const auto handles = GPURendererEmboss::CreateEmbossFromSparvoSlotViewData(
      board.GetTransform(), transforms, sprites, GPURendererEmboss::GetNewMaterialWithVisibleInsideMask(),
      Engine::SortingLayers::NameToIndex("Sparvo Board"), 1);
  handles[19].Renderer->SetAlpha(handles[19], 0.4f);  // a faded one and a hidden one, inside
  handles[20].Renderer->SetActive(handles[20], false);
  Frame();
  EXPECT_TRUE(Matches("embosses_under_mask.png"));
}

}  // namespace
