/*
 * Places and resizes rect frames relative to their parent or to another frame, and builds a few
 * show, hide and bump tweens. The layout functions turn edges into parent coordinates: an anchor A
 * in a parent of size H, a position a, a size h and a pivot p put the low edge at H*A + a - h*p
 * and the high edge at H*A + a + h*(1 - p). Move functions solve this for a and keep the size;
 * Expand functions solve it for the size, then shift a so that the opposite edge stays put. Sizes
 * must therefore be final before a frame is placed.
 */
#include "ui/layout/extensions.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "ui/layout/layout_errors.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Separates the two failures: no parent at all, and a parent whose transform is of another kind.
const RectFrame& RequireParent(const RectFrame& rect) {
  const Engine::Transform* parent = rect.Parent();
  if (!parent) throw MissingObjectError("The rect frame '" + rect.Name() + "' has no parent.");
  const auto* frame = dynamic_cast<const RectFrame*>(parent);
  if (!frame) throw InvalidCastError("The parent of '" + rect.Name() + "' is not a rect frame.");
  return *frame;
}

// The parent's size; a missing parent (or one that is no rect frame) counts as size 0.
Vector2 ParentSizeOrZero(const RectFrame& rect) {
  // The cast of a null parent gives null too, so both cases end in the zero size. The MoveTo
  // margin functions use this and never throw for a missing parent, unlike the functions that use
  // ParentSize.
  const auto* parent = dynamic_cast<const RectFrame*>(rect.Parent());
  return parent ? parent->Size() : Vector2{};
}

Vector2 ParentSize(const RectFrame& rect) { return RequireParent(rect).Size(); }

void SetAnchoredX(RectFrame& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }
void SetAnchoredY(RectFrame& rect, float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); }

}  // namespace

Vector2 Extensions::Size(const RectFrame& rect) { return rect.Size(); }
float Extensions::Width(const RectFrame& rect) { return rect.Size().x; }
float Extensions::Height(const RectFrame& rect) { return rect.Size().y; }

void Extensions::SetWidth(RectFrame& rect, float width) {
  rect.SetSizeWithCurrentAnchors(RectFrame::Axis::Horizontal, width);
}

void Extensions::SetHeight(RectFrame& rect, float height) {
  rect.SetSizeWithCurrentAnchors(RectFrame::Axis::Vertical, height);
}

void Extensions::SetSize(RectFrame& rect, Vector2 size) { SetSize(rect, size.x, size.y); }

void Extensions::SetSize(RectFrame& rect, float width, float height) {
  SetWidth(rect, width);
  SetHeight(rect, height);
}

// Only the x components change; y anchors and pivot are written back as read. The anchored
// position is not adjusted to the new anchor and pivot.
void Extensions::SetXPivotAndAnchors(RectFrame& rect, float anchorsValue) {
  rect.SetAnchorMin({anchorsValue, rect.AnchorMin().y});
  rect.SetAnchorMax({anchorsValue, rect.AnchorMax().y});
  rect.SetPivot({anchorsValue, rect.Pivot().y});
}

RectFrame& Extensions::GetRectFrame(const Engine::Component& component) { return GetRectFrame(component.GetGameObject()); }

RectFrame& Extensions::GetRectFrame(const Engine::GameObject& obj) {
  auto* frame = dynamic_cast<RectFrame*>(&obj.GetTransform());
  if (!frame) throw InvalidCastError("The transform of '" + obj.Name() + "' is not a rect frame.");
  return *frame;
}

RectFrame* Extensions::ParentRectFrame(const RectFrame& rect) {
  // No parent is a normal answer here, null; a parent that is no rect frame still throws through
  // RequireParent.
  if (!rect.Parent()) return nullptr;
  return const_cast<RectFrame*>(&RequireParent(rect));
}

RectFrame* Extensions::GetMainCanvasRectFrame(const RectFrame& rect) {
  Engine::UI::Canvas* canvas = Engine::UI::Canvas::FindNearest(rect.GetGameObject(), true);
  if (!canvas) return nullptr;
  // The nearest canvas may be nested, so the step to its root canvas is needed. The result is null
  // without a canvas, or when the root's transform is no rect frame.
  return dynamic_cast<RectFrame*>(&canvas->RootCanvas().GetTransform());
}

