/*
 * Turns the canvases into one draw list per call. Draw picks the active canvases that are roots or
 * sort on their own, orders them by layer, order and hierarchy, and runs a Walker over the subtree
 * of each that has a view. The Walker goes from parent to children, passing the group state and
 * clip rect down by value, and lets each visible graphic add to the shared list.
 */
#include "engine/ui/canvas_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_draw.h"
#include "engine/ui/hierarchy_order.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

struct Clip {
  bool active = false;
  Rect rect;
};

// Rounds the edges, not the size, so rects that share an edge also share its pixel. Edges 0.4 and
// 10.6 become 0 and 11, a width of 11, where the rounded size would be 10.
Render::PixelRect ToPixels(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.XMin()));
  const int y0 = static_cast<int>(std::lround(r.YMin()));
  const int x1 = static_cast<int>(std::lround(r.XMax()));
  const int y1 = static_cast<int>(std::lround(r.YMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rects that don't overlap give an empty rect, never a negative size: 0..10 and 20..30 give
// 20..20, which Visit treats as invisible.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

class Walker {
 public:
  Walker(Render::DrawList& list, Canvas& sortingCanvas) : list_(list), canvas_(sortingCanvas) {
    base_.sortingLayer = sortingCanvas.SortingLayerID();
    base_.sortingOrder = sortingCanvas.SortingOrder();
    // Layer and order come from the canvas being walked, but the pixels per unit come from its
    // root, the only canvas on which CanvasScaler sets them.
    pixelsPerUnit_ = sortingCanvas.RootCanvas().ReferencePixelsPerUnit();
    worldToScreen_ = sortingCanvas.WorldToScreenMatrix();
  }

  void Visit(Transform& t, CanvasGroup::State group, Clip clip) {
    GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    // The walk's own starting canvas is exempt, or a canvas that overrides sorting would end its
    // walk before drawing anything.
    if (&t != &canvas_.GetTransform())
      if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested->Enabled() && nested->OverrideSorting())
        return;  // drawn on its own
    group = CanvasGroup::Descend(group, object);
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
      const Rect r = mask->ScreenClipRect(worldToScreen_);
      clip.rect = clip.active ? Intersect(clip.rect, r) : r;
      clip.active = true;
    }
    // This skips only the object's own graphics. The children are still visited, because a group
    // below that ignores its parents starts again from alpha 1.
    const bool visible = !clip.active || (clip.rect.width > 0 && clip.rect.height > 0);
    if (visible && group.alpha > 0) {
      for (const auto& c : object.Components()) {
        auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        Render::DrawState state = base_;
        if (clip.active) {
          state.clipped = true;
          state.clipRect = ToPixels(clip.rect);
        }
        Color tint = graphic->TintColor();
        tint.a *= group.alpha;
        GraphicDraw draw(list_, state, worldToScreen_ * t.LocalToWorldMatrix(), tint, pixelsPerUnit_);
        graphic->PopulateDraw(draw);
      }
    }
    const auto& children = t.Children();
    for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], group, clip);
  }

 private:
  Render::DrawList& list_;
  Canvas& canvas_;
  Render::DrawState base_;
  float pixelsPerUnit_ = 100;
  Matrix4x4 worldToScreen_;
};

}  // namespace

void CanvasDrawer::Draw(const std::vector<Canvas*>& canvases) {
  order_.clear();
  // A nested canvas that doesn't override sorting is left out here because the walk of the canvas
  // above it draws it.
  for (Canvas* c : canvases)
    if (c->IsActiveAndEnabled() && (c->OverrideSorting() || c->IsRootCanvas())) order_.push_back(c);
  // Hierarchy order tells any two canvases apart, so the order is total and std::sort keeps
  // it without the temporary buffer that std::stable_sort allocates.
  std::sort(order_.begin(), order_.end(), [](Canvas* a, Canvas* b) {
    if (a->SortingLayerID() != b->SortingLayerID()) return a->SortingLayerID() < b->SortingLayerID();
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return CompareHierarchyOrder(a->GetTransform(), b->GetTransform()) < 0;
  });

  list_.Clear();
  for (Canvas* canvas : order_) {
    if (!canvas->HasView()) {
      canvas->WarnNoView();
      continue;
    }
    const Transform* parent = canvas->GetTransform().Parent();
    // Resolving starts at the parent because Visit adds the canvas's own groups itself; starting
    // at the canvas would count an alpha of 0.5 twice, as 0.25. The clip starts empty, so masks
    // above a separately sorted canvas don't cut it.
    const CanvasGroup::State above = parent ? CanvasGroup::Resolve(parent->GetGameObject()) : CanvasGroup::State{};
    Walker(list_, *canvas).Visit(canvas->GetTransform(), above, Clip{});
  }
  if (!list_.Empty()) Render::Renderer::Get().Submit(list_);
}

}  // namespace Engine::UI
