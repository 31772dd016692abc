/*
 * Detects a fresh single tap and passes it to the character whose touch area contains it. The test
 * runs once per Update, after the base class's own.
 */
#include "gems/puppets/touch_reacting_puppet.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/physics/collider2d.h"

namespace Velmo::Puppet {

bool SingleTouchBeganAt(Engine::Vector2& world) {
  // A second finger on the screen suppresses the tap.
  if (Engine::Input::TouchCount() != 1) return false;
  const Engine::Touch touch = Engine::Input::GetTouch(0);
  if (touch.phase != Engine::TouchPhase::Began) return false;
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return false;
  const Engine::Vector3 p = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
  world = {p.x, p.y};
  return true;
}

void ATouchReactingPuppet::Update() {
  Puppet::Update();
  Engine::Vector2 world;
  // The order matters: world is written only when SingleTouchBeganAt returns true, so the collider
  // test has to come after it.
  if (enableReactionOnTouch && SingleTouchBeganAt(world) && touchCollider && touchCollider->OverlapPoint(world)) OnTouch();
}

}  // namespace Velmo::Puppet