float Extensions::GetDistanceFromTopToObjectBottom(const RectFrame& rect) {
  // Holds for a frame anchored and pivoted at the top, where y runs negative downwards: height 100
  // at y -50 gives 150.
  return rect.Size().y - rect.AnchoredPosition().y;
}

void Extensions::ExpandHeightUnderChild(RectFrame& rect, const RectFrame& rectference, float margin) {
  // The child is taken as anchored and pivoted at the top of this frame. A child 100 high at y -50
  // with a margin of 10 gives a height of 160.
  SetHeight(rect, rectference.Size().y - rectference.AnchoredPosition().y + margin);
}

void Extensions::ExpandHeightOverChild(RectFrame& rect, const RectFrame& rectference, float margin) {
  // The mirror case, with the child anchored and pivoted at the bottom: its top edge lies at
  // position plus height, so 100 high at y 50 with a margin of 10 gives 160.
  SetHeight(rect, rectference.Size().y + rectference.AnchoredPosition().y + margin);
}

void Extensions::AddActionOnEventTrigger(Engine::Component& component,
                                         std::function<void(Engine::UI::BaseEventData&)> action,
                                         Engine::UI::EventKind actionType) {
  Engine::GameObject& object = component.GetGameObject();
  // An existing trigger is reused and the action added as one more entry, so calling twice with
  // the same action registers it twice.
  auto* trigger = object.GetComponent<Engine::UI::EventTrigger>();
  if (!trigger) trigger = &object.AddComponent<Engine::UI::EventTrigger>();
  trigger->AddEntry(actionType, std::move(action));
}

// Margins from the parent.

void Extensions::MoveToTopMargin(RectFrame& rect, float m) {
  const float H = ParentSizeOrZero(rect).y, h = rect.Size().y;
  // Solves high edge = H - m. With H 1000, h 200, anchor 1, pivot 0.5 and m 20 the position is 0 -
  // 20 - 100 = -120, which puts the top edge at 1000 - 120 + 100 = 980. AnchorMax stands for the
  // anchor in all these sums, so they describe frames whose two anchors coincide on the axis.
  SetAnchoredY(rect, H * (1 - rect.AnchorMax().y) - m - h * (1 - rect.Pivot().y));
}

void Extensions::MoveToBottomMargin(RectFrame& rect, float m) {
  const float H = ParentSizeOrZero(rect).y, h = rect.Size().y;
  // Solves low edge = m: with h 200, pivot 0.5, anchor 0 and m 20 the position is 120.
  SetAnchoredY(rect, h * rect.Pivot().y + m - H * rect.AnchorMax().y);
}

void Extensions::MoveToLeftMargin(RectFrame& rect, float m) {
  const float W = ParentSizeOrZero(rect).x, w = rect.Size().x;
  SetAnchoredX(rect, w * rect.Pivot().x + m - W * rect.AnchorMax().x);
}

void Extensions::MoveToRightMargin(RectFrame& rect, float m) {
  const float W = ParentSizeOrZero(rect).x, w = rect.Size().x;
  SetAnchoredX(rect, W * (1 - rect.AnchorMax().x) - m - w * (1 - rect.Pivot().x));
}

// Growing to a parent's margin.

void Extensions::ExpandToTopMargin(RectFrame& rect, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y, a = rect.AnchoredPosition().y, p = rect.Pivot().y;
  // The new height runs from the present bottom edge to H - m. With H 1000, anchor 0, pivot 0.5, h
  // 200, a 100 and m 20 the bottom edge is at 0 and h2 is 980.
  const float h2 = H - a - m + h * p - H * rect.AnchorMax().y;
  SetHeight(rect, h2);
  // Growth spreads around the pivot, so the position moves by the pivot's share of it: 100 + 780 *
  // 0.5 = 490 keeps the bottom edge at 0. The old h and a are needed here, hence the copies taken
  // before resizing.
  SetAnchoredY(rect, a + (h2 - h) * p);
}

void Extensions::ExpandToBottomMargin(RectFrame& rect, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y, a = rect.AnchoredPosition().y, p = rect.Pivot().y;
  // Here the top edge is the fixed one: the height is its distance from the parent's bottom, less
  // m. The position then moves down by the share of the growth above the pivot.
  const float h2 = H + a - m + h * (1 - p) - H * (1 - rect.AnchorMax().y);
  SetHeight(rect, h2);
  SetAnchoredY(rect, a - (h2 - h) * (1 - p));
}

