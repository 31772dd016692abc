/*
 * Turns a named screen place into a world position for a rectangle's pivot and starts the tweens
 * that carry rectangles between such positions. GetWorldPositionFor does the geometry from the
 * main canvas, the rectangle and the safe-area insets, and moves nothing. The AnimateAnchor forms
 * resolve their named ends through it and hand two plain world points to CreateAnchorsAnimation,
 * which places the transform and starts the tween. Ends are worked out once, at the call, so a
 * later change of canvas size does not move them.
 */
#include "ui/controllers/ui_animation_extension.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "foundation/device/device_utility.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

using Engine::Vector2;
using Engine::Vector3;

Vector3 UIAnimationExtension::GetWorldPositionFor(const RectFrame& rectangle, UIAnimationPosition position) {
  const RectFrame* main = Extensions::GetMainCanvasRectFrame(rectangle);
  if (!main) throw std::logic_error("'" + rectangle.Name() + "' lies under no canvas");
  const Vector2 canvas = main->Size();
  const float H = canvas.y, W = canvas.x;
  const Vector3 centre = main->Position();
  // World units per canvas unit.
  const float k = main->LossyScale().y;
  const Vector2 size = rectangle.Size();
  const float h = size.y, w = size.x;
  const float px = rectangle.Pivot().x, py = rectangle.Pivot().y;
  const auto inset = Velmo::Utility::DeviceUtility::SafeAreaInset();
  const float T = inset.top, B = inset.bottom;

  // The world coordinate that stays the rectangle's own: a top or bottom place settles only y, so
  // x is kept, and a left or right place settles only x.
  enum class Keep { None, X, Y };
  float dx = 0, dy = 0;
  Keep keep = Keep::X;
  // dx and dy lead from the canvas centre to the pivot, in canvas units. With H = 800, h = 200, py
  // = 0.5 and T = 40, OffscreenTop gives 400 + 100 = 500, so the bottom edge lies on the canvas
  // edge at 400; Top gives 400 - 100 = 300, TopOfSafeArea 260 and TopTier 132 - 100 = 32.
  switch (position) {
    case UIAnimationPosition::OffscreenTop: dy = H / 2 + h * py; break;
    case UIAnimationPosition::OffscreenBottom: dy = -H / 2 - h * (1 - py); break;
    case UIAnimationPosition::OffscreenRight: dx = W / 2 + w * px; keep = Keep::Y; break;
    case UIAnimationPosition::OffscreenLeft: dx = -W / 2 - w * (1 - px); keep = Keep::Y; break;
    case UIAnimationPosition::Bottom: dy = -H / 2 + h * py; break;
    case UIAnimationPosition::Top: dy = H / 2 - h * (1 - py); break;
    case UIAnimationPosition::TopOfSafeArea: dy = H / 2 - T - h * (1 - py); break;
    case UIAnimationPosition::TopTier: dy = 0.33f * H / 2 - h * (1 - py); break;
    case UIAnimationPosition::Right: dx = W / 2 - w * (1 - px); keep = Keep::Y; break;
    case UIAnimationPosition::Left: dx = -W / 2 + w * px; keep = Keep::Y; break;
    case UIAnimationPosition::BottomOfSafeArea: dy = -H / 2 + B + h * py; break;
    case UIAnimationPosition::BottomTier: dy = -0.33f * H / 2 + h * py; break;
    case UIAnimationPosition::Middle:
    default:
      // Shifts the pivot so that the rectangle's middle lands on the centre: with w = 100 and px =
      // 0, dx is -50 and the rectangle spans -50 to 50.
      dx = w * (px - 0.5f);
      dy = h * (py - 0.5f);
      keep = Keep::None;
      break;
  }
  // Rotation can give the kept axis a share of the offset too, which is why that share is still
  // added to the rectangle's own coordinate below.
  const Vector3 offset = main->Rotation() * Vector3(dx * k, dy * k, 0);
  Vector3 result = centre + offset;
  // The kept coordinate is the rectangle's own (not added to the canvas centre's as well, which
  // would only be right for a canvas centred on the world origin).
  const Vector3 current = rectangle.Position();
  if (keep == Keep::X) result.x = current.x + offset.x;
  if (keep == Keep::Y) result.y = current.y + offset.y;
  return result;
}

Vector2 UIAnimationExtension::GetAnchoredPositionAt(const RectFrame& rectangle, UIAnimationPosition position) {
  return GetWorldPositionFor(rectangle, position).XY();
}

Engine::Tween UIAnimationExtension::CreateAnchorsAnimation(Vector3 worldPositionStart, Engine::Transform& transform,
                                                           Vector3 worldPositionEnd, float duration, Engine::Ease ease,
                                                           std::function<void()> callback) {
  transform.SetPosition(worldPositionStart);
  Engine::Tween tween = Engine::DOMove(transform, worldPositionEnd, duration).SetLink(transform).SetEase(ease);
  if (callback) tween.OnComplete(std::move(callback));
  return tween;
}

Engine::Tween UIAnimationExtension::AnimateAnchor(RectFrame& rectangle, UIAnimationPosition start, UIAnimationPosition end,
                                                  float duration, Engine::Ease ease, std::function<void()> callback) {
  // Both places are computed before the callee moves the rectangle, so the coordinate each one
  // keeps comes from where it stood before the call.
  return CreateAnchorsAnimation(GetWorldPositionFor(rectangle, start), rectangle, GetWorldPositionFor(rectangle, end),
                                duration, ease, std::move(callback));
}

Engine::Tween UIAnimationExtension::AnimateAnchor(RectFrame& rectangle, UIAnimationPosition start,
                                                  Vector3 worldPositionEnd, float duration, Engine::Ease ease,
                                                  std::function<void()> callback) {
  return CreateAnchorsAnimation(GetWorldPositionFor(rectangle, start), rectangle, worldPositionEnd, duration, ease,
                                std::move(callback));
}

Engine::Tween UIAnimationExtension::AnimateAnchorFrom(RectFrame& rectangle, UIAnimationPosition start, float duration,
                                                      Engine::Ease ease, std::function<void()> callback) {
  // Read before the call below, which moves the rectangle to the start; read afterwards, the end
  // would equal the start.
  const Vector3 current = rectangle.Position();
  return CreateAnchorsAnimation(GetWorldPositionFor(rectangle, start), rectangle, current, duration, ease,
                                std::move(callback));
}

Engine::Tween UIAnimationExtension::AnimateAnchorTo(RectFrame& rectangle, UIAnimationPosition end, float duration,
                                                    Engine::Ease ease, std::function<void()> callback) {
  return CreateAnchorsAnimation(rectangle.Position(), rectangle, GetWorldPositionFor(rectangle, end), duration, ease,
                                std::move(callback));
}

}  // namespace Velmo::UI

