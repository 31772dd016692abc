// The selection highlights of the twelve cuts, packaged by the content build: a bright rim
// around a faint inside, white so that the board's overlay colour tints them.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/paths.h"
#include "tests/support/engine_test.h"
#include "ui/theming/theme_assets.h"

namespace {

class HighlightSpritesTest : public Testing::EngineTest {
 protected:
  HighlightSpritesTest() { Engine::Paths::SetPackaged(Testing::BuiltPackagedDir()); }
  ~HighlightSpritesTest() override { Engine::Paths::Reset(); }
};

TEST_F(HighlightSpritesTest, EveryCutHasABrightRimAroundAFaintInside) {
  for (int cut = 0; cut < 12; ++cut) {
    const std::string name = "EmbossesHighlight/" + std::to_string(cut) + "_0_background";
    SCOPED_TRACE(name);
    const auto sprite = Velmo::UI::ThemeAssets::LoadSprite(name);
    ASSERT_TRUE(sprite);
    const auto* texture = dynamic_cast<const Engine::Texture2D*>(sprite->GetTexture().get());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 74);
    EXPECT_EQ(texture->Height(), 74);
    const Engine::Color32 centre = texture->GetPixel32(37, 37);
    EXPECT_EQ(centre.r, 255);
    EXPECT_GT(centre.a, 40);
    EXPECT_LT(centre.a, 110);
    int rim = 0;
    for (int x = 0; x < 74; ++x)
      if (texture->GetPixel32(x, 37).a > 200) ++rim;
    EXPECT_GT(rim, 2);  // the outline crosses the middle row on both sides
  }
}

}  // namespace
