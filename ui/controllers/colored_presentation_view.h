#pragma once
// ColoredPresentationView: the flat coloured backdrop of coloured presentations, a full-screen
// raw image whose alpha follows a progress from 0 (clear) to 1 (the colour's own alpha).
// Template "ColoredPresentationView": the image stretched over its parent, clear at first.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/raw_image.h"

namespace Velmo::UI {

class ColoredPresentationView : public Engine::Component {
 public:
  static constexpr const char* kTweenId = "ColoredPresentation_StartSolidify";

  // Editor-set (the template wires them).
  Engine::Ref<Engine::UI::RawImage> backgroundImage;
  Engine::Color backgroundColor = Engine::Color::White();

  // Progress 0 to 1 (Show) or 1 to 0 (Hide) over the duration, on a tween with kTweenId
  // linked to the view's object.
  Engine::Tween Show(float duration);
  Engine::Tween Hide(float duration);
  void SetColor(Engine::Color color) { backgroundColor = color; }
  // The image takes the colour with its alpha times the progress.
  void SetProgressColor(float progress);

 private:
  Engine::Tween Run(float from, float to, float duration);
};

}  // namespace Velmo::UI
