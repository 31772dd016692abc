#pragma once
// Clips and controllers read from asset data (the characters' JSON templates):
//
//   clip        {"name": "Wave", "length": 1.2,
//                "curves": [{"path": "body/arm", "property": "EulerZ", "interpolation": "linear",
//                            "keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 30}]}],
//                "sprites": [{"path": "eyes", "keys": [{"time": 0, "sprite": "eyes_open"}]}],
//                "events": [{"time": 0.2, "function": "PlaySound", "string": "Swoosh"}]}
//   controller  {"states": [{"name": "Idle", "clip": "Idle", "loop": true, "speed": 1}],
//                "transitions": [{"from": "Any", "to": "Wave", "trigger": "Wave"},
//                                {"from": "Wave", "to": "Idle", "exitTime": 1}],
//                "default": "Idle"}
//
// Curve keys carry their slopes ("inTangent", "outTangent"), or "interpolation" "linear" or
// "constant" sets them. Properties are the AnimatedProperty names. A clip, state, sprite or
// property that does not exist, keys out of time order, and a transition without trigger or
// exit time are AssetErrors naming the asset and the key.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/io/editor_asset.h"

namespace Engine {

// The sprite of a name used by a clip's sprite keys; null when there is none.
using SpriteLookup = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
using ClipsByName = std::map<std::string, std::shared_ptr<const AnimationClip>>;

std::shared_ptr<AnimationClip> ReadAnimationClip(const AssetReader& reader, const SpriteLookup& sprites);
std::shared_ptr<AnimatorController> ReadAnimatorController(const AssetReader& reader, const ClipsByName& clips);

}  // namespace Engine
