#pragma once
// OverlayView: a fading full-screen overlay (a raw image on a canvas of its own), faded in or
// out over half the given duration.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"

namespace Velmo::UI {

class OverlayView : public Engine::Component {
 public:
  static constexpr Engine::Color DefaultColor{1, 1, 1, 1};
  static constexpr const char* kFadeTweenId = "WhiteOverlayViewFading";

  // Editor-set.
  Engine::Ref<Engine::UI::RawImage> image;
  Engine::Ref<Engine::UI::Canvas> canvas;

  void SetSorting(int layerId, int order);
  Engine::Sequence FadeInOverlay(float duration) { return Fade(1, duration); }
  Engine::Sequence FadeOutOverlay(float duration) { return Fade(0, duration); }
  // The image's colour, keeping its current alpha.
  void SetBackgroundColor(Engine::Color color);

 private:
  Engine::Sequence Fade(float to, float duration);
};

}  // namespace Velmo::UI
