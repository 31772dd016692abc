#pragma once
// VelmoScrollRect: moves a content rect frame inside a viewport by drags, scroll-wheel steps,
// inertia after release and elastic springs at the ends, keeps optional scrollbars in step and
// raises onValueChanged with the normalized position whenever the position or the bounds
// change. Only the first touch moves it; a drag may be required to start along its single
// enabled axis (scrollBehavior); scrollFactor scales the drag; the release velocity follows
// the measured velocity during a drag at the rate InertiaVelocityMultuplier.
//
// The content moves in the late update, by the unscaled frame time. Bounds are boxes in the
// view rect's local space; a content smaller than the view counts as view-sized, grown away
// from its pivot.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/driven_rect_tracker.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_behaviour.h"
#include "ui/collection/bounds.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class VelmoScrollRect : public Engine::UI::UIBehaviour,
                        public Engine::UI::IInitializePotentialDragHandler,
                        public Engine::UI::IBeginDragHandler,
                        public Engine::UI::IEndDragHandler,
                        public Engine::UI::IDragHandler,
                        public Engine::UI::IScrollHandler,
                        public Engine::UI::ICanvasElement,
                        public Engine::UI::ILayoutElement,
                        public Engine::UI::ILayoutGroup {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollBehavior { MultiDirectional = 0, SingleDirectional = 1 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
  using ScrollRectEvent = Engine::Event<Engine::Vector2>;

  VelmoScrollRect() = default;

  // Settings.
  Velmo::UI::RectFrame* content() const { return m_Content.Get(); }
  void SetContent(Velmo::UI::RectFrame* value) { m_Content = value; }
  bool horizontal() const { return m_Horizontal; }
  void SetHorizontal(bool value) { m_Horizontal = value; }
  bool vertical() const { return m_Vertical; }
  void SetVertical(bool value) { m_Vertical = value; }
  ScrollBehavior scrollBehavior() const { return m_ScrollBehavior; }
  void SetScrollBehavior(ScrollBehavior value) { m_ScrollBehavior = value; }
  MovementType movementType() const { return m_MovementType; }
  void SetMovementType(MovementType value) { m_MovementType = value; }
  float elasticity() const { return m_Elasticity; }
  void SetElasticity(float value) { m_Elasticity = value; }
  bool inertia() const { return m_Inertia; }
  void SetInertia(bool value) { m_Inertia = value; }
  float decelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float value) { m_DecelerationRate = value; }
  float scrollSensitivity() const { return m_ScrollSensitivity; }
  void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
  Velmo::UI::RectFrame* viewport() const { return m_Viewport.Get(); }
  void SetViewport(Velmo::UI::RectFrame* value);
  float scrollFactor() const { return m_ScrollFactor; }
  void SetScrollFactor(float value) { m_ScrollFactor = value; }
  float InertiaVelocityMultuplier() const { return m_InertiaVelocityMultuplier; }
  void SetInertiaVelocityMultuplier(float value) { m_InertiaVelocityMultuplier = value; }

  // Scrollbars (null removes one).
  Engine::UI::Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
  void SetHorizontalScrollbar(Engine::UI::Scrollbar* scrollbar);
  Engine::UI::Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.Get(); }
  void SetVerticalScrollbar(Engine::UI::Scrollbar* scrollbar);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility value);
  ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility value);
  float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
  void SetHorizontalScrollbarSpacing(float value);
  float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
  void SetVerticalScrollbarSpacing(float value);

  ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }

  // State.
  Engine::Vector2 velocity() const { return m_Velocity; }
  void SetVelocity(Engine::Vector2 value) { m_Velocity = value; }
  Engine::Vector2 Velocity() const { return m_Velocity; }
  Engine::Vector2 Velocity1() const { return m_Velocity; }
  bool IsDragging() const { return m_Dragging; }

  // 0 is the left or bottom end, 1 the right or top end.
  Engine::Vector2 normalizedPosition();
  void SetNormalizedPosition(Engine::Vector2 value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  // Axis 0 is x, 1 is y.
  void SetNormalizedPosition(float value, int axis);

  bool hScrollingNeeded() const;
  bool vScrollingNeeded() const;

  Velmo::UI::RectFrame& RectFrame();
  Velmo::UI::RectFrame& rectFrame();

  virtual void StopMovement() { m_Velocity = {}; }
  virtual void SetContentAnchoredPosition(Engine::Vector2 position);

  // The correction that would bring the content, moved by delta, back inside the view.
  Engine::Vector2 CalculateOffset(Engine::Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);
  void UpdateBounds();
  Bounds GetBounds();
  bool CanBeginDrag(Engine::Vector2 inputDelta) const;
  const Bounds& ContentBounds() const { return m_ContentBounds; }
  const Bounds& ViewBounds() const { return m_ViewBounds; }

  // Pointer handlers.
  void OnScroll(Engine::UI::PointerEventData& data) override;
  void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
  void OnEndDrag(Engine::UI::PointerEventData& eventData) override;
  void OnDrag(Engine::UI::PointerEventData& eventData) override;

  // Canvas element.
  void Rebuild(Engine::UI::CanvasUpdate executing) override;
  Engine::Transform& ElementTransform() override { return GetTransform(); }

  // Layout element: no opinion but the flexible width.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return -1; }
  float PreferredWidth() const override { return -1; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return -1; }
  float PreferredHeight() const override { return -1; }
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return -1; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  bool IsActive() const override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }

  float flexibleWidth = -1;

 protected:
  // Whether the pointer may act on the scroll rect: the first touch, and for drags the
  // primary button.
  static bool IsValidPointer(const Engine::UI::PointerEventData& eventData, bool needsPrimaryButton);
  Velmo::UI::RectFrame& viewRect();
  void UpdateScrollbars(Engine::Vector2 offset);

 private:
  void EnsureLayoutHasRebuilt();
  void UpdateCachedData();
  void UpdatePrevData();
  void UpdateScrollbarVisibility();
  void UpdateScrollbarLayout();
  void SetDirty();
  void SetDirtyCaching();
  void MoveScrollbarListener(Engine::Ref<Engine::UI::Scrollbar>& slot, Engine::Event<float>::Token& token,
                             Engine::UI::Scrollbar* scrollbar, int axis);
  void AddScrollbarListeners();
  void RemoveScrollbarListeners();
  Bounds InternalGetBounds();

  Engine::Ref<Velmo::UI::RectFrame> cachedRectFrame;
  Engine::Ref<Velmo::UI::RectFrame> m_Content;
  bool m_Horizontal = true;
  bool m_Vertical = true;
  ScrollBehavior m_ScrollBehavior = ScrollBehavior::MultiDirectional;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1.0f;
  Engine::Ref<Velmo::UI::RectFrame> m_Viewport;
  float m_ScrollFactor = 1.0f;
  float m_InertiaVelocityMultuplier = 40.0f;
  Engine::Ref<Engine::UI::Scrollbar> m_HorizontalScrollbar;
  Engine::Ref<Engine::UI::Scrollbar> m_VerticalScrollbar;
  ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float m_HorizontalScrollbarSpacing = 0;
  float m_VerticalScrollbarSpacing = 0;
  ScrollRectEvent m_OnValueChanged;

  Engine::Vector2 m_PointerStartLocalCursor;
  Engine::Vector2 m_ContentStartPosition;
  Engine::Ref<Velmo::UI::RectFrame> m_ViewRect;
  Bounds m_ContentBounds;
  Bounds m_ViewBounds;
  Engine::Vector2 m_Velocity;
  bool m_Dragging = false;
  Engine::Vector2 m_PrevPosition;
  Bounds m_PrevContentBounds;
  Bounds m_PrevViewBounds;
  bool m_HasRebuiltLayout = false;
  bool m_HSliderExpand = false;
  bool m_VSliderExpand = false;
  float m_HSliderHeight = 0;
  float m_VSliderWidth = 0;
  Engine::Ref<Velmo::UI::RectFrame> m_Rect;
  Engine::Ref<Velmo::UI::RectFrame> m_HorizontalScrollbarRect;
  Engine::Ref<Velmo::UI::RectFrame> m_VerticalScrollbarRect;
  Engine::UI::DrivenRectTransformTracker m_Tracker;
  Engine::Event<float>::Token m_HorizontalListener = 0;
  Engine::Event<float>::Token m_VerticalListener = 0;
  Engine::Vector3 m_Corners[4];
};

}  // namespace Velmo::UI