void Extensions::ExpandToLeftMargin(RectFrame& rect, float m) {
  const float W = ParentSize(rect).x, w = rect.Size().x, a = rect.AnchoredPosition().x, p = rect.Pivot().x;
  // Keeps the right edge and moves the left one to m.
  const float w2 = W + a - m + w * (1 - p) - W * (1 - rect.AnchorMax().x);
  SetWidth(rect, w2);
  SetAnchoredX(rect, a - (w2 - w) * (1 - p));
}

void Extensions::ExpandToRightMargin(RectFrame& rect, float m) {
  const float W = ParentSize(rect).x, w = rect.Size().x, a = rect.AnchoredPosition().x, p = rect.Pivot().x;
  // Keeps the left edge and moves the right one to W - m.
  const float w2 = W - a - m + w * p - W * rect.AnchorMax().x;
  SetWidth(rect, w2);
  SetAnchoredX(rect, a + (w2 - w) * p);
}

// Placing next to a reference frame.

void Extensions::MoveUnder(RectFrame& rect, const RectFrame& F, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y;
  const float aF = F.AnchoredPosition().y, hF = F.Size().y, pF = F.Pivot().y;
  // Puts this frame's top edge m below F's bottom edge. F's anchor is scaled by this frame's
  // parent height, so both parents are taken to be equally high.
  SetAnchoredY(rect, H * (1 - rect.AnchorMax().y) - (hF * pF - aF) - H * (1 - F.AnchorMax().y) - m -
                         h * (1 - rect.Pivot().y));
}

void Extensions::MoveAbove(RectFrame& rect, const RectFrame& F, float m) {
  const float H = ParentSize(rect).y, HF = ParentSize(F).y, h = rect.Size().y;
  const float aF = F.AnchoredPosition().y, hF = F.Size().y, pF = F.Pivot().y;
  // Puts the bottom edge m above F's top edge. F's edge is worked out in F's own parent, and the
  // result is used as is in this frame's parent, so the two parents must share their bottom line
  // when they differ.
  SetAnchoredY(rect, hF * (1 - pF) + HF * F.AnchorMax().y + aF + h * rect.Pivot().y + m - H * rect.AnchorMax().y);
}

void Extensions::MoveRight(RectFrame& rect, const RectFrame& F, float m) {
  const float W = ParentSize(rect).x, WF = ParentSize(F).x, w = rect.Size().x;
  const float aF = F.AnchoredPosition().x, wF = F.Size().x, pF = F.Pivot().x;
  // This frame's left edge lands m beyond F's right edge; differing parents must share their left
  // border.
  SetAnchoredX(rect, aF + m + wF * (1 - pF) + WF * F.AnchorMax().x + w * rect.Pivot().x - W * rect.AnchorMax().x);
}

void Extensions::MoveLeft(RectFrame& rect, const RectFrame& F, float m) {
  const float W = ParentSize(rect).x, WF = ParentSize(F).x, w = rect.Size().x;
  const float aF = F.AnchoredPosition().x, wF = F.Size().x, pF = F.Pivot().x;
  // Both frames are measured from the right border of their parents, so with differing parents it
  // is the right borders that must coincide. This frame's right edge ends m before F's left edge.
  SetAnchoredX(rect, W * (1 - rect.AnchorMax().x) + aF - m - WF * (1 - F.AnchorMax().x) - wF * pF -
                         w * (1 - rect.Pivot().x));
}

// Growing up to a reference frame.

void Extensions::ExpandUnder(RectFrame& rect, const RectFrame& F, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y, a = rect.AnchoredPosition().y, p = rect.Pivot().y;
  const float aF = F.AnchoredPosition().y, hF = F.Size().y, pF = F.Pivot().y;
  // The bottom edge stays and the top edge rises or falls to m below F. With H 1000, F 200 high
  // hanging from the top (anchor and pivot 1, position 0), and this frame at anchor 0, pivot 0, a
  // 100, m 10: h2 = 1000 - 100 - 200 - 10 = 690, so the top edge is at 790, 10 below F's bottom
  // edge at 800.
  const float h2 = H * F.AnchorMax().y - a + aF - hF * pF - m + h * p - H * rect.AnchorMax().y;
  SetHeight(rect, h2);
  SetAnchoredY(rect, a + (h2 - h) * p);
}

