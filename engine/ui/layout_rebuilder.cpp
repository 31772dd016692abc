/*
 * Runs layout in four passes over a tree of rects: horizontal sizes, widths, vertical sizes,
 * heights. Marking a rect climbs to its layout root, takes a rebuilder for that root from the UI
 * system and registers it for the canvas update. If registration is refused, the rebuilder goes
 * back and the root is deferred instead. An immediate rebuild runs the same passes without the
 * queue.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

namespace {

template <class I>
bool HasEnabled(const GameObject& object) {
  for (const auto& c : object.Components())
    if (dynamic_cast<const I*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// Counts disabled components too, so below a switched-off group the children are still asked for
// their sizes.
template <class I>
bool HasAny(const GameObject& object) {
  for (const auto& c : object.Components())
    if (dynamic_cast<const I*>(c.get())) return true;
  return false;
}

// Sizes are asked children first: a parent's sizes depend on its children's.
void CalculateLayout(RectTransform* rect, void (ILayoutElement::*step)()) {
  // Null arrives for a child that is no RectTransform, and the descent ends there.
  if (!rect) return;
  GameObject& object = rect->GetGameObject();
  // A subtree without elements or a group here is its own layout root below.
  if (!HasEnabled<ILayoutElement>(object) && !HasAny<ILayoutGroup>(object)) return;
  for (size_t i = 0; i < rect->Children().size(); ++i)
    CalculateLayout(dynamic_cast<RectTransform*>(rect->Children()[i]), step);
  // Collected as Refs before calling out, so a step that adds or removes components cannot upset
  // the loop; one that is gone by its turn is skipped.
  std::vector<Ref<Component>> elements;
  for (const auto& c : object.Components())
    if (dynamic_cast<ILayoutElement*>(c.get()) && c->IsActiveAndEnabled()) elements.emplace_back(c.get());
  for (const auto& ref : elements)
    if (Component* c = ref.Get()) (dynamic_cast<ILayoutElement*>(c)->*step)();
}

// Rectangles are set parents first: a child's rectangle depends on its parent's.
void ControlLayout(RectTransform* rect, void (ILayoutController::*step)()) {
  if (!rect) return;
  GameObject& object = rect->GetGameObject();
  std::vector<Ref<Component>> controllers;
  for (const auto& c : object.Components())
    if (dynamic_cast<ILayoutController*>(c.get()) && c->IsActiveAndEnabled()) controllers.emplace_back(c.get());
  // Without an enabled controller the pass stops here and does not reach controllers further down.
  if (controllers.empty()) return;
  // Self controllers go first so that a group arranges its children inside the rectangle its
  // object has just given itself.
  for (const auto& ref : controllers)
    if (Component* c = ref.Get(); c && dynamic_cast<ILayoutSelfController*>(c)) (dynamic_cast<ILayoutController*>(c)->*step)();
  for (const auto& ref : controllers)
    if (Component* c = ref.Get(); c && !dynamic_cast<ILayoutSelfController*>(c))
      (dynamic_cast<ILayoutController*>(c)->*step)();
  for (size_t i = 0; i < rect->Children().size(); ++i)
    ControlLayout(dynamic_cast<RectTransform*>(rect->Children()[i]), step);
}

// The vertical passes follow the width pass, so an element may base its height on its final width.
void RunLayout(RectTransform& root) {
  CalculateLayout(&root, &ILayoutElement::CalculateLayoutInputHorizontal);
  ControlLayout(&root, &ILayoutController::SetLayoutHorizontal);
  CalculateLayout(&root, &ILayoutElement::CalculateLayoutInputVertical);
  ControlLayout(&root, &ILayoutController::SetLayoutVertical);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  // The first parent without an enabled group ends the climb, even if a group sits higher up. With
  // group, plain rect, group, marked rect from the top down, the inner group is the root.
  for (RectTransform* parent = rect.ParentRect(); parent; parent = parent->ParentRect()) {
    if (!HasEnabled<ILayoutGroup>(parent->GetGameObject())) break;
    root = parent;
  }
  if (root == &rect && !HasEnabled<ILayoutController>(rect.GetGameObject())) return;
  UISystem& system = UISystem::Current();
  bool queued = false;
  LayoutRebuilder& rebuilder = system.RebuilderFor(*root, queued);
  if (queued || CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(rebuilder)) return;
  // Marked while layouts are being rebuilt: it is rebuilt in the next update.
  system.ReleaseRebuilder(rebuilder);
  system.DeferLayoutRebuild(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { RunLayout(layoutRoot); }

// The raw pointer keeps the root's address for Key() even when the Ref no longer yields an object;
// it is not dereferenced here.
void LayoutRebuilder::Initialize(RectTransform& root) {
  root_ = Ref<RectTransform>(&root);
  key_ = &root;
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
  if (executing != CanvasUpdate::Layout) return;
  if (RectTransform* root = root_.Get()) RunLayout(*root);
}

Transform& LayoutRebuilder::ElementTransform() { return *root_.Get(); }

void LayoutRebuilder::LayoutComplete() { UISystem::Current().ReleaseRebuilder(*this); }

}  // namespace Engine::UI
