/*
 * Works out where a canvas stands, which camera it is seen through and which canvas it sorts with.
 * Mode and camera come from the outermost enabled canvas, found by climbing the transform parents
 * at each call, so changes in the hierarchy count at once. UpdateRootRect fits a root canvas to
 * the screen or its camera's view. Setters that affect the fit call it only on an active, enabled
 * canvas; values set earlier take effect through OnEnable.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

void Canvas::SetScaleFactor(float scale) {
  // The lower bound keeps the divisions by the scale factor in UpdateRootRect away from zero.
  scaleFactor_ = std::max(scale, 0.0001f);
  if (IsActiveAndEnabled()) UpdateRootRect();
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (renderMode_ == mode) return;
  renderMode_ = mode;
  if (IsActiveAndEnabled()) UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = Ref<Camera>(camera);
  if (IsActiveAndEnabled()) UpdateRootRect();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  if (IsActiveAndEnabled()) UpdateRootRect();
}

const Camera* Canvas::EventCamera() {
  Canvas& root = RootCanvas();
  const Camera* camera = nullptr;
  switch (root.renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: camera = root.worldCamera_.Get(); break;
    case RenderMode::WorldSpace:
      camera = root.worldCamera_.Get();
      if (!camera) {
        Camera* main = root.mainCamera_.Get();
        // The remembered camera serves only while it is alive, enabled and still tagged; otherwise
        // the search runs again, and a null result is searched for again at the next call.
        if (!main || !main->IsActiveAndEnabled() || !main->GetGameObject().CompareTag("MainCamera")) {
          main = Camera::Main();
          root.mainCamera_ = Ref<Camera>(main);
        }
        camera = main;
      }
      break;
  }
  // A camera with no positive units per pixel counts as none, which also protects the division in
  // WorldToScreenMatrix.
  return camera && camera->WorldUnitsPerPixel() > 0 ? camera : nullptr;
}

bool Canvas::HasView() { return RootCanvas().renderMode_ != RenderMode::WorldSpace || EventCamera() != nullptr; }

void Canvas::WarnNoView() {
  Canvas& root = RootCanvas();
  // The flag sits on the root, so all canvases nested under it share one warning.
  if (root.warnedNoView_) return;
  root.warnedNoView_ = true;
  Debug::LogWarning("[Canvas] The world-space canvas \"" + root.Name() +
                        "\" has no camera to be drawn through (give it a world camera or tag one \"MainCamera\"): it is not drawn.",
                    &root);
}

Matrix4x4 Canvas::WorldToScreenMatrix() {
  const Camera* camera = EventCamera();
  if (!camera) return Matrix4x4::Identity();
  const float unit = camera->WorldUnitsPerPixel();
  // Applied right to left: world to camera space, units to pixels, then the origin from the view's
  // centre to its corner. With 800 by 600 pixels and 0.01 units per pixel, camera-space (1, 0)
  // lands at (500, 300).
  return Matrix4x4::Translate({static_cast<float>(camera->PixelWidth()) / 2, static_cast<float>(camera->PixelHeight()) / 2, 0}) *
         Matrix4x4::Scale({1 / unit, 1 / unit, 1}) * camera->GetTransform().WorldToLocalMatrix();
}

void Canvas::SetSortingLayerID(int id) { sortingLayer_ = SortingLayers::IsValid(id) ? id : 0; }

const std::string& Canvas::SortingLayerName() const { return SortingLayers::IndexToName(sortingLayer_); }

void Canvas::SetSortingLayerName(std::string_view name) { SetSortingLayerID(SortingLayers::NameToIndex(name)); }

Canvas* Canvas::ParentCanvas() const {
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (Canvas* c = ParentCanvas(); c; c = c->ParentCanvas()) root = c;
  return *root;
}

Canvas& Canvas::SortingCanvas() {
  Canvas* c = this;
  // Climbs until a canvas overrides sorting or has no enabled canvas above it.
  while (!c->overrideSorting_) {
    Canvas* parent = c->ParentCanvas();
    if (!parent) break;
    c = parent;
  }
  return *c;
}

void Canvas::ForceUpdateCanvases() { UISystem::Current().UpdateCanvases(); }

Event<>& Canvas::WillRenderCanvases() { return UISystem::Current().WillRenderCanvases(); }

Canvas* Canvas::FindNearest(const GameObject& object, bool includeInactive) {
  for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const GameObject& go = t->GetGameObject();
    // Only this object is passed over; the climb goes on, since a parent can be active while its
    // child is not.
    if (!includeInactive && !go.ActiveInHierarchy()) continue;
    if (Canvas* c = go.GetComponent<Canvas>(); c && (includeInactive || c->Enabled())) return c;
  }
  return nullptr;
}

void Canvas::UpdateRootRect() {
  // Nested and world-space canvases keep their own rectangle.
  if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  RectTransform& rect = GetRectTransform();
  // With both anchors at one point, the size delta is the full size. Each value is written only
  // when it differs, so repeated calls on a settled canvas change nothing.
  if (rect.AnchorMin() != Vector2::Zero()) rect.SetAnchorMin(Vector2::Zero());
  if (rect.AnchorMax() != Vector2::Zero()) rect.SetAnchorMax(Vector2::Zero());
  if (rect.Pivot() != Vector2(0.5f, 0.5f)) rect.SetPivot({0.5f, 0.5f});
  // A screen 1920 pixels wide at scale factor 2 gives a canvas 960 units wide.
  const Vector2 size{width / scaleFactor_, height / scaleFactor_};
  if (rect.SizeDelta() != size) rect.SetSizeDelta(size);

  // Where the canvas stands: the screen's pixel space, or the camera's view.
  const Camera* camera = EventCamera();
  Quaternion rotation = Quaternion::Identity();
  Vector3 centre{width / 2, height / 2, 0};
  float worldPerUnit = scaleFactor_;
  if (camera) {
    rotation = camera->GetTransform().Rotation();
    centre = camera->ScreenToWorldPoint({width / 2, height / 2, planeDistance_});
    worldPerUnit = camera->WorldUnitsPerPixel() * scaleFactor_;
  }
  if (rect.Rotation() != rotation) rect.SetRotation(rotation);
  // Dividing by the parent's scale cancels it, so the canvas ends up at worldPerUnit in the world:
  // 1 under a parent scaled by 2 gives a local scale of 0.5. An axis with zero parent scale skips
  // the division.
  const Vector3 parentScale = rect.Parent() ? rect.Parent()->LossyScale() : Vector3::One();
  const Vector3 scale{parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                      parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit,
                      parentScale.z != 0 ? worldPerUnit / parentScale.z : worldPerUnit};
  if (rect.LocalScale() != scale) rect.SetLocalScale(scale);
  // Positions go through float arithmetic and may not compare equal, so a small tolerance, growing
  // with the scale, avoids needless writes.
  if (Vector3::Distance(rect.Position(), centre) > 1e-4f * std::max(1.0f, worldPerUnit)) rect.SetPosition(centre);
}

void Canvas::Awake() { UIBehaviour::Awake(); }

void Canvas::OnEnable() {
  UISystem::Current().Register(*this);
  UpdateRootRect();
}

void Canvas::OnDisable() {
  // The null check lets a canvas be disabled when there is no UI system.
  if (auto* system = UISystem::Find()) system->Unregister(*this);
}

void Canvas::OnTransformParentChanged() {
  // A new parent can turn a root canvas into a nested one or back, and its scale enters the local
  // scale.
  if (IsActiveAndEnabled()) UpdateRootRect();
}

}  // namespace Engine::UI
