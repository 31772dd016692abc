/*
 * Checks tweens that move one coordinate of a rectangle's anchored position and leave the other
 * alone. Frames of a set length let the values partway be worked out by hand.
 */
#include "foundation/util/utility_tween_extensions.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweening.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector2;
using Velmo::Utility::UtilityTweenExtensions;

class UtilityTweenExtensionsTest : public Testing::EngineTest {
 protected:
  // Must stay declared before rect, whose initialiser uses it.
  Engine::GameObject& go = Engine::GameObject::Create("rect");
  Engine::UI::RectTransform& rect = go.ReplaceTransform<Engine::UI::RectTransform>();
};

TEST_F(UtilityTweenExtensionsTest, MovesOneCoordinateWithTheDefaultEase) {
  rect.SetAnchoredPosition({10, 20});
  UtilityTweenExtensions::DOAnchoredPositionX(rect, 30, 1);
  Frame(0.25);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{18.75f, 20})) << "OutQuad: 10 + 20 × 0.4375";
  // Stops the x tween at 18.75, so the next check sees y move alone.
  Engine::Tweening::KillAll();

  // With both ends given, y starts from 100 and not from its current 20: a quarter of the way to 0
  // is 75.
  UtilityTweenExtensions::DOAnchoredPositionY(rect, 100, 0, 1).SetEase(Engine::Ease::Linear);
  Frame(0.25);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{18.75f, 75}));
}

TEST_F(UtilityTweenExtensionsTest, TargetsTheRectangleAndDiesWithItsObject) {
  Engine::Tween t = UtilityTweenExtensions::DOAnchoredPositionY(rect, 50, 1);
  EXPECT_TRUE(Engine::Tweening::IsTweening(rect));
  Frame(0.25);
  Engine::Destroy(go);
  Frame(0.25);
  Frame(0.25);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