void Extensions::ExpandAbove(RectFrame& rect, const RectFrame& F, float m) {
  const float H = ParentSize(rect).y, HF = ParentSize(F).y, h = rect.Size().y, a = rect.AnchoredPosition().y,
              p = rect.Pivot().y;
  const float aF = F.AnchoredPosition().y, hF = F.Size().y, pF = F.Pivot().y;
  // The present top edge minus F's top edge and the margin; the top edge stays while the bottom
  // edge moves.
  const float h2 = h * (1 - p) + H * rect.AnchorMax().y + a - (aF + HF * F.AnchorMax().y + hF * (1 - pF) + m);
  SetHeight(rect, h2);
  SetAnchoredY(rect, a - (h2 - h) * (1 - p));
}

void Extensions::ExpandLeft(RectFrame& rect, const RectFrame& F, float m) {
  const float W = ParentSize(rect).x, WF = ParentSize(F).x, w = rect.Size().x, a = rect.AnchoredPosition().x,
              p = rect.Pivot().x;
  const float aF = F.AnchoredPosition().x, wF = F.Size().x, pF = F.Pivot().x;
  // F lies to the right: this frame's left edge stays and its right edge moves to m before F's
  // left edge. Both distances are counted from the right border.
  const float w2 = w * p + W * (1 - rect.AnchorMax().x) - a - (WF * (1 - F.AnchorMax().x) + wF * pF - aF) - m;
  SetWidth(rect, w2);
  SetAnchoredX(rect, a + (w2 - w) * p);
}

// Deprecated setters.

void Extensions::SetTopMargin(RectFrame& rect, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y, a = rect.AnchoredPosition().y, p = rect.Pivot().y;
  const float anchor = rect.AnchorMax().y;
  // The anchor decides the effect: a frame anchored at the bottom is stretched up to the margin
  // with its bottom edge kept, one anchored at the top is only moved. Any other anchor leaves the
  // frame as it is, without a message; the comparison is exact. The other three margin setters
  // follow the same pattern.
  if (anchor == 0) {
    const float h2 = H - a - m + h * p;
    SetHeight(rect, h2);
    SetAnchoredY(rect, a + (h2 - h) * p);
  } else if (anchor == 1) {
    SetAnchoredY(rect, -m - h * (1 - p));
  }
}

void Extensions::SetBottomMargin(RectFrame& rect, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y, a = rect.AnchoredPosition().y, p = rect.Pivot().y;
  const float anchor = rect.AnchorMax().y;
  if (anchor == 0) {
    SetAnchoredY(rect, h * p + m);
  } else if (anchor == 1) {
    // Anchored at the top, the frame keeps its top edge and is stretched down to the margin.
    const float h2 = H + a - m + h * (1 - p);
    SetHeight(rect, h2);
    SetAnchoredY(rect, a - (h2 - h) * (1 - p));
  }
}

void Extensions::SetLeftMargin(RectFrame& rect, float m) {
  const float W = ParentSize(rect).x, w = rect.Size().x, a = rect.AnchoredPosition().x, p = rect.Pivot().x;
  const float anchor = rect.AnchorMax().x;
  if (anchor == 0) {
    SetAnchoredX(rect, w * p + m);
  } else if (anchor == 1) {
    // Anchored at the right, the right edge is kept and the left one is stretched to the margin.
    const float w2 = W + a - m + w * (1 - p);
    SetWidth(rect, w2);
    SetAnchoredX(rect, a - (w2 - w) * (1 - p));
  }
}

void Extensions::SetRightMargin(RectFrame& rect, float m) {
  const float W = ParentSize(rect).x, w = rect.Size().x, a = rect.AnchoredPosition().x, p = rect.Pivot().x;
  const float anchor = rect.AnchorMax().x;
  if (anchor == 0) {
    // Anchored at the left, the left edge is kept and the right one is stretched to the margin.
    const float w2 = W - a - m + w * p;
    SetWidth(rect, w2);
    SetAnchoredX(rect, a + (w2 - w) * p);
  } else if (anchor == 1) {
    SetAnchoredX(rect, -m - w * (1 - p));
  }
}

