#pragma once
// Extensions: the layout vocabulary that views use in SetLayout. Sizes are set with the
// frame's current anchors (the pivot stays where it is); edges are measured from the parent's
// edges. The helpers that place a frame relative to another assume both lie in parents of the
// same size (siblings, usually). Notation in the comments: a, w, h, p, A are the frame's
// anchored position, width, height, pivot and maximum anchor; W, H its parent's width and
// height; _F marks the same of the reference frame (`rectference`).
//
// Helpers that read the parent throw MissingObjectError when the frame has none and
// InvalidCastError when the parent is not a rect frame; the four MoveTo...Margin helpers count
// a missing parent as size 0.
#include <functional>
#include <span>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_handlers.h"
#include "ui/layout/rect_frame.h"

namespace Engine {
class Component;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::UI {
class CanvasGroup;
class Label;
}  // namespace Engine::UI

namespace Velmo::UI {

class Extensions {
 public:
  // Queries and simple setters.
  static Engine::Vector2 Size(const RectFrame& rect);
  static float Width(const RectFrame& rect);
  static float Height(const RectFrame& rect);
  static void SetWidth(RectFrame& rect, float width);
  static void SetHeight(RectFrame& rect, float height);
  static void SetSize(RectFrame& rect, Engine::Vector2 size);
  static void SetSize(RectFrame& rect, float width, float height);
  // Minimum anchor x, maximum anchor x and pivot x all become the value; y is kept.
  static void SetXPivotAndAnchors(RectFrame& rect, float anchorsValue);
  // The transform as a rect frame; InvalidCastError when it is a plain transform.
  static RectFrame& GetRectFrame(const Engine::Component& component);
  static RectFrame& GetRectFrame(const Engine::GameObject& obj);
  // Null without a parent; InvalidCastError when the parent is not a rect frame.
  static RectFrame* ParentRectFrame(const RectFrame& rect);
  // The rect frame of the root canvas of the nearest canvas on the frame or above it
  // (inactive ones included); null without a canvas.
  static RectFrame* GetMainCanvasRectFrame(const RectFrame& rect);
  static float GetDistanceFromTopToObjectBottom(const RectFrame& rect);  // h - a.y
  static void ExpandHeightUnderChild(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  static void ExpandHeightOverChild(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  // Appends an entry of the event kind that runs the action to the component's event trigger
  // (added to its object when missing).
  static void AddActionOnEventTrigger(Engine::Component& component,
                                      std::function<void(Engine::UI::BaseEventData&)> action,
                                      Engine::UI::EventKind actionType);

  // Margins from the parent's edges; the size is kept.
  static void MoveToTopMargin(RectFrame& rect, float margin = 0);
  static void MoveToBottomMargin(RectFrame& rect, float margin = 0);
  static void MoveToLeftMargin(RectFrame& rect, float margin = 0);
  static void MoveToRightMargin(RectFrame& rect, float margin = 0);

  // One edge goes to the parent's margin; the opposite edge stays.
  static void ExpandToTopMargin(RectFrame& rect, float margin = 0);
  static void ExpandToBottomMargin(RectFrame& rect, float margin = 0);
  static void ExpandToLeftMargin(RectFrame& rect, float margin = 0);
  static void ExpandToRightMargin(RectFrame& rect, float margin = 0);

  // Beside the reference frame, `margin` away; size and the other coordinate are kept.
  static void MoveUnder(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  static void MoveAbove(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  static void MoveRight(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  static void MoveLeft(RectFrame& rect, const RectFrame& rectference, float margin = 0);

  // Growing up to the reference frame: the top edge to `margin` under it, the bottom edge to
  // `margin` above it, the right edge to `margin` left of it.
  static void ExpandUnder(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  static void ExpandAbove(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  static void ExpandLeft(RectFrame& rect, const RectFrame& rectference, float margin = 0);

  // Deprecated setters: each moves or resizes by the maximum anchor on its axis being exactly
  // 0 or 1, and does nothing otherwise.
  // "You should use MoveToTopMargin or ExpandToTopMargin instead"
  static void SetTopMargin(RectFrame& rect, float margin = 0);
  // "You should use MoveToBottomMargin or ExpandToBottomMargin instead"
  static void SetBottomMargin(RectFrame& rect, float margin = 0);
  // "You should use MoveToLeftMargin or ExpandToLeftMargin instead"
  static void SetLeftMargin(RectFrame& rect, float margin = 0);
  // "You should use MoveToRightMargin or ExpandToRightMargin instead"
  static void SetRightMargin(RectFrame& rect, float margin = 0);
  // "You should use MoveUnder or ExpandUnder instead"
  static void SetUnder(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  // "You should use MoveAbove or ExpandAbove instead"; logs for other anchors.
  static void SetAbove(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  // "You should use MoveLeft or ExpandLeft instead"
  static void SetAtLeftOf(RectFrame& rect, const RectFrame& rectference, float margin = 0);
  // "You should use MoveRight or ExpandRight instead"
  static void SetAtRightOf(RectFrame& rect, const RectFrame& rectference, float margin = 0);

  // Fills the parent (anchors 0..1, offsets 0); the margins have no effect.
  static void SetFullScreen(RectFrame& rect, float topMargin = 0, float bottomMargin = 0);

  // Tweens, targeted at and bound to the object they animate.
  static Engine::Sequence DoShowWithScale(Engine::UI::CanvasGroup& canvasGroup, float time);
  static Engine::Sequence DoHideWithScale(Engine::UI::CanvasGroup& canvasGroup, float time);
  static Engine::Sequence Bump(Engine::Transform& transform, float inDuration, float outDuration, float bumpFactor,
                               Engine::Ease ease, std::function<void()> callback = nullptr);

  // Lets every label choose its automatic size, then caps them all at the smallest and
  // returns it. Throws std::invalid_argument for no labels.
  static float ScaleTexts(std::span<Engine::UI::Label* const> texts);

  // Rotates (degrees) and scales the target about a point of the plane, then moves it.
  static void TRS(Engine::Transform& target, Engine::Vector3 pivot, Engine::Vector3 offset, float angle, float scale);
};

}  // namespace Velmo::UI
