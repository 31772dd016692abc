#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/platform/device.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

void Canvas::SetScaleFactor(float scale) {
  scaleFactor_ = std::max(scale, 0.0001f);
  if (IsActiveAndEnabled()) UpdateRootRect();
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
    if (!includeInactive && !go.ActiveInHierarchy()) continue;
    if (Canvas* c = go.GetComponent<Canvas>(); c && (includeInactive || c->Enabled())) return c;
  }
  return nullptr;
}

void Canvas::UpdateRootRect() {
  if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  RectTransform& rect = GetRectTransform();
  if (rect.AnchorMin() != Vector2::Zero()) rect.SetAnchorMin(Vector2::Zero());
  if (rect.AnchorMax() != Vector2::Zero()) rect.SetAnchorMax(Vector2::Zero());
  if (rect.Pivot() != Vector2(0.5f, 0.5f)) rect.SetPivot({0.5f, 0.5f});
  const Vector2 size{width / scaleFactor_, height / scaleFactor_};
  if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
  if (rect.Rotation() != Quaternion::Identity()) rect.SetRotation(Quaternion::Identity());
  const Vector3 parentScale = rect.Parent() ? rect.Parent()->LossyScale() : Vector3::One();
  const Vector3 scale{parentScale.x != 0 ? scaleFactor_ / parentScale.x : scaleFactor_,
                      parentScale.y != 0 ? scaleFactor_ / parentScale.y : scaleFactor_,
                      parentScale.z != 0 ? scaleFactor_ / parentScale.z : scaleFactor_};
  if (rect.LocalScale() != scale) rect.SetLocalScale(scale);
  const Vector3 centre{width / 2, height / 2, 0};
  if (Vector3::Distance(rect.Position(), centre) > 1e-4f) rect.SetPosition(centre);
}

void Canvas::Awake() { UIBehaviour::Awake(); }

void Canvas::OnEnable() {
  UISystem::Current().Register(*this);
  UpdateRootRect();
}

void Canvas::OnDisable() {
  if (auto* system = UISystem::Find()) system->Unregister(*this);
}

void Canvas::OnTransformParentChanged() {
  if (IsActiveAndEnabled()) UpdateRootRect();
}

}  // namespace Engine::UI
