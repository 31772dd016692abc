#pragma once
// FocusHighlight: the visual of a mask, five images of one colour around a hole. The top and
// bottom images are full-width bands above and below the hole, the centre band holds the left
// image, the centre image (stretched over the focus area; its sprite shapes the hole) and the
// right image. The focus position and size are in the frame's local coordinates.
//
// The hole's area, centred on the focus position: for a nine-sliced centre image the focus size
// grown by the blur factor on each side; otherwise a square whose side is the blur factor times
// the focus size's longer side.
//
// Mask coordinates: the masks cover the screen, so their local coordinates are those of the
// root canvas (origin at the screen's centre, scaled units); MaskRect gives a world rectangle
// (a control's GetFocusRect) in them.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Components::Tutorial {

class FocusHighlight : public Engine::UI::UIBehaviour {
 public:
  static constexpr const char* TweenId_Fade = "FocusHighlightFade";

  Engine::Vector2 focusPosition{0, 0};
  Engine::Vector2 focusSize{50, 50};
  float blurFactor = 1.2f;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Image> imageTop, imageBottom;
  Engine::Ref<UI::RectFrame> centerGroup;
  Engine::Ref<Engine::UI::Image> imageLeft, imageCenter, imageRight;

  UI::RectFrame& RectFrame();
  Engine::Vector2 FocusPosition() const { return focusPosition; }
  Engine::Vector2 FocusSize() const { return focusSize; }
  void SetFocusPosition(Engine::Vector2 position);
  void SetFocusSize(Engine::Vector2 size);
  void SetFocusSize(float side) { SetFocusSize({side, side}); }
  // Size the rectangle's, position its centre.
  void SetFocusRect(const Engine::Rect& rect);
  // Places the frame on a rectangle of mask coordinates.
  void SetMaskedRect(const Engine::Rect& rect);
  void SetMaskColor(Engine::Color color);
  Engine::Tween DOFade(float endValue, float duration);
  float GetAlpha() const { return canvasGroup->Alpha(); }
  void SetAlpha(float alpha) { canvasGroup->SetAlpha(alpha); }
  void UpdateVisual();

  // A world rectangle in the mask coordinates of the canvas that draws `onCanvasOf`.
  static Engine::Rect MaskRect(const UI::RectFrame& onCanvasOf, const Engine::Rect& worldRect);
  // Sizes and places the frame so that it covers a rectangle of mask coordinates.
  static void PlaceOnMaskRect(UI::RectFrame& frame, const Engine::Rect& rect);

 private:
  Engine::Ref<UI::RectFrame> rectFrame_;
};

}  // namespace Velmo::Components::Tutorial
