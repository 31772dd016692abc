/*
 * Checks the screen rectangle of a sprite mask and the clips that a material's stencil values make
 * of it. The fixture sets up a screen, a main camera and a 2-unit mask under a parent, so that
 * each input of the rectangle can be changed alone. Both tests walk a table of steps on the same
 * objects, so a step starts from what the steps before it left and their order matters.
 */
#include "engine/render/sprite_mask.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Render::PixelRect;

class SpriteMaskTest : public Testing::EngineTest {
 protected:
  // The objects declared below exist before this body runs. 200 px over 20 units of height make 10
  // px per unit, so the 2-unit mask in the middle of the screen covers 40..60 by 90..110.
  SpriteMaskTest() {
    Engine::Device::Current().SetResolution(100, 200);
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    camera.SetOrthographicSize(10);  // 10 px per unit
    mask.GetTransform().SetParent(&rig.GetTransform());
    mask.SetSprite(Square(2));
  }

  // At 1 texel per unit the sprite is `units` world units wide and high, centred on its object.
  static std::shared_ptr<Engine::Sprite> Square(int units) {
    return Engine::Sprite::Create(Engine::Texture2D::Create(units, units), {0, 0, static_cast<float>(units),
                                                                            static_cast<float>(units)},
                                  {0.5f, 0.5f}, 1.0f);
  }

  // The order of these members counts: camera is added to cameraObject, which must be initialised
  // first.
  Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
  Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
  Engine::GameObject& rig = Engine::GameObject::Create("Rig");
  Engine::SpriteMask& mask = Engine::GameObject::Create("Mask").AddComponent<Engine::SpriteMask>();
};

// The rectangle is asked for by every draw and kept between them: whatever it is made from
// moves it at the next ask.
TEST_F(SpriteMaskTest, ScreenRectFollowsEverythingItIsMadeFrom) {
  Engine::Camera* other = nullptr;
  struct Step {
    std::string what;
    std::function<void()> change;
    PixelRect expected;
  };
  // The changes add up. After the zoom a unit is 20 px and the mask is 2 units right of the camera
  // and 2 above it, so its centre is at 50 + 40, 100 + 40 and its corner 20 px less: 70, 120.
  const Step steps[] = {
      {"as made", [] {}, {40, 90, 20, 20}},
      {"the mask moves", [&] { mask.GetTransform().SetLocalPosition({1, 0, 0}); }, {50, 90, 20, 20}},
      {"its parent moves", [&] { rig.GetTransform().SetLocalPosition({0, 2, 0}); }, {50, 110, 20, 20}},
      {"the camera moves", [&] { cameraObject.GetTransform().SetLocalPosition({-1, 0, -10}); }, {60, 110, 20, 20}},
      {"the camera zooms", [&] { camera.SetOrthographicSize(5); }, {70, 120, 40, 40}},
      {"the screen widens", [&] { Engine::Device::Current().SetResolution(200, 200); }, {120, 120, 40, 40}},
      {"a larger sprite", [&] { mask.SetSprite(Square(4)); }, {100, 100, 80, 80}},
      {"another main camera",
       [&] {
         // Both cameras carry the tag, so the first is disabled to leave the second as the main
         // one.
         camera.SetEnabled(false);
         auto& go = Engine::GameObject::Create("Second Camera");
         go.SetTag("MainCamera");
         go.GetTransform().SetLocalPosition({0, 0, -10});
         other = &go.AddComponent<Engine::Camera>();
         other->SetOrthographicSize(5);
       },
       {80, 100, 80, 80}},
  };
  for (const Step& step : steps) {
    step.change();
    const auto rect = mask.ScreenRect();
    ASSERT_TRUE(rect) << step.what;
    EXPECT_EQ(rect->x, step.expected.x) << step.what;
    EXPECT_EQ(rect->y, step.expected.y) << step.what;
    EXPECT_EQ(rect->width, step.expected.width) << step.what;
    EXPECT_EQ(rect->height, step.expected.height) << step.what;
  }

  // Without a main camera or a sprite there is no rectangle.
  other->SetEnabled(false);
  EXPECT_FALSE(mask.ScreenRect());
  // With a main camera back, the missing sprite alone accounts for the missing rectangle.
  camera.SetEnabled(true);
  mask.SetSprite(nullptr);
  EXPECT_FALSE(mask.ScreenRect());
}

// The clips of a draw follow its material's stencil values as they change, draw after draw.
TEST_F(SpriteMaskTest, ClipsFollowTheMaterialsStencilAsItChanges) {
  auto material = Engine::Material::Create("Sprites/Default");
  const Engine::Render::DrawState state;
  std::vector<Engine::Render::DrawState> clips;
  struct Step {
    int reference, compare;
    size_t clipCount;  // 1 inside (clipped to the mask), 4 around it outside, 1 unclipped for both
    bool clipped;
  };
  // The last step repeats the first, to show that the clips come back after a step with none.
  for (const Step& step : {Step{1, 4, 1, true}, Step{1, 5, 4, true}, Step{0, 8, 1, false}, Step{1, 1, 0, false},
                           Step{1, 4, 1, true}}) {
    material->SetInt("_Stencil", step.reference);
    material->SetInt("_StencilComp", step.compare);
    // The second draw asks again with nothing changed and must get the same clips.
    for (int draw = 0; draw < 2; ++draw) {
      // The vector is passed in still holding the last clips; the counts hold only if the call
      // replaces them, as from 4 to 1.
      Engine::StencilMasks::ClipsFor(*material, state, 100, 200, clips);
      ASSERT_EQ(clips.size(), step.clipCount) << step.reference << " " << step.compare;
      // This also keeps clips[0] from being read when there are no clips.
      if (step.clipCount == 1) {
        EXPECT_EQ(clips[0].clipped, step.clipped) << step.compare;
      }
    }
  }
  EXPECT_EQ(clips[0].clipRect, (PixelRect{40, 90, 20, 20}));
}

}  // namespace
