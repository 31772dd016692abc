#pragma once
// FadeLoader: shows and hides its object by fading a canvas group. FadeIn activates the object
// first; FadeOut deactivates it at the end (an instant fade-out leaves the alpha as it is, so
// a later fade-in starts from there).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"

namespace Velmo::UI {

class FadeLoader : public Engine::Component {
 public:
  Engine::Event<> OnFadeInComplete;
  Engine::Event<> OnFadeOutComplete;

  // Editor-set.
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  float fadeDuration = 0.5f;
  Engine::Ease fadeEasing = Engine::Ease::InOutSine;

  void FadeIn(bool instant);
  void FadeOut(bool instant);
};

}  // namespace Velmo::UI
