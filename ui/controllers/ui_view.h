#pragma once
// UIView: a visual element of a screen, on a rect frame with a canvas group. A view links the
// views found under it (its children, in link order), hands them the canvas that draws it,
// and cascades SetLayout down to them. Views are made from templates (UIFactory) and get
// their Init before use; layout is recomputed only by explicit SetLayout calls.
//
// Dependent scene objects (AddSubSceneObject) follow the view: activated when it is enabled,
// deactivated when it is disabled, destroyed with it.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_behaviour.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class UIView : public Engine::UI::UIBehaviour {
 public:
  // Discovers and initialises the subviews below this view's transform, then marks the view
  // initialised.
  virtual void Init();
  // SetLayout on every linked child, in link order.
  virtual void SetLayout();

  bool Initialized() const { return initialized_; }

  // Cached on first use.
  Velmo::UI::RectFrame& RectFrame();
  Engine::UI::CanvasGroup& CanvasGroup();

  // The canvas that draws this view (given by the owning controller); null before that.
  Engine::UI::Canvas* RenderingCanvas() const { return renderingCanvas_.Get(); }
  // Layer name and order of the rendering canvas ("Default" and 0 without one).
  std::string GetSortingLayer() const;
  int GetSortingOrder() const;

  // Puts the child's transform under this view's rect frame (or under `subParent`, a rect of
  // this view), keeping its local placement, and links it.
  void AddSubView(UIView& child);
  void AddSubView(UIView& child, Velmo::UI::RectFrame& subParent);
  // Forgets the child (no re-parenting, no destruction).
  void RemoveSubView(UIView& child);
  // Appends the child to the children and gives it this view's rendering canvas.
  void LinkSubView(UIView& child);
  // This view's rendering canvas, then every child's, recursively.
  void SetRenderingCanvas(Engine::UI::Canvas* canvas);
  // The linked children that still exist, in link order.
  std::vector<UIView*> Children() const;

  void AddSubSceneObject(Engine::GameObject& object);
  void RemoveSubSceneObject(Engine::GameObject& object);

  // Whether the rect frame is this view's transform or lies under it.
  bool ContainsInHierarchy(const Velmo::UI::RectFrame& rectangle) const;

  // For each child transform of `searched`, in order: a view is initialised and linked to
  // `parent`; any other object is searched in turn. Views below a view are left to its Init.
  static void AutoAddSubViews(UIView& parent, Engine::Transform& searched);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  // Called after a child was linked (a collection view links the scrolling of nested ones).
  virtual void OnSubViewLinked(UIView& /*child*/) {}

 private:
  Engine::Ref<Velmo::UI::RectFrame> cachedRectFrame_;
  Engine::Ref<Engine::UI::CanvasGroup> cachedCanvasGroup_;
  Engine::Ref<Engine::UI::Canvas> renderingCanvas_;
  std::vector<Engine::Ref<UIView>> children_;
  std::vector<Engine::Ref<Engine::GameObject>> childrenSceneObjects_;
  bool initialized_ = false;
};

}  // namespace Velmo::UI
