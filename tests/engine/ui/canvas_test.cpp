#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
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

// The camera sees 5 x 10 world units (80 px per unit) around (2, 1). The world canvas stands at
// (3, 2), turned a quarter to the left, 0.01 world units per canvas unit: canvas (x, y) is
// world (3 - 0.01 y, 2 + 0.01 x). The button spans canvas 0..40 by -10..10 but the mask cuts it
// at x 30: on screen 272..288 by 480..504.
TEST_F(CanvasTest, AWorldSpaceCanvasIsHitThroughItsCameraWhereItIsDrawn) {
  Engine::GameObject& mainObject = Engine::GameObject::Create("camera");
  mainObject.SetTag("MainCamera");
  mainObject.GetTransform().SetPosition({2, 1, -10});
  auto& main = mainObject.AddComponent<Engine::Camera>();
  main.SetOrthographicSize(5);

  Engine::GameObject& canvasObject = Engine::UI::CreateUIObject("World");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
  canvasObject.AddComponent<Engine::UI::GraphicRaycaster>();
  auto& rect = canvas.GetRectTransform();
  rect.SetSizeDelta({200, 100});
  rect.SetPosition({3, 2, 0});
  rect.SetLocalEulerAngles({0, 0, 90});
  rect.SetLocalScale({0.01f, 0.01f, 0.01f});
  auto& mask = MakeRect(canvas.GetTransform(), "mask", {60, 40});
  mask.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  auto& button = ImageAt(mask, "button", {40, 20}, {20, 0});
  Testing::EventLog events;
  button.GetGameObject().AddComponent<Testing::RecordingHandler>(events);
  Frame();
  // The canvas keeps its own rectangle and placement.
  EXPECT_EQ(rect.Size(), (Vector2{200, 100}));
  EXPECT_EQ(canvas.EventCamera(), &main);

  std::vector<Engine::UI::RaycastResult> hits;
  Engine::UI::PointerEventData data;
  const struct {
    Vector2 pixels;
    bool hit;
    const char* where;
  } cases[] = {
      {{280, 496}, true, "the middle of the button"},     {{273, 481}, true, "its bottom-left corner"},
      {{287, 503}, true, "inside the mask's edge"},       {{280, 478}, false, "below the button"},
      {{270, 490}, false, "left of it"},                  {{290, 490}, false, "right of it"},
      {{280, 508}, false, "the part the mask cuts away"}, {{20, 20}, false, "the world origin's pixel"},
  };
  for (const auto& c : cases) {
    data.position = c.pixels;
    Engine::UI::EventSystem::Current().RaycastAll(data, hits);
    EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << c.where;
  }
  data.position = {280, 496};
  Engine::UI::EventSystem::Current().RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].worldPosition.x, 3, 1e-4f);
  EXPECT_NEAR(hits[0].worldPosition.y, 2.2f, 1e-4f);
  EXPECT_NEAR(hits[0].worldPosition.z, 0, 1e-4f);
  Vector2 local;
  ASSERT_TRUE(Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(button.GetRectTransform(), {280, 496},
                                                                                  canvas.EventCamera(), local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);

  // A world camera of its own replaces the main camera: centred on the button, it puts the
  // button in the middle of the screen, and presses reach it through that camera.
  Engine::GameObject& ownObject = Engine::GameObject::Create("own camera");
  ownObject.GetTransform().SetPosition({3, 2.2f, -10});
  auto& own = ownObject.AddComponent<Engine::Camera>();
  own.SetOrthographicSize(5);
  canvas.SetWorldCamera(&own);
  EXPECT_EQ(canvas.EventCamera(), &own);
  Tap({200, 400});
  EXPECT_EQ(events.entries, (std::vector<std::string>{"Enter:button", "Down:button", "Up:button", "Click:button", "Exit:button"}));
  data.position = {280, 496};
  Engine::UI::EventSystem::Current().RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
