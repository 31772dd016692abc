#pragma once
// UIAnimationExtension: where a UI rectangle stands at a named screen place, in world space,
// and tweens that move it between world positions.
//
// Places are worked out on the root canvas of the canvas that holds the rectangle: its centre,
// its size in canvas units and its world units per canvas unit (its scale) and rotation, the
// rectangle's size and pivot, and the device's safe-area insets in scaled units (which the root
// canvas uses as its units). The off-screen places put the rectangle's near edge on the canvas
// edge, outside; Top, Bottom, Left and Right put it inside against that edge; the safe-area
// places against the safe area's edge; the tiers 0.33 of half the canvas height from the
// centre; Middle centres it. The places along one axis keep the rectangle's other world
// coordinate.
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "ui/controllers/ui_animation_position.h"
#include "ui/layout/rect_frame.h"

namespace Engine {
class Transform;
}

namespace Velmo::UI {

class UIAnimationExtension {
 public:
  // Throws std::logic_error when the rectangle lies under no canvas.
  static Engine::Vector3 GetWorldPositionFor(const RectFrame& rectangle, UIAnimationPosition position);
  static Engine::Vector2 GetAnchoredPositionAt(const RectFrame& rectangle, UIAnimationPosition position);

  // Puts the transform at the start at once (when called, not when the tween starts), then
  // tweens its world position to the end, linked to its object; the callback (when set) runs
  // on completion.
  static Engine::Tween CreateAnchorsAnimation(Engine::Vector3 worldPositionStart, Engine::Transform& transform,
                                              Engine::Vector3 worldPositionEnd, float duration, Engine::Ease ease,
                                              std::function<void()> callback = nullptr);

  // Named forms; the rectangle's current world position stands in for an end not named.
  static Engine::Tween AnimateAnchor(RectFrame& rectangle, UIAnimationPosition start, UIAnimationPosition end,
                                     float duration, Engine::Ease ease, std::function<void()> callback = nullptr);
  static Engine::Tween AnimateAnchor(RectFrame& rectangle, UIAnimationPosition start, Engine::Vector3 worldPositionEnd,
                                     float duration, Engine::Ease ease, std::function<void()> callback = nullptr);
  static Engine::Tween AnimateAnchorFrom(RectFrame& rectangle, UIAnimationPosition start, float duration,
                                         Engine::Ease ease, std::function<void()> callback = nullptr);
  static Engine::Tween AnimateAnchorTo(RectFrame& rectangle, UIAnimationPosition end, float duration, Engine::Ease ease,
                                       std::function<void()> callback = nullptr);
};

}  // namespace Velmo::UI
