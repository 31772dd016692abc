// The game background: its layers' visibility, the tiled image's material values that make the
// pattern follow the board, and a covering image.
#include "game_screen/views/sparvo_background_view.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/editor_asset.h"
#include "engine/render/shader.h"
#include "tests/ui/theming/shipped_themes.h"
#include "tests/ui_components/component_test.h"
#include "ui/layout/extensions.h"

namespace {

using Velmo::Sparvo::SparvoBackgroundView;
using Velmo::Sparvo::SparvoBackgroundViewParam;
using Mode = SparvoBackgroundView::BackgroundMode;

// On the built packaged folder, which holds the background's pictures.
class SparvoBackgroundViewTest : public Testing::ComponentTest {
 protected:
  // Runs before a test body, so the parameters and pictures a test loads are looked up in the
  // built folder from the start.
  SparvoBackgroundViewTest() { Engine::Paths::SetPackaged(Testing::BuiltPackagedDir()); }
  // The board reaches the view through the setup callback, and the size is placed before SetLayout
  // because the layout copies that size into the tiling material. Swapping the two steps would
  // leave the material with other dimensions.
  SparvoBackgroundView& Make(std::shared_ptr<SparvoBackgroundViewParam> params, Engine::Vector2 size) {
    auto& view = SparvoBackgroundView::CreateInstance<SparvoBackgroundView>(
        "SparvoBackgroundView", std::move(params), nullptr,
        [&](Velmo::UI::UIView& v) { static_cast<SparvoBackgroundView&>(v).TargetTransform = &board.GetTransform(); });
    Place(view, size);
    view.SetLayout();
    return view;
  }
  Engine::GameObject& board = Engine::GameObject::Create("Board");
};

TEST_F(SparvoBackgroundViewTest, TheTiledPatternFollowsTheBoardsPositionZoomAndRotation) {
  auto params = Engine::EditorAssets::Load<SparvoBackgroundViewParam>("ParamViews/Game/SparvoBackgroundView");
  ASSERT_EQ(params->BackgroundMode, Mode::Tiled);
  ASSERT_TRUE(params->BackgroundSprite);
  auto& view = Make(params, {1080, 1920});
  EXPECT_EQ(view.ThemeBackgroundMode(), Mode::Tiled);
  auto material = view._defaultBackground->GetMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->GetShader().Name(), "Velmo/Unlit-Back");
  // y and z carry the view's size and w its width over height: 1080 / 1920 = 0.5625.
  const auto mod = material->GetVector("_TexUVMod");
  EXPECT_FLOAT_EQ(mod.x, 10);
  EXPECT_FLOAT_EQ(mod.y, 1080);
  EXPECT_FLOAT_EQ(mod.z, 1920);
  EXPECT_FLOAT_EQ(mod.w, 0.5625f);
  EXPECT_NE(view._themeBackground->GetMaterial(), material);  // one material per image

  // Position, zoom and rotation each get a distinct value, so a mix-up between them shows. The
  // frame stepped afterwards is what carries them to the material.
  board.GetTransform().SetPosition({3, -2, 0});
  board.GetTransform().SetLocalScale({2, 2, 1});
  board.GetTransform().SetLocalEulerAngles({0, 0, -30});
  Frame();
  // The texture's scale and offset serve as carriers here: the scale holds the board's x and y,
  // the offset's x the inverse of its zoom (1 / 2 = 0.5), and the offset's y its angle, with -30
  // degrees read back as 330.
  EXPECT_FLOAT_EQ(material->MainTextureScale().x, 3);
  EXPECT_FLOAT_EQ(material->MainTextureScale().y, -2);
  EXPECT_FLOAT_EQ(material->MainTextureOffset().x, 0.5f);
  EXPECT_NEAR(material->MainTextureOffset().y, 330, 1e-3f);
  // A zoom of zero has no inverse, so the offset must come out as 0 and not as infinity.
  board.GetTransform().SetLocalScale({0, 0, 1});
  Frame();
  EXPECT_EQ(material->MainTextureOffset().x, 0);

  // Drawn on the board's layer just behind it.
  EXPECT_TRUE(view._canvas->OverrideSorting());
  EXPECT_EQ(view._canvas->SortingOrder(), -2);
}

TEST_F(SparvoBackgroundViewTest, OnlyAnAlphaOfExactlyOneShowsALayer) {
  auto params = std::make_shared<SparvoBackgroundViewParam>();
  params->BackgroundMode = Mode::Cover;
  auto& view = Make(params, {400, 800});
  EXPECT_TRUE(view.DefaultImageVisible());
  EXPECT_FALSE(view.BlackImageVisible());
  // A layer partway through a fade counts as hidden, even at 0.999, where the eye would see it as
  // opaque.
  view.BlackImageCanvasGroup().SetAlpha(0.999f);
  EXPECT_FALSE(view.BlackImageVisible());
  view.BlackImageCanvasGroup().SetAlpha(1);
  EXPECT_TRUE(view.BlackImageVisible());
  // A covering image is centred and has no tiling material.
  EXPECT_FALSE(view._defaultBackground->GetMaterial());
  EXPECT_EQ(Engine::UI::RequireRectTransform(view._defaultBackground->GetGameObject()).AnchorMin(), (Engine::Vector2{0.5f, 0.5f}));
}

// The shipped themes pick the background's layout and picture from the packaged pictures.
TEST_F(SparvoBackgroundViewTest, EachShippedThemeLaysOutItsOwnPackagedPicture) {
  Testing::ShippedThemes themes;
  struct Case {
    const char* theme;
    Mode mode;
    const char* picture;
    Engine::Vector2 pixels;
  };
  for (const Case c : {Case{"Default", Mode::Tiled, "GameBackgroundPattern", {96, 96}},
                       Case{"Dark", Mode::Cover, "GameBackgroundNight", {64, 128}}}) {
    SCOPED_TRACE(c.theme);
    // The theme is chosen before the parameters are loaded, since the loaded parameters carry the
    // theme's mode and picture.
    ASSERT_TRUE(themes.Use(c.theme));
    auto params = Engine::EditorAssets::Load<SparvoBackgroundViewParam>("ParamViews/Game/SparvoBackgroundView");
    auto& view = Make(params, {400, 800});
    EXPECT_EQ(view.ThemeBackgroundMode(), c.mode);
    const auto sprite = view._themeBackground->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), c.picture);
    EXPECT_EQ(sprite->GetRect().width, c.pixels.x);
    EXPECT_EQ(sprite->GetRect().height, c.pixels.y);
    // The default layer keeps the pattern under both themes; the theme's own picture goes to the
    // separate theme layer checked above.
    EXPECT_EQ(view._defaultBackground->GetSprite()->Name(), "GameBackgroundPattern");
    // Removed at once, so the next theme's view does not share the canvas with this one.
    Engine::DestroyImmediate(&view.GetGameObject());
  }
}

}  // namespace
