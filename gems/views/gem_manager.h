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
// The walk streams over its own list, not over the gems: a GPU gem's step state lives in the
// gem's entry while it is registered (its transform, the pose version its sprites were last
// written at, its own offset in frames, its frame index, the sparkle table and sprite it blinks
// with), so a steady frame reads one entry line and the transform's pose version per gem, and
// reaches into the gem only when something is to be written. A GPU gem whose transform's pose
// version has not moved since its sprites were written leaves them as they are. The gem keeps
// its entry current when any of those inputs change (Refresh), and its frame index goes back
// into the gem when it leaves.
#include <cstdint>
#include <vector>

#include "foundation/util/singleton.h"
#include "gems/catalogue/sparkle_infos.h"
#include "gems/gpu/gpu_renderer_sparkle.h"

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

  // A registered gem's place in the walk, with its step state (one cache line).
  struct alignas(64) Entry {
    Gem* gem = nullptr;  // null: a hole left by a gem that went during a walk
    const Engine::Transform* transform = nullptr;
    // GPU gems: where the gem sprite's PRS is kept (in its renderer), null without one.
    const Engine::Vector4* gemPRS = nullptr;
    // GPU gems: the sparkle table and sprite a blink starts with; null when no blink can start
    // (sparkles off, no sparkle sprite or no sparkle frames).
    const SparkleInfos* sparkles = nullptr;
    GPURendererSparkle* sparkleRenderer = nullptr;  // the sparkle sprite, as two fields
    int sparkleIndex = 0;
    float offsetFrames = 0;  // the gem's own offset in frames
    float frameIndex = 0;
    // The transform's pose version when the gem's sprites were last written: its local one for
    // a gem whose sprites are in its parent's space (inSpace), else the world one.
    uint32_t poseWrittenAt = 0;
    bool poseWritten : 1 = false;
    bool isGPU : 1 = false;
    bool inSpace : 1 = false;
    // A sparkle started blinking in the last step: in this one its angle takes the form
    // UpdateGem gives it, settledSparkleAngle.
    bool sparkleToSettle : 1 = false;
    float settledSparkleAngle = 0;
    GPURendererSparkle::GPUSprite SparkleSprite() const { return {sparkleIndex, sparkleRenderer}; }
    // The version poseWrittenAt is compared with.
    uint32_t PoseVersion() const { return inSpace ? transform->LocalPoseVersion() : transform->PoseVersion(); }
    GPUGemImpl* GPU() const;  // the gem as a GPU gem, null when it is not one
  };
  // The entry of a gem registered here (not joining); null otherwise.
  static Entry* EntryFor(const Gem& gem);
  // Takes the gem's step inputs again (its offset, sparkle table and sprite) after a change.
  static void Refresh(Gem& gem);

 protected:
  void Init() override;

 private:
  // Visits every entry in order; `prepare` sees each entry a few entries before its visit.
  // `readPoses` false: the walk asks for no transform's memory ahead.
  template <class Visit, class Prepare>
  void Walk(Visit&& visit, Prepare&& prepare, bool readPoses = true);
  // Closes the holes left by gems that left, keeping the order.
  void Compact();
  static Entry EntryOf(Gem* gem);
  static void TakeInputs(Entry& e, Gem& gem);
  // The gem's frame index goes back into it when it leaves.
  static void Leave(Entry& e);

  float automaticRotationPerSecond = 1.2566371f;
  float automaticRotation = 0;
  float gyroRotation = 0;
  float screenScale = 1;
  bool areShadowsOutdated = true;
  // Engine::Transform::ChangeCount() after the last walk during which no transform changed;
  // while the count stands, every gem's sprites hold the pose its transform has.
  uint64_t posesCheckedAt = ~uint64_t{0};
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
