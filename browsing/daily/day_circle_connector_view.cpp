/*
 * Sizes, places and fills the line that joins two neighbouring day circles. The circles must be
 * linked first, since the height, the position and the fill are all derived from them.
 * UpdateVisibility sets the fill at once from the checked states, while AnimateConnexion returns a
 * sequence that the caller plays or joins to its own.
 */
#include "browsing/daily/day_circle_connector_view.h"

#include "browsing/daily/day_circle_view.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("DayCircleConnectorView", BuildDayCircleConnectorView);

}  // namespace

void DayCircleConnectorView::SetLinkedDayCircles(DayCircleView& left, DayCircleView& right) {
  leftCircle = &left;
  rightCircle = &right;
}

void DayCircleConnectorView::SetLayout() {
  if (leftCircle) UI::Extensions::SetHeight(RectFrame(), LineSizeRatio * leftCircle->RectFrame().Size().y);
}

void DayCircleConnectorView::PlaceBetweenLinkedCircles() {
  if (!leftCircle || !rightCircle) return;
  const Engine::Vector2 left = leftCircle->RectFrame().AnchoredPosition();
  const float xL = left.x;
  const float xR = rightCircle->RectFrame().AnchoredPosition().x;
  const float lineHeight = Engine::UI::RequireRectTransform(coloredLine->GetGameObject()).Size().y;
  UI::Extensions::SetWidth(RectFrame(), xR - xL - leftCircle->RectFrame().Size().x + lineHeight);
  RectFrame().SetAnchoredPosition({(xR - xL) / 2 + xL, left.y});
}

void DayCircleConnectorView::UpdateVisibility() {
  // A fill animation still running would overwrite the amount set below.
  Engine::Tweening::KillTarget(this, AnimateConnexionSequenceId);
  const bool joined = leftCircle && rightCircle && leftCircle->IsChecked() && rightCircle->IsChecked();
  coloredLine->SetFillAmount(joined ? 1.0f : 0.0f);
}

Engine::Sequence DayCircleConnectorView::AnimateConnexion(AnimationDirection direction) {
  coloredLine->SetFillOrigin(static_cast<int>(direction == AnimationDirection::LeftToRight
                                                  ? Engine::UI::Image::OriginHorizontal::Left
                                                  : Engine::UI::Image::OriginHorizontal::Right));
  // The tween holds this reference and tests it at each use, as the line may be destroyed before
  // the tween ends.
  Engine::Ref<Engine::UI::Image> line = coloredLine;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(AnimateConnexionSequenceId).SetTarget(this).SetLink(GetGameObject());
  sequence.Append(Engine::Tweening::To<float>([line] { return line ? line->FillAmount() : 1.0f; },
                                              [line](float amount) {
                                                if (line) line->SetFillAmount(amount);
                                              },
                                              1.0f, 0.4f)
                      .SetEase(Engine::Ease::InSine));
  return sequence;
}

}  // namespace Velmo::Sparvo
