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
// The walk streams over its own arrays, not over the gems. A GPU gem's step state lives in
// them while it is registered, split by how often the walk reads it: the Step (32 bytes: the
// pose version its sprites were last written at, its own offset in frames, its kind's sparkle
// frames and its sparkle's alpha), the Detail (the gem, its transform, where its sprites are,
// what a blink's start reads of the gem, where its sparkle blinks) only when the gem is written.
// The GPU gems' transforms are watched (Engine::PoseChangeList, in the scope of the pose the
// sprites are kept in): a frame reads the pose version of the gems whose transform reported a
// change since the last walk, and a GPU gem whose pose version has not moved since its sprites
// were written leaves them as they are. A change made during the walk is taken by the next
// one. The sparkle writes (blinks to start, sparkles to settle) are listed during the visits
// and done after them, in the walk's order, in a pass that asks for each one's detail and
// targets a few entries ahead. The gem keeps its step and detail current when any of those
// inputs change (Refresh).
//
// A frame visits only the GPU gems that can change in it, in the order of the whole walk: those
// whose pose moved or whose sprites are to be written again, a sparkle to settle, and those a
// blink may start for. A blink starts only on a sparkle frame's slice with the sparkle out, so
// a gem waits for the next slice of a sparkle frame to open (the shared rotation, which only
// grows within a turn) or, while its sparkle blinks on such a slice, for the fade to be able
// to have put it out (the sum of the fades, which only grows); the exact rule still decides at
// the visit. The whole walk runs again when the turn wraps or goes back (the gyroscope), when
// shadows are outdated and when gems left. Gems of the other back-ends are visited in every
// frame. A gem's frame index is its offset plus the shared rotation of the last walk, unless
// set since then (SetFrameIndex, or the offset changed): it goes back into the gem when it
// leaves.
#include <cstdint>
#include <vector>

