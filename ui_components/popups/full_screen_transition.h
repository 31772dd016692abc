#pragma once
// FullScreenTransition: a global full-screen overlay with two uses, a loading screen (backdrop,
// square, loading ring, localised text) faded in and out, and a plain colour that fades in,
// lets the caller change what lies beneath, and fades out again. One instance (kept per
// application) is made from the template "FullScreenTransition" under a parent canvas; the
// static operations act on it and do nothing without it.
//
// Every operation first stops the running fade, whose completion then runs with Killed. A
// fade-out resets the overlay (hidden, layers off, ring stopped, alpha 0) however it ends,
// before its completion runs. The fades count real time, so a paused game cannot hang them.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/loading_ring.h"
#include "ui/tween/velmo_tween.h"

namespace Velmo::Components {

class FullScreenTransition : public Engine::Component {
 public:
  using Status = UI::VelmoTween::OnCompleteStatus;
  using OnComplete = std::function<void(Status)>;

  // Template fields.
  std::string _loadingFontStyle;
  std::string _loadingLocKey;
  Engine::Color _loadingRingBackColor{1, 1, 1, 0.3f};
  Engine::Color _loadingRingFrontColor{1, 1, 1, 1};
  // Replaced at creation by the template's colours of the backdrop, square, text and colour image.
  Engine::Color _loadingBackgroundColor, _loadingSquareBackgroundColor, _loadingTextColor, _colorTransitionColor;
  Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
  Engine::Ref<Engine::GameObject> _imageContainer;
  Engine::Ref<Engine::UI::Image> _image;
  Engine::Ref<Engine::GameObject> _colorContainer;
  Engine::Ref<Engine::UI::Image> _colorImage;
  Engine::Ref<Engine::GameObject> _loadingContainer;
  Engine::Ref<Engine::UI::Image> _loadingBackground;
  Engine::Ref<Engine::UI::Image> _loadingSquareBackground;
  Engine::Ref<UI::LoadingRing> _loadingRing;
  Engine::Ref<Engine::UI::Label> _loadingText;
  Engine::Ref<Engine::UI::Canvas> _canvas;

  static FullScreenTransition* Instance();
  static bool IsActive();
  static void CreateInstance(Engine::Transform& parent, int layerID, int order);
  static void ShowLoader(float duration, OnComplete onComplete = nullptr);
  static void HideLoader(float duration, OnComplete onComplete = nullptr);
  static void ShowColor(float duration, OnComplete onComplete = nullptr);
  static void ShowColor(Engine::Color color, float duration, OnComplete onComplete = nullptr);
  static void HideColor(float duration, OnComplete onComplete = nullptr);
  static void DoColorTransition(float duration, std::function<void()> inBetweenAction, OnComplete onComplete = nullptr);
  static void DoColorTransition(Engine::Color color, float duration, std::function<void()> inBetweenAction,
                                OnComplete onComplete = nullptr);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ResetOverlay();
  Engine::Color ThemedColorTransition() const;
  void StopRunningFade();
  void Fade(float from, float to, float duration, OnComplete onEnd);
  void AnimShowLoader(float duration, OnComplete onComplete);
  void AnimFadeOut(float duration, OnComplete onComplete);
  void AnimShowColor(Engine::Color color, float duration, OnComplete onComplete);
  void AnimColorTransition(Engine::Color color, float duration, std::function<void()> inBetweenAction,
                           OnComplete onComplete);

  UI::VelmoTweenSlot _animation;
};

}  // namespace Velmo::Components