void Extensions::SetUnder(RectFrame& rect, const RectFrame& F, float m) {
  const float H = ParentSize(rect).y, h = rect.Size().y, a = rect.AnchoredPosition().y, p = rect.Pivot().y;
  const float aF = F.AnchoredPosition().y, hF = F.Size().y, pF = F.Pivot().y;
  // Tested first, so a frame stretched from 0 to 1 is moved, not resized. The second case changes
  // the height alone; its sum fits a bottom-pivoted frame below an F anchored and pivoted at the
  // top.
  if (rect.AnchorMax().y == 1)
    SetAnchoredY(rect, aF - hF * pF - H * (1 - F.AnchorMax().y) - m - h * (1 - p));
  else if (rect.AnchorMin().y == 0)
    SetHeight(rect, H - a + aF - hF - m);
}

void Extensions::SetAbove(RectFrame& rect, const RectFrame& F, float m) {
  const float H = ParentSize(rect).y, HF = ParentSize(F).y, h = rect.Size().y, a = rect.AnchoredPosition().y;
  const float aF = F.AnchoredPosition().y, hF = F.Size().y, pF = F.Pivot().y;
  // Anchor 0 moves the frame to m above F. Anchor 1 only sets the height, which matches a frame
  // pivoted at its top, whose top edge is then H + a.
  const float anchor = rect.AnchorMax().y;
  if (anchor == 0)
    SetAnchoredY(rect, hF * (1 - pF) + HF * F.AnchorMax().y + aF + h * rect.Pivot().y + m);
  else if (anchor == 1)
    SetHeight(rect, H * anchor + a - (aF + HF * F.AnchorMax().y + hF * (1 - pF) + m));
  else
    Engine::Debug::LogError("Y pivot should be e equal to 0 or 1", &rect);
}

void Extensions::SetAtLeftOf(RectFrame& rect, const RectFrame& F, float m) {
  const float W = ParentSize(rect).x, WF = ParentSize(F).x, w = rect.Size().x, a = rect.AnchoredPosition().x;
  const float aF = F.AnchoredPosition().x, wF = F.Size().x, pF = F.Pivot().x;
  const float anchor = rect.AnchorMax().x;
  if (anchor == 0)
    SetWidth(rect, W - a - (W * (1 - pF) + wF * pF - aF) - m);
  else if (anchor == 1)
    SetAnchoredX(rect, aF - m - WF * (1 - F.AnchorMax().x) - wF * pF - w * (1 - rect.Pivot().x));
}

// With anchor 0 the frame is moved: F at 50, 100 wide, with anchor and pivot 0, and a frame 40
// wide with pivot 0.5 and m 10 give 50 + 10 + 100 + 20 = 180, a left edge at 160.
void Extensions::SetAtRightOf(RectFrame& rect, const RectFrame& F, float m) {
  const float WF = ParentSize(F).x, w = rect.Size().x, a = rect.AnchoredPosition().x, p = rect.Pivot().x;
  ParentSize(rect);  // the frame needs a parent too
  const float aF = F.AnchoredPosition().x, wF = F.Size().x, pF = F.Pivot().x;
  const float anchor = rect.AnchorMax().x;
  if (anchor == 0)
    SetAnchoredX(rect, aF + m + wF * (1 - pF) + WF * F.AnchorMax().x + w * p);
  else if (anchor == 1)
    SetWidth(rect, WF * pF + a - aF - wF * (1 - p) - m);
}

void Extensions::SetFullScreen(RectFrame& rect, float /*topMargin*/, float /*bottomMargin*/) {
  // The anchors go to the parent's corners, then zero offsets leave no gap between them and the
  // frame's edges.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
}

// Tweens.

Engine::Sequence Extensions::DoShowWithScale(Engine::UI::CanvasGroup& canvasGroup, float time) {
  // The tween's functions hold this reference instead of the raw group, and each tests it, because
  // the group may be destroyed while the sequence exists.
  Engine::Ref<Engine::UI::CanvasGroup> group(&canvasGroup);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(canvasGroup).SetLink(canvasGroup);
  // Runs when the sequence plays, not when it is built, and comes before the tweens so that the
  // scale grows from 0.1. A group already partly visible keeps its scale and continues from its
  // present alpha.
  sequence.AppendCallback([group] {
    Engine::UI::CanvasGroup* g = group.Get();
    if (!g) return;
    if (g->Alpha() == 0)
      g->GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
    else
      Engine::Debug::LogWarning("'DoShowWithScale' has been started on a canvas group already visible", g);
  });
  sequence.Append(Engine::Tweening::To<float>(
      [group] { return group ? group->Alpha() : 1.0f; },
      [group](float v) {
        if (group) group->SetAlpha(v);
      },
      1.0f, time));
  sequence.Join(Engine::DOScale(canvasGroup.GetTransform(), 1.0f, time));
  return sequence;
}