#include "engine/core/pose_change_list.h"
#include "foundation/util/singleton.h"
#include "gems/catalogue/sparkle_infos.h"
#include "gems/gpu/gpu_renderer_sparkle.h"
#include "gems/views/wake_times.h"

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
  // Room for that many more gems, so that they join without growing the manager's arrays.
  void Reserve(size_t moreGems);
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

  // What the walk reads of a registered gem in every frame, in a dense array of its own (two
  // to a cache line): the step state of a GPU gem while it is registered.
  struct Step {
    // GPU gems: the sparkle frames of the gem's kind (SparkleInfos::Frames, shared by every gem
    // of the kind), sparkleFrameCount of them; read only while sparkleAlpha is set.
    const Engine::Vector2* sparkleFrames = nullptr;
    // GPU gems: the alpha of the sparkle sprite a blink starts with (blinking while above
    // GPURendererSparkle::MinAlphaValue); null when no blink can start (sparkles off, no
    // sparkle sprite or no sparkle frames).
    const float* sparkleAlpha = nullptr;
    float offsetFrames = 0;  // the gem's own offset in frames
    // The frame index while frameIndexSet (set since the last walk), else offsetFrames plus the
    // last walk's shared rotation.
    float frameIndex = 0;
    // The transform's pose version when the gem's sprites were last written: its local one for
    // a gem whose sprites are in its parent's space (inSpace), else the world one.
    uint32_t poseWrittenAt = 0;
    uint16_t sparkleFrameCount = 0;
    bool live : 1 = false;  // false: a hole left by a gem that went during a walk
    bool poseWritten : 1 = false;
    bool isGPU : 1 = false;
    bool inSpace : 1 = false;
    // A sparkle started blinking in the last step: in this one its angle takes the form
    // UpdateGem gives it, Detail::settledSparkleAngle.
    bool sparkleToSettle : 1 = false;
    bool frameIndexSet : 1 = false;
    // The version of the gem's transform poseWrittenAt is compared with.
    uint32_t PoseVersionOf(const Engine::Transform& t) const { return inSpace ? t.LocalPoseVersion() : t.PoseVersion(); }
  };
  // What a blink's start reads of a GPU gem besides its pose and its sprites' space: its ratio
  // (ParentRatio) and its sparkle's size at that ratio.
  struct BlinkInputs {
    float ratio = 0;
    Engine::Vector2 sparkleSize;
  };
  // Where a GPU gem's sparkle blinks, relative to the gem: what UpdateGem places it by while it
  // blinks. Kept in the gem's detail while it is registered (a blink's start writes the detail,
  // not the gem), else in the gem.
  struct SparkleBlink {
    Engine::Vector2 localOffset;
    float localAngle = 0;  // degrees
  };
  // What the walk reads of a gem only when it writes it (a moved pose, a blink's start or
  // settling, shadows placed again), at the same place in a second array: a blink starts
  // without reading or writing the gem.
  struct alignas(64) Detail {
    Gem* gem = nullptr;
    // GPU gems: where the gem sprite's PRS is kept (in its renderer), null without one.
    const Engine::Vector4* gemPRS = nullptr;
    GPURendererSparkle* sparkleRenderer = nullptr;  // the sparkle sprite, as two fields
    Engine::Transform* transform = nullptr;         // the gem's
    int sparkleIndex = 0;
    float settledSparkleAngle = 0;
    BlinkInputs blink;
    SparkleBlink sparkleBlink;
    GPURendererSparkle::GPUSprite SparkleSprite() const { return {sparkleIndex, sparkleRenderer}; }
    GPUGemImpl* GPU() const;  // the gem as a GPU gem (for a GPU gem's step only)
  };
  // The step and detail of a gem registered here (not joining); null otherwise.
  static Step* StepFor(const Gem& gem);
  static Detail* DetailFor(const Gem& gem);
  // Takes the gem's step inputs again (its offset, sparkle frames and sprite) after a change.
  static void Refresh(Gem& gem);
  // The frame index of a registered gem (not joining), else the gem's own.
  static float FrameIndexOf(const Gem& gem);
  // Sets the frame index of a registered gem until the next walk.
  static void SetFrameIndexOf(Gem& gem, float value);
  // The next walk runs UpdateGem for a registered GPU gem whatever its pose.
  static void ForgetPose(const Gem& gem);

 protected:
  void Init() override;

 private:
  // Visits every slot in order, then calls `finish` (still walking).
  template <class Visit, class Finish>
  void Walk(Visit&& visit, Finish&& finish);
  // Visits the slots marked to visit, in order (marked during the walk: ahead of it, in this
  // one; behind it, in the next), then calls `finish` (still walking).
  template <class Visit, class Finish>
  void WalkMarked(Visit&& visit, Finish&& finish);
  void BeginWalk();
  void EndWalk();
  void MarkToVisit(size_t slot) { toVisit[slot >> 6] |= uint64_t{1} << (slot & 63); }
  // Files a GPU gem just visited in the wheel for what a blink's start waits for next.
  void Schedule(size_t slot, float sharedFrames, bool blinkStarted);
  // The GPU gems whose transform reported a change since the last walk, and whose pose version
  // moved since their sprites were written, are written at their next step.
  void TakeMoves();
  // The sparkle writes the GPU gems' steps left for after their visits, in the walk's order:
  // they read the gems' details and the memory those point at, which a pass over the few that
  // write can ask for ahead.
  void WriteSparkles();
  // Closes the holes left by gems that left, keeping the order.
  void Compact();
  void Append(Gem* gem);
  void TakeInputs(size_t slot);
  // The gem's frame index goes back into it when it leaves.
  void Leave(size_t slot);

  float automaticRotationPerSecond = 1.2566371f;
  float automaticRotation = 0;
  float gyroRotation = 0;
  float screenScale = 1;
  bool areShadowsOutdated = true;
  // The registered GPU gems' transforms (the owner is the gem).
  Engine::PoseChangeList moves;
  // The registered gems' steps and details, side by side by slot.
  std::vector<Step> steps;
  std::vector<Detail> details;
  // The slots the next walk visits, a bit each (every GPU gem in a whole walk).
  std::vector<uint64_t> toVisit;
  // When a GPU gem is to be visited for a blink: at the shared rotation in frames at which its
  // next sparkle frame's slice opens, or, while its sparkle blinks on such a slice, at the sum
  // of the sparkles' fades at which it may be out. A gem waits for one of the two at a time.
  WakeTimes<float> slices;
  WakeTimes<double> fades;
  double fadeSum = 0;
  // The last walk's shared rotation in frames; false until a whole walk filed every GPU gem.
  float lastSharedFrames = 0;
  bool scheduled = false;
  // Changes asked for during a walk.
  bool walking = false;
  size_t holes = 0;
  std::vector<Gem*> joining;
  struct BlinkStart {
    uint32_t slot;
    Engine::Vector2 pos;  // the sparkle's position at the gem's frame
  };
  std::vector<BlinkStart> blinksToStart;
  struct SparkleToSettle {
    uint32_t slot;
    const float* alpha;  // the step's sparkleAlpha, so that the pass reads no step
  };
  std::vector<SparkleToSettle> sparklesToSettle;
};

struct Vector3Extensions {
  // The component of v with the largest absolute value, with its sign (x wins ties with y,
  // and x or y ties with z).
  static float MaxAbsComponent(Engine::Vector3 v);
};

}  // namespace Velmo::Gems
