#pragma once
// AnimationClip: keyed properties of the parts of a character, each part named by its path
// under the animated object ("" for the object itself, "body/arm" for a grandchild), sampled
// at a time in seconds; sprite swaps keyed in time; events at times, relayed by the Animator.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"

namespace Engine {

class Sprite;

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ,
  EulerX, EulerY, EulerZ,  // local Euler angles in degrees
  ScaleX, ScaleY, ScaleZ,
  ColorR, ColorG, ColorB, ColorA,  // of the part's SpriteRenderer
  Active,  // the part's object is active while the value is above 0.5
};

struct PropertyCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

// A part's SpriteRenderer shows each key's sprite from its time until the next key.
struct SpriteKey {
  float time = 0;
  std::shared_ptr<Sprite> sprite;
};
struct SpriteCurve {
  std::string path;
  std::vector<SpriteKey> keys;  // ascending time
};

// An event names the function a receiver handles, with its arguments.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  std::vector<PropertyCurve> curves;
  std::vector<SpriteCurve> sprites;
  std::vector<AnimationEvent> events;  // ascending time
};

}  // namespace Engine