Engine::Sequence Extensions::DoHideWithScale(Engine::UI::CanvasGroup& canvasGroup, float time) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  // Unlike the show tween, this tests alpha at the call. The caller still gets a sequence, an
  // empty one, so it can chain on the result.
  if (canvasGroup.Alpha() == 0) {
    Engine::Debug::LogWarning("'DoHideWithScale' has been called on a canvas group already invisible", &canvasGroup);
    return sequence;
  }
  Engine::Ref<Engine::UI::CanvasGroup> group(&canvasGroup);
  sequence.SetTarget(canvasGroup).SetLink(canvasGroup);
  sequence.Append(Engine::Tweening::To<float>(
      [group] { return group ? group->Alpha() : 0.0f; },
      [group](float v) {
        if (group) group->SetAlpha(v);
      },
      0.0f, time));
  sequence.Join(Engine::DOScale(canvasGroup.GetTransform(), 0.1f, time));
  // Once invisible, the group gets its full scale back, so making it visible later by alpha alone
  // does not show it at a tenth of its size.
  sequence.OnComplete([group] {
    if (group) group->GetTransform().SetLocalScale({1, 1, 1});
  });
  return sequence;
}

Engine::Sequence Extensions::Bump(Engine::Transform& transform, float inDuration, float outDuration, float bumpFactor,
                                  Engine::Ease ease, std::function<void()> callback) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("Bump").SetTarget(transform).SetLink(transform);
  sequence.Append(Engine::DOScale(transform, bumpFactor, inDuration).SetEase(ease));
  // Placed between the two tweens, so it runs at the peak of the bump: with durations 0.1 and 0.2,
  // after 0.1. The transform ends at scale 1 whatever scale it had before.
  if (callback) sequence.AppendCallback(std::move(callback));
  sequence.Append(Engine::DOScale(transform, 1.0f, outDuration).SetEase(ease));
  return sequence;
}

float Extensions::ScaleTexts(std::span<Engine::UI::Label* const> texts) {
  if (texts.empty()) throw std::invalid_argument("Sequence contains no elements");
  float smallest = 0;
  bool first = true;
  for (Engine::UI::Label* text : texts) {
    // The font size is read after a forced update, so that it reflects the label's present text
    // and frame. Entries must not be null.
    text->ForceMeshUpdate();
    const float size = text->FontSize();
    if (first || size < smallest) smallest = size;
    first = false;
  }
  // A second pass, because the minimum is known only after all labels are measured: sizes 30, 24
  // and 28 give every label a maximum of 24. It caps the size and does not fix it.
  for (Engine::UI::Label* text : texts) text->SetFontSizeMax(smallest);
  return smallest;
}

void Extensions::TRS(Engine::Transform& target, Vector3 pivot, Vector3 offset, float angle, float scale) {
  const Vector3 position = target.Position();
  // The pivot's own z is ignored; taking the target's keeps the rotation and scaling within its
  // plane.
  const Vector3 p{pivot.x, pivot.y, position.z};
  const Vector3 v = Engine::Quaternion::FromEulerZ(angle) * (position - p);
  const Vector3 local = target.LocalScale();
  // The factor multiplies the present x and y scale, so repeated calls accumulate, while z is set
  // to 1.
  target.SetLocalScale({local.x * scale, local.y * scale, 1});
  target.SetLocalRotation(target.LocalRotation() * Engine::Quaternion::FromEulerZ(angle));
  // The distance from the pivot is scaled, the offset is not: with angle 0, x 3, pivot 1, scale 2
  // and offset 5, x becomes 1 + 2 * 2 + 5 = 10.
  target.SetPosition(p + v * scale + offset);
}

}  // namespace Velmo::UI
