#pragma once
// DayCircleConnectorView: the coloured line between two days of a week bar, full when both
// days are checked, filled from one end while a check animation joins them.
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class DayCircleView;

class DayCircleConnectorView : public UI::UIView {
 public:
  enum class AnimationDirection { LeftToRight = 0, RightToLeft = 1 };
  static constexpr float LineSizeRatio = 0.1f;
  static constexpr const char* AnimateConnexionSequenceId = "DayCircleConnectorAnimateConnexion";

  void SetLayout() override;
  void SetLinkedDayCircles(DayCircleView& left, DayCircleView& right);
  // Spans the gap between the two circles' edges, centred between them.
  void PlaceBetweenLinkedCircles();
  void UpdateVisibility();
  Engine::Sequence AnimateConnexion(AnimationDirection direction);

  DayCircleView* LeftCircle() const { return leftCircle.Get(); }
  DayCircleView* RightCircle() const { return rightCircle.Get(); }

  Engine::Ref<Engine::UI::Image> coloredLine;  // filled horizontally

 private:
  Engine::Ref<DayCircleView> leftCircle;
  Engine::Ref<DayCircleView> rightCircle;
};

void BuildDayCircleConnectorView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
