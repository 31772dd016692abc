/*
 * Checks how an orthographic camera converts between screen pixels and world units, and how the
 * main camera is chosen. The choice depends on the tag, on the camera being enabled, on its object
 * being active in the hierarchy, and on the order of the scene's roots. The tests change one of
 * these at a time and ask again, so a remembered answer that was not refreshed would show up.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

class CameraTest : public Testing::EngineTest {};

TEST_F(CameraTest, OrthographicViewMapsScreenPixelsToWorldAndBack) {
  Engine::Device::Current().SetResolution(1080, 2340);
  auto& go = Engine::GameObject::Create("Main Camera");
  go.SetTag("MainCamera");
  go.GetTransform().SetLocalPosition({10, -5, -10});
  auto& camera = go.AddComponent<Engine::Camera>();
  // The size is half the visible height, so 780 units span 2340 pixels, a third of a unit per
  // pixel.
  camera.SetOrthographicSize(390);  // 2340 px at scale 3: one world unit per scaled unit
  EXPECT_EQ(Engine::Camera::Main(), &camera);
  EXPECT_FLOAT_EQ(camera.WorldUnitsPerPixel(), 1.0f / 3.0f);

  // The middle of the screen has to land on the camera's own x and y.
  const Engine::Vector3 centre = camera.ScreenToWorldPoint({540, 1170, 0});
  EXPECT_FLOAT_EQ(centre.x, 10);
  EXPECT_FLOAT_EQ(centre.y, -5);
  // The corner is 540 pixels left of the centre and 1170 below it, which is 180 and 390 units.
  const Engine::Vector3 corner = camera.ScreenToWorldPoint({0, 0, 0});
  EXPECT_FLOAT_EQ(corner.x, 10 - 180);
  EXPECT_FLOAT_EQ(corner.y, -5 - 390);
  // The point lies 30 units right of the camera and 20 above it, so 90 and 60 pixels from the
  // screen's centre.
  const Engine::Vector3 back = camera.WorldToScreenPoint({40, 15, 0});
  EXPECT_NEAR(back.x, 540 + 90, 1e-3);
  EXPECT_NEAR(back.y, 1170 + 60, 1e-3);
}

TEST_F(CameraTest, MainNeedsTheTagAndAnEnabledCamera) {
  auto& other = Engine::GameObject::Create("Other").AddComponent<Engine::Camera>();
  EXPECT_EQ(Engine::Camera::Main(), nullptr);
  other.GetGameObject().SetTag("MainCamera");
  // The tag is now right, so the disabled state alone keeps this camera from being found.
  other.SetEnabled(false);
  EXPECT_EQ(Engine::Camera::Main(), nullptr);
  EXPECT_TRUE(Engine::Camera::AllCameras().empty());

  // A tagged camera under an inactive parent is not the main one; under an active one it is,
  // and finding it allocates nothing.
  auto& parent = Engine::GameObject::Create("Rig");
  auto& nested = Engine::GameObject::Create("Nested");
  nested.GetTransform().SetParent(&parent.GetTransform());
  nested.SetTag("MainCamera");
  auto& camera = nested.AddComponent<Engine::Camera>();
  parent.SetActive(false);
  EXPECT_EQ(Engine::Camera::Main(), nullptr);
  parent.SetActive(true);
  // The counter starts after the setup, whose allocations would otherwise be counted along with
  // the lookup.
  Testing::AllocationCounter counter;
  EXPECT_EQ(Engine::Camera::Main(), &camera);
  EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(CameraTest, MainIsTheFirstInHierarchyOrderAmongSeveral) {
  auto tagged = [](const char* name) -> Engine::Camera& {
    auto& go = Engine::GameObject::Create(name);
    go.SetTag("MainCamera");
    return go.AddComponent<Engine::Camera>();
  };
  // This root comes before the rig, so its camera is ahead of the nested one until the roots are
  // reordered.
  Engine::Camera& made = tagged("Made first");
  auto& rig = Engine::GameObject::Create("Rig");
  Engine::Camera& nested = tagged("Nested");
  nested.GetTransform().SetParent(&rig.GetTransform());
  EXPECT_EQ(Engine::Camera::Main(), &made);

  // The rig goes before the first camera in the scene's order: its camera counts, though made later.
  rig.GetScene().SetRootIndex(&rig, 0);
  EXPECT_EQ(Engine::Camera::Main(), &nested);
  // Switching the leading camera off hands the role to the next in order, and switching it on
  // again must take the role back.
  nested.SetEnabled(false);
  EXPECT_EQ(Engine::Camera::Main(), &made);
  nested.SetEnabled(true);
  // Without this tag the nested camera is the sole candidate, so destroying the rig with its child
  // must leave no main camera.
  made.GetGameObject().SetTag("Untagged");
  EXPECT_EQ(Engine::Camera::Main(), &nested);

  // A destroyed camera is never found again.
  Engine::DestroyImmediate(&rig);
  EXPECT_EQ(Engine::Camera::Main(), nullptr);
  made.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Engine::Camera::Main(), &made);
}

}  // namespace
