/*
 * Converts a screen point through whichever camera is main at the time of the call, caching
 * nothing between calls.
 */
#include "gameplay/gestures/screen_points.h"

#include "engine/render/camera.h"

namespace Velmo::Gameplay::Sparvo {

Engine::Vector3 ScreenToWorld(Engine::Vector2 screen) {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return {screen.x, screen.y, 0};
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

}  // namespace Velmo::Gameplay::Sparvo
