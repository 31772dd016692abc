/*
 * Shapes a mask with a hole by moving the anchors of its images. The setters store the focus or
 * move the frame, then call UpdateVisual, which turns the edges of the hole into fractions of the
 * frame's size. World rectangles come in through MaskRect and are put on a frame by
 * PlaceOnMaskRect, both by way of the root canvas. Writing the public focus fields directly shows
 * nothing until UpdateVisual runs.
 */
#include "ui_components/tutorial/focus_highlight.h"

#include <algorithm>

#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "ui/layout/extensions.h"

namespace Velmo::Components::Tutorial {

using UI::Extensions;

UI::RectFrame& FocusHighlight::RectFrame() {
  if (!rectFrame_) rectFrame_ = &GetRectTransform();
  return *rectFrame_;
}

void FocusHighlight::SetFocusPosition(Engine::Vector2 position) {
  focusPosition = position;
  UpdateVisual();
}

void FocusHighlight::SetFocusSize(Engine::Vector2 size) {
  focusSize = size;
  UpdateVisual();
}

void FocusHighlight::SetFocusRect(const Engine::Rect& rect) {
  focusSize = rect.Size();
  focusPosition = rect.Center();
  UpdateVisual();
}

// The frame moves first because UpdateVisual measures the hole against the frame's current
// rectangle.
void FocusHighlight::SetMaskedRect(const Engine::Rect& rect) {
  PlaceOnMaskRect(RectFrame(), rect);
  UpdateVisual();
}

void FocusHighlight::SetMaskColor(Engine::Color color) {
  for (Engine::UI::Image* image : {imageTop.Get(), imageBottom.Get(), imageLeft.Get(), imageCenter.Get(), imageRight.Get()})
    if (image) image->SetColor(color);
}

Engine::Tween FocusHighlight::DOFade(float endValue, float duration) {
  Engine::Tweening::KillTarget(Engine::TweenTarget(this), TweenId_Fade);
  // The fade carries this object and the id, the pair the kill above looks for, so a new fade
  // replaces the running one.
  return Engine::DOFade(*canvasGroup, endValue, duration)
      .SetTarget(Engine::TweenTarget(this))
      .SetId(TweenId_Fade)
      .SetLink(GetGameObject());
}

void FocusHighlight::UpdateVisual() {
  const Engine::Rect r = RectFrame().GetRect();
  // A frame without area would mean dividing by zero below, so the anchors keep their last values.
  if (r.width <= 0 || r.height <= 0) return;
  const Engine::Vector2 p = focusPosition, s = focusSize;
  const float k = blurFactor;
  Engine::Vector2 e;
  if (imageCenter && imageCenter->GetType() == Engine::UI::Image::Type::Sliced && imageCenter->HasBorder()) {
    e = s / 2 + Engine::Vector2{k, k};
  } else {
    const float half = k * std::max(s.x, s.y) / 2;
    e = {half, half};
  }
  // For a frame from -500 to 500 on both axes, focus (0, 0), size 50 by 50 and factor 1.2 without
  // slicing, half is 30, so yB is 470 / 1000 = 0.47 and yT is 0.53; xL and xR come out the same.
  const float yB = (p.y - e.y - r.y) / r.height;
  const float yT = 1 - (r.y + r.height - (p.y + e.y)) / r.height;
  const float xL = (p.x - e.x - r.x) / r.width;
  const float xR = 1 - (r.x + r.width - (p.x + e.x)) / r.width;
  imageBottom->GetRectTransform().SetAnchorMax({1, yB});
  // Neighbours share each fraction, so the bands meet without gap or overlap.
  centerGroup->SetAnchorMin({0, yB});
  centerGroup->SetAnchorMax({1, yT});
  imageTop->GetRectTransform().SetAnchorMin({0, yT});
  imageLeft->GetRectTransform().SetAnchorMax({xL, 1});
  imageCenter->GetRectTransform().SetAnchorMin({xL, 0});
  imageCenter->GetRectTransform().SetAnchorMax({xR, 1});
  imageRight->GetRectTransform().SetAnchorMin({xR, 0});
}

Engine::Rect FocusHighlight::MaskRect(const UI::RectFrame& onCanvasOf, const Engine::Rect& world) {
  const UI::RectFrame* canvas = Extensions::GetMainCanvasRectFrame(onCanvasOf);
  if (!canvas) return world;
  const Engine::Vector3 a = canvas->InverseTransformPoint({world.x, world.y, 0});
  const Engine::Vector3 b = canvas->InverseTransformPoint({world.x + world.width, world.y + world.height, 0});
  // The transform may swap the corners' order, so the minimum and the absolute difference keep the
  // size from going negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void FocusHighlight::PlaceOnMaskRect(UI::RectFrame& frame, const Engine::Rect& rect) {
  const UI::RectFrame* canvas = Extensions::GetMainCanvasRectFrame(frame);
  Engine::Transform* parent = frame.Parent();
  if (!canvas || !parent) return;
  // The rectangle's corners in the parent's space; the frame's anchors stay.
  const auto toParent = [&](Engine::Vector2 point) {
    return parent->InverseTransformPoint(canvas->TransformPoint({point.x, point.y, 0})).XY();
  };
  const Engine::Vector2 min = toParent(rect.Min()), max = toParent(rect.Min() + rect.Size());
  Extensions::SetSize(frame, max - min);
  const auto* parentRect = dynamic_cast<const UI::RectFrame*>(parent);
  const Engine::Rect p = parentRect ? parentRect->GetRect() : Engine::Rect{};
  // The anchored position counts from the anchors' point at the pivot's fractions.
  const Engine::Vector2 a0 = frame.AnchorMin(), a1 = frame.AnchorMax(), pivot = frame.Pivot();
  // With anchors and pivot at 0.5 in a parent centred on its origin, the anchor point is (0, 0); a
  // rectangle from (100, 50) to (300, 150) then gives the anchored position (200, 100).
  const Engine::Vector2 anchor{p.x + p.width * (a0.x + (a1.x - a0.x) * pivot.x),
                               p.y + p.height * (a0.y + (a1.y - a0.y) * pivot.y)};
  const Engine::Vector2 pivotPoint = min + Engine::Vector2::Scale(max - min, pivot);
  frame.SetAnchoredPosition(pivotPoint - anchor);
}

}  // namespace Velmo::Components::Tutorial
