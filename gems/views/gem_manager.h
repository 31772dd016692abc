#pragma once
// GemManager: animates every enabled gem once per frame, in the late update after the other
// components' updates and before the GPU sprite manager uploads (execution order 0 < 32000).
// The shared rotation turns by itself (one turn in 5 s at first, then in 5 to 9 s, drawn at
// each turn) and with the gyroscope; the gem shaders read it as the global "frameIndex", a
// fraction of a turn. Each gem then follows its transform (UpdateGem), takes its frame
// (its own offset plus the shared rotation, 16 frames per turn, not wrapped: 0 up to 32),
// may blink, and, when shadows are outdated, places its shadow again.
//
// Gems that join or leave while the walk runs (a gem destroyed by something the walk set off)
// do so after the walk: a leaving gem is not visited again, a joining one is visited from the
// next frame, and no other gem is skipped or visited twice. A frame allocates nothing.
//
// The walk reads its list, not the gems, to know what comes next: each entry holds the gem,
// the gem again as a GPUGemImpl when it is one (its step is called directly, no virtual
// calls) and its transform, so that what the step reads of the gems a few entries ahead can
// be prefetched while the current one is animated. A GPU gem whose transform's pose version
// has not moved since its last update leaves its sprites as they are.
#include <vector>

#include "foundation/util/singleton.h"

namespace Engine {
class Transform;
}

namespace Velmo::Gems {

class Gem;
class GPUGemImpl;

class GemManager : public Velmo::Patterns::Singleton<GemManager> {
 public:
  static constexpr float CurrentScaleRatio = 1.0f;
  static constexpr float SparkleMinScale = 0.5f;
  static constexpr float SparkleMaxScale = 2.0f;
  static constexpr float twopif = 6.2831855f;
  static constexpr float angleToframeCoeff = 2.546479f;
  static constexpr float gyroPatchSizeWhenNegative = 131.9469f;

  void AddGem(Gem* gem);
  void RemoveGem(Gem* gem);
  void RemoveAllGems();
  void NotifyShadowUpdateIsNeeded() { areShadowsOutdated = true; }
  // Every gem follows its transform (no turn, no blink); the last resort before a capture.
  void ForceUpdateTransforms();
  void SetScreenScale(float currentScale) { screenScale = currentScale; }
  // A new speed: one turn in 5 to 9 seconds.
  void UpdateAutomaticRotationPerSecond();

  void LateUpdate() override;
  void OnDestroy() override { RemoveAllGems(); }

  float AutomaticRotation() const { return automaticRotation; }
  float AutomaticRotationPerSecond() const { return automaticRotationPerSecond; }
  float GyroRotation() const { return gyroRotation; }
  bool AreShadowsOutdated() const { return areShadowsOutdated; }
  size_t GemCount() const;

 protected:
  void Init() override;

 private:
  template <class F>
  void Walk(F&& visit);
  // Closes the holes left by gems that left, keeping the order.
  void Compact();

  struct Entry {
    Gem* gem;  // null: a hole left by a gem that went during a walk
    GPUGemImpl* gpu;
    const Engine::Transform* transform;
  };
  static Entry EntryOf(Gem* gem);

  float automaticRotationPerSecond = 1.2566371f;
  float automaticRotation = 0;
  float gyroRotation = 0;
  float screenScale = 1;
  bool areShadowsOutdated = true;
  std::vector<Entry> gems;
  // Changes asked for during a walk.
  bool walking = false;
  size_t holes = 0;
  std::vector<Gem*> joining;
};

struct Vector3Extensions {
  // The component of v with the largest absolute value, with its sign (x wins ties with y,
  // and x or y ties with z).
  static float MaxAbsComponent(Engine::Vector3 v);
};

}  // namespace Velmo::Gems
