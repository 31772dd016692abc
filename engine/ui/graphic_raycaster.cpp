/*
 * Hit-tests the graphics of one canvas by walking its transform tree depth first. Raycast checks
 * that the canvas can be hit, caches its camera and screen matrix, and seeds clips_ with masks
 * from above a canvas that sorts with another one. Visit then recurses, passing the group blocking
 * state down by value while the masks share clips_ as a stack, so each push in Visit needs its pop
 * on the way out. The cached members are meaningful only while Raycast runs, and PushMask and
 * Visit rely on them.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine::UI {

void GraphicRaycaster::OnEnable() { EventSystem::Current().RegisterRaycaster(*this); }

void GraphicRaycaster::OnDisable() {
  // Find may give null, in which case there is no list to leave.
  if (EventSystem* system = EventSystem::Find()) system->UnregisterRaycaster(*this);
}

const Camera* GraphicRaycaster::EventCamera() const {
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::PushMask(const RectMask2D& mask) {
  Rect r = mask.ScreenClipRect(worldToScreen_);
  if (!clips_.empty()) {
    const Rect& above = clips_.back();
    const float x0 = std::max(r.XMin(), above.XMin()), y0 = std::max(r.YMin(), above.YMin());
    const float x1 = std::min(r.XMax(), above.XMax()), y1 = std::min(r.YMax(), above.YMax());
    // Disjoint masks collapse to zero size instead of a negative one: spans 0..10 and 20..30 give
    // x0 = 20 and x1 = 10, so the result runs from 20 to 20.
    r = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  clips_.push_back(r);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled() || !canvas->HasView()) return;
  canvas_ = canvas;
  camera_ = canvas->EventCamera();
  worldToScreen_ = canvas->WorldToScreenMatrix();
  clips_.clear();
  // A nested canvas that draws with the canvas above it is clipped by the masks up to that
  // canvas (outermost first); one with its own sorting is not. Groups above count in both cases.
  const Transform* parent = GetTransform().Parent();
  Canvas& sorting = canvas->SortingCanvas();
  if (&sorting != canvas)
    for (const Transform* t = parent; t; t = t->Parent()) {
      const RectMask2D* mask = t->GetGameObject().GetComponent<RectMask2D>();
      // The sorting canvas's own mask is still pushed before the loop ends. These entries stay
      // under everything Visit pushes and go at the next clear.
      if (mask && mask->IsActiveAndEnabled()) PushMask(*mask);
      if (&t->GetGameObject() == &sorting.GetGameObject()) break;
    }
  // Resolution starts at the parent because Visit applies the groups on the canvas object itself.
  const bool blocks = !parent || CanvasGroup::Resolve(parent->GetGameObject()).blocksRaycasts;
  Visit(GetTransform(), GetTransform(), blocks, eventData.position, results);
  canvas_ = nullptr;
  camera_ = nullptr;
}

void GraphicRaycaster::Visit(Transform& t, const Transform& canvasTransform, bool blocksAbove, Vector2 point,
                             std::vector<RaycastResult>& results) {
  GameObject& object = t.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  // The starting object is exempt, as it carries the canvas being cast. A disabled nested canvas
  // does not stop the walk, so its graphics count for this one.
  if (&t != &canvasTransform)
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->Enabled()) return;

  // Groups on this object (one that ignores its parents starts afresh).
  bool blocks = blocksAbove;
  for (const auto& c : object.Components())
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) {
      if (group->IgnoreParentGroups()) blocks = true;
      blocks = blocks && group->BlocksRaycasts();
    }

  const RectMask2D* mask = object.GetComponent<RectMask2D>();
  if (mask && !mask->IsActiveAndEnabled()) mask = nullptr;
  if (mask) PushMask(*mask);
  // The top entry already includes the masks above, so one test is enough. This early return must
  // undo its own push or the siblings would inherit the clip.
  if (!clips_.empty() && !clips_.back().Contains(point)) {  // nothing below can be hit
    if (mask) clips_.pop_back();
    return;
  }

  if (blocks) {
    for (const auto& c : object.Components()) {
      auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
      if (!graphic->Raycast(point, camera_)) continue;
      RaycastResult hit;
      hit.gameObject = Ref<GameObject>(&object);
      hit.module = Ref<GraphicRaycaster>(this);
      Canvas& sorting = canvas_->SortingCanvas();
      hit.sortingCanvas = Ref<Canvas>(&sorting);
      hit.sortingLayer = sorting.SortingLayerID();
      hit.sortingOrder = sorting.SortingOrder();
      hit.screenPosition = point;
      // A starting value from the screen point and the object's depth; with a camera, the point on
      // the graphic's plane can replace it.
      hit.worldPosition = Vector3(point.x, point.y, t.Position().z);
      if (camera_)
        RectTransformUtility::ScreenPointToWorldPointInRectangle(graphic->GetRectTransform(), point, camera_,
                                                                 hit.worldPosition);
      results.push_back(hit);
    }
  }

  // Children are visited even under a blocking-off group: one of them may ignore its parents.
  const auto& children = t.Children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], canvasTransform, blocks, point, results);
  if (mask) clips_.pop_back();
}

}  // namespace Engine::UI
