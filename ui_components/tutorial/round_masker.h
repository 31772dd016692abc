#pragma once
// RoundMasker: one mask over the screen, a FocusHighlight (its visual) with a
// SceneObjectDetector (its touches) on a canvas of its own, with fades of the hole: fading in,
// the mask darkens while the hole shrinks onto its target (focus size x 1.4 down to x 1);
// fading out, the target is let go at once and the hole opens out (x 1 to x 5) as the mask
// clears. A fade's callback runs whenever it ends, killed or not.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "ui_components/tutorial/focus_highlight.h"
#include "ui_components/tutorial/scene_object_detector.h"

namespace Velmo::Components::Tutorial {

class RoundMasker : public Engine::Component {
 public:
  static constexpr const char* TweenId_Fade = "RoundMaskingFade";

  Engine::Ref<Engine::UI::Canvas> _canvas;
  Engine::Ref<FocusHighlight> _visualFocusZone;
  Engine::Ref<SceneObjectDetector> _detector;
  float _fadeInAlphaValue = 0.9f;

  // The screen (DeviceUtility's size in scaled units) about its centre.
  void SetMaskFullScreen();
  void SetMaskedRect(const Engine::Rect& rect);
  void SetMaskColor(Engine::Color color) { _visualFocusZone->SetMaskColor(color); }
  void SetFocusRect(const Engine::Rect& rect) { _visualFocusZone->SetFocusRect(rect); }
  void SetFocusSize(Engine::Vector2 minimumZoneSize) { _visualFocusZone->SetFocusSize(minimumZoneSize); }
  void SetFocusSize(float maskDiameter) { _visualFocusZone->SetFocusSize(maskDiameter); }
  void SetFocusPosition(Engine::Vector2 position) { _visualFocusZone->SetFocusPosition(position); }
  void SetTarget(Engine::GameObject* target, std::function<void()> onClick = nullptr) {
    _detector->SetSelectable(target, std::move(onClick));
  }
  void SetBackgroundClick(std::function<void()> callback) { _detector->SetBackgroundClick(std::move(callback)); }
  void CleanTarget() { _detector->CleanTarget(); }
  // On the topmost sorting layer at 5000 + 20.
  void DisplayOverAll();
  void DisplayOver(const std::string& layerName, int sortingOrder, int offset = 20);
  void DisplayOver(const Engine::UI::Canvas& parentCanvas, int offset = 20);
  void SetAlpha(float value) { _visualFocusZone->SetAlpha(value); }
  float Alpha() const { return _visualFocusZone->GetAlpha(); }

  Engine::Sequence FadeIn(float duration, std::function<void()> callback = nullptr) {
    return FadeIn(_fadeInAlphaValue, duration, std::move(callback));
  }
  Engine::Sequence FadeIn(float opacity, float duration, std::function<void()> callback = nullptr);
  Engine::Sequence FadeOut(float duration, bool destroyOnComplete = false, std::function<void()> callback = nullptr);

 private:
  Engine::Sequence Fade(float fromAlpha, float toAlpha, float fromFactor, float toFactor, float duration,
                        std::function<void()> callback);
};

}  // namespace Velmo::Components::Tutorial
