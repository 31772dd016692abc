#pragma once
// LoadingRing2: the loader's animation. The ring turns by -45 degrees every 0.6 s of real
// time; in between, a cycle shows the ring for 0.8 s, cross-fades it (0.6 s, QuadraticInOut,
// scaling the leaving image down to 0.1 and the coming one up from 0.1) into the next gem
// silhouette, shows that for 0.8 s and cross-fades back. Everything runs on real time, so it
// moves while the game is paused, and steps by each frame's real duration, so it turns at the
// same speed at any frame rate.
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"
#include "ui/buttons/image_gradient.h"
#include "ui/tween/velmo_tween.h"

namespace Velmo::Components {

class LoadingRing2 : public Engine::UI::UIBehaviour {
 public:
  static constexpr float ANIM_DURATION_IMAGE = 0.8f;
  static constexpr float ANIM_DURATION_CROSSFADE = 0.6f;
  static constexpr float ANIM_CIRCLE_ROTATION_DELAY = 0.6f;
  static constexpr float ANIM_SMALL_SCALE = 0.1f;
  static constexpr float ROTATING_ANGLE = -45;

  // Template references.
  Engine::Ref<Engine::UI::Image> _imageCircle;
  Engine::Ref<UI::ImageGradient> _imageCircleGradient;
  Engine::Ref<Engine::UI::Image> _imageGemShape;
  std::vector<std::shared_ptr<Engine::Sprite>> _gemShapes;  // at least one

  bool IsAnimating() const { return isAnimating_; }
  int CurrentShape() const { return _currentShape; }
  void SetSize(float size);
  void SetColors(Engine::Color gemShapeColor, Engine::Color loaderBlackColor, Engine::Color loaderWhiteColor);
  void StartAnimation();
  void StopAnimation();

  void Update() override;

 private:
  void StartCycle();
  void CrossFade(Engine::UI::Image& from, Engine::UI::Image& to, float t);
  static void SetAlpha(Engine::UI::Image& image, float alpha);

  bool isAnimating_ = false;
  int _currentShape = 0;
  float _circleRemainingTime = 0;
  UI::VelmoTweenSlot _animation;
  bool _restartAnimation = false;
};

}  // namespace Velmo::Components
