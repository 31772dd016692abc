#pragma once
// ToggleWithCursor: a two-state switch whose cursor slides to the right end of its track when
// on and to the left end when off, while the track's image takes the on or off colour. A
// pointer down flips it; setting isOn from code shows the value the same way. Every update
// raises OnValueChanged, also when the value did not change.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::UI {

class ToggleWithCursor : public Engine::Component, public Engine::UI::IPointerDownHandler {
 public:
  static constexpr float kAnimationDuration = 0.3f;

  Engine::Event<bool> OnValueChanged;

  // Editor-set.
  Engine::Ref<Engine::UI::Image> _targetImage;
  std::shared_ptr<Engine::Sprite> _onSprite;
  std::shared_ptr<Engine::Sprite> _offSprite;
  Engine::Color _onColor = Engine::Color::White();
  Engine::Color _offColor = Engine::Color::White();
  bool _isOn = false;
  float _margin = 2;
  Engine::Ref<Engine::UI::RectTransform> _cursorTransform;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool value);
  // Nothing without a target image. The cursor goes to (parent width - cursor width - margin)
  // when on, `margin` when off; animated over 0.3 s, or at once.
  void UpdateValue(bool animate);

  void Start() override { UpdateValue(false); }
  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;

 private:
  Engine::Tween cursorTween_;
  Engine::Tween colorTween_;
};

}  // namespace Velmo::UI
