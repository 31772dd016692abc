#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using Engine::UI::Canvas;

class CanvasTest : public Testing::UITest {};

TEST_F(CanvasTest, ARootCanvasCoversTheScreenInScaledUnits) {
  Canvas& canvas = RootCanvas();
  auto& rect = canvas.GetRectTransform();
  EXPECT_EQ(rect.Size(), (Vector2{200, 400}));
  EXPECT_EQ(rect.WorldRect(), (Engine::Rect{0, 0, 400, 800}));
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);

  // A new screen size and scale reach the canvas at the next update.
  Engine::Device::Current().SetResolution(800, 400);
  canvas.GetGameObject().GetComponent<Engine::UI::CanvasScaler>()->SetScaleFactor(4);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rect.Size(), (Vector2{200, 100}));
  EXPECT_EQ(rect.WorldRect(), (Engine::Rect{0, 0, 800, 400}));

  // Without its scaler the canvas is one pixel per unit.
  canvas.GetGameObject().GetComponent<Engine::UI::CanvasScaler>()->SetEnabled(false);
  EXPECT_EQ(rect.Size(), (Vector2{800, 400}));
}

TEST_F(CanvasTest, NestedCanvasesFindTheirRootAndTheCanvasTheySortWith) {
  Canvas& root = RootCanvas();
  root.SetSortingLayerName("UI");
  root.SetSortingOrder(7);
  auto& middleRect = MakeRect(root.GetTransform(), "middle", {100, 100});
  Canvas& middle = middleRect.GetGameObject().AddComponent<Canvas>();
  auto& innerRect = MakeRect(middleRect, "inner", {50, 50});
  Canvas& inner = innerRect.GetGameObject().AddComponent<Canvas>();

  EXPECT_TRUE(root.IsRootCanvas());
  EXPECT_FALSE(inner.IsRootCanvas());
  EXPECT_EQ(&inner.RootCanvas(), &root);
  EXPECT_EQ(inner.ParentCanvas(), &middle);
  // Without override sorting a nested canvas draws with the canvas above it.
  EXPECT_EQ(&inner.SortingCanvas(), &root);
  EXPECT_EQ(inner.RenderSortingOrder(), 7);
  middle.SetOverrideSorting(true);
  middle.SetSortingLayerName("HUD");
  middle.SetSortingOrder(205);
  EXPECT_EQ(&inner.SortingCanvas(), &middle);
  EXPECT_EQ(inner.RenderSortingLayer(), Engine::SortingLayers::NameToIndex("HUD"));
  EXPECT_EQ(inner.RenderSortingOrder(), 205);
  // A nested canvas keeps the rectangle it was given.
  EXPECT_EQ(innerRect.Size(), (Vector2{50, 50}));

  // A disabled canvas does not count as a canvas above others.
  middle.SetEnabled(false);
  EXPECT_EQ(inner.ParentCanvas(), &root);
  // An unknown layer name falls back to "Default".
  middle.SetSortingLayerName("NoSuchLayer");
  EXPECT_EQ(middle.SortingLayerName(), "Default");
}

TEST_F(CanvasTest, TheNearestCanvasCanIncludeInactiveOnes) {
  Canvas& root = RootCanvas();
  auto& holder = MakeRect(root.GetTransform(), "holder", {10, 10});
  Canvas& hidden = holder.GetGameObject().AddComponent<Canvas>();
  auto& leaf = MakeRect(holder, "leaf", {10, 10});
  holder.GetGameObject().SetActive(false);
  EXPECT_EQ(Canvas::FindNearest(leaf.GetGameObject(), true), &hidden);
  EXPECT_EQ(Canvas::FindNearest(leaf.GetGameObject(), false), &root);
  hidden.SetEnabled(false);
  EXPECT_EQ(Canvas::FindNearest(leaf.GetGameObject(), true), &hidden);
  holder.GetGameObject().SetActive(true);
  EXPECT_EQ(Canvas::FindNearest(leaf.GetGameObject(), false), &root);
}

TEST_F(CanvasTest, AScreenSpaceCameraCanvasStandsInTheCameraViewAndIsHitThroughIt) {
  Engine::GameObject& cameraObject = Engine::GameObject::Create("camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition({3, 4, -10});
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.SetOrthographicSize(5);  // 10 world units over 800 pixels
  Canvas& canvas = RootCanvas();
  canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&camera);
  auto& rect = canvas.GetRectTransform();
  EXPECT_EQ(rect.Size(), (Vector2{200, 400}));
  const Engine::Rect world = rect.WorldRect();
  EXPECT_NEAR(world.x, 3 - 2.5f, 1e-4f);
  EXPECT_NEAR(world.height, 10, 1e-4f);
  EXPECT_NEAR(rect.Position().z, 90, 1e-4f);

  auto& image = ImageAt(canvas.GetTransform(), "image", {50, 50});
  Vector2 local;
  ASSERT_TRUE(Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(image.GetRectTransform(), {220, 400},
                                                                                  &camera, local));
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  const Vector2 screen = Engine::UI::RectTransformUtility::WorldToScreenPoint(&camera, image.GetTransform().Position());
  EXPECT_NEAR(screen.x, 200, 1e-3f);

  std::vector<Engine::UI::RaycastResult> hits;
  Engine::UI::PointerEventData data;
  data.position = {220, 400};
  Engine::UI::EventSystem::Current().RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].worldPosition.x, 3.25f, 1e-4f);
  data.position = {260, 400};  // 30 units right of the centre: beside the image
  Engine::UI::EventSystem::Current().RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
