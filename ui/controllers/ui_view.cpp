/*
 * Keeps a tree of views alongside the transform tree and passes initialisation, layout and the
 * rendering canvas down it. Init searches the transforms and links the nearest views below, each
 * of which has by then linked its own. Links and dependent scene objects are held as Refs and
 * tested before use, so an object destroyed elsewhere is skipped.
 */
#include "ui/controllers/ui_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::UI {

void UIView::Awake() {
  UIBehaviour::Awake();
  if (!GetGameObject().GetComponent<Engine::UI::CanvasGroup>())
    GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
}

void UIView::Init() {
  AutoAddSubViews(*this, GetTransform());
  initialized_ = true;
}

void UIView::SetLayout() {
  // Children() returns a copy, so a child may link or remove views during its own layout without
  // disturbing this loop.
  for (UIView* child : Children()) child->SetLayout();
}

Velmo::UI::RectFrame& UIView::RectFrame() {
  if (!cachedRectFrame_) cachedRectFrame_ = &GetRectTransform();
  return *cachedRectFrame_;
}

Engine::UI::CanvasGroup& UIView::CanvasGroup() {
  if (!cachedCanvasGroup_) {
    auto* group = GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
    cachedCanvasGroup_ = group ? group : &GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  }
  return *cachedCanvasGroup_;
}

std::string UIView::GetSortingLayer() const {
  const auto* canvas = renderingCanvas_.Get();
  return canvas ? canvas->SortingLayerName() : Engine::SortingLayers::IndexToName(0);
}

int UIView::GetSortingOrder() const {
  const auto* canvas = renderingCanvas_.Get();
  return canvas ? canvas->SortingOrder() : 0;
}

void UIView::AddSubView(UIView& child) { AddSubView(child, RectFrame()); }

void UIView::AddSubView(UIView& child, Velmo::UI::RectFrame& subParent) {
  // The parent is set before linking, so OnSubViewLinked already sees the child in its new place.
  child.RectFrame().SetParent(&subParent, false);
  LinkSubView(child);
}

void UIView::RemoveSubView(UIView& child) {
  // Removes each entry for this child, should it have been linked more than once. The child keeps
  // the rendering canvas it was given.
  std::erase_if(children_, [&](const Engine::Ref<UIView>& c) { return c.Get() == &child; });
}

void UIView::LinkSubView(UIView& child) {
  // Duplicates are not filtered: a child linked twice appears twice in Children() and is laid out
  // twice.
  children_.emplace_back(&child);
  child.SetRenderingCanvas(renderingCanvas_.Get());
  OnSubViewLinked(child);
}

void UIView::SetRenderingCanvas(Engine::UI::Canvas* canvas) {
  renderingCanvas_ = canvas;
  for (UIView* child : Children()) child->SetRenderingCanvas(canvas);
}

std::vector<UIView*> UIView::Children() const {
  std::vector<UIView*> alive;
  alive.reserve(children_.size());
  for (const auto& c : children_)
    if (UIView* view = c.Get()) alive.push_back(view);
  return alive;
}

// The object's active state is left as it is; it follows the view from the next enable or disable
// on.
void UIView::AddSubSceneObject(Engine::GameObject& object) { childrenSceneObjects_.emplace_back(&object); }

void UIView::RemoveSubSceneObject(Engine::GameObject& object) {
  std::erase_if(childrenSceneObjects_, [&](const Engine::Ref<Engine::GameObject>& o) { return o.Get() == &object; });
}

bool UIView::ContainsInHierarchy(const Velmo::UI::RectFrame& rectangle) const {
  return &rectangle == &GetTransform() || rectangle.IsChildOf(&GetTransform());
}

void UIView::AutoAddSubViews(UIView& parent, Engine::Transform& searched) {
  // Init may add or move children: walk a snapshot.
  const std::vector<Engine::Transform*> children = searched.Children();
  for (Engine::Transform* child : children) {
    if (UIView* view = child->GetGameObject().GetComponent<UIView>()) {
      // Init comes before the link so that the view's own children are known when LinkSubView
      // passes the canvas down. The search stops here, which keeps grandchildren from being linked
      // to this parent as well.
      view->Init();
      parent.LinkSubView(*view);
    } else {
      AutoAddSubViews(parent, *child);
    }
  }
}

void UIView::OnEnable() {
  for (const auto& o : childrenSceneObjects_)
    if (Engine::GameObject* object = o.Get()) object->SetActive(true);
}

void UIView::OnDisable() {
  for (const auto& o : childrenSceneObjects_)
    if (Engine::GameObject* object = o.Get()) object->SetActive(false);
}

void UIView::OnDestroy() {
  for (const auto& o : childrenSceneObjects_) Engine::Destroy(o);
  childrenSceneObjects_.clear();
}

}  // namespace Velmo::UI
