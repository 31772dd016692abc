// The check button on the description sheet's paper: unchecked (the gem-coloured mark alone),
// pressed, and checked (the white mark on the gem's disc), for the first and the last gem of the main pack.
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/io/paths.h"
#include "gem_collection/check_button/animated_check_button.h"
#include "gems/catalogue/gem_db.h"
#include "tests/ui_components/screenshot_test.h"

namespace {

using Velmo::Glyptar::AnimatedCheckButton;
using Velmo::Glyptar::AnimatedCheckButtonData;

class AnimatedCheckButtonScreenshotTest : public Testing::Screenshots::ScreenshotTest {
 protected:
  AnimatedCheckButtonScreenshotTest() : ScreenshotTest("en") { Engine::Paths::SetPackaged(Testing::BuiltPackagedDir()); }
  ~AnimatedCheckButtonScreenshotTest() override { Engine::Paths::SetPackaged(previousPackaged); }
  const std::string previousPackaged = Engine::Paths::Packaged();

  AnimatedCheckButton& Put(Engine::UI::Canvas& canvas, const Velmo::Gems::GemInfos* gem, bool checked,
                           Engine::Vector2 at) {
    Engine::GameObject& go = Engine::Templates::Instantiate("AnimatedCheckButton", &canvas.GetTransform());
    AnimatedCheckButton& button = *go.GetComponent<AnimatedCheckButton>();
    button.RectFrame().SetAnchoredPosition(at);
    button.SetRenderingCanvas(&canvas);
    button.Init();
    AnimatedCheckButtonData data;
    data.GemInfos = gem;
    data.IsChecked = checked;
    button.SetData(data);
    button.SetLayout();
    return button;
  }
};

TEST_F(AnimatedCheckButtonScreenshotTest, UncheckedPressedAndChecked) {
  Engine::UI::Canvas& canvas = Screen(280, 180);
  const auto gems = Velmo::Gems::GemDB::Instance().GemsInPack(Velmo::Gems::PACK::sparvo);
  ASSERT_GE(gems.size(), 2u);
  for (int row = 0; row < 2; ++row) {
    const float y = row == 0 ? 40 : -40;
    const Velmo::Gems::GemInfos* gem = row == 0 ? gems.front() : gems.back();
    Put(canvas, gem, false, {-90, y});
    AnimatedCheckButton& pressed = Put(canvas, gem, false, {0, y});
    Put(canvas, gem, true, {90, y});
    Frame();
    // The pressed look: the disc shown and the mark faded, as at the end of a press.
    pressed.checkButton->GetTransform().SetLocalScale(Engine::Vector3::One() * 0.75f);
    pressed.coloredEmbosseImage->SetColor(Engine::Color::White());
    pressed.checkImage->SetColor({1, 1, 1, 0.3f});
  }
  Frame();
  Frame();
  EXPECT_TRUE(MatchesIn("gem_collection", "animated_check_button"));
}

}  // namespace
