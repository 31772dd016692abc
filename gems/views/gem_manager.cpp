#include "gems/views/gem_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/gyroscope.h"
#include "engine/render/shader.h"
#include "gems/views/gem.h"
#include "gems/views/gpu_gem_impl.h"

namespace Velmo::Gems {

float Vector3Extensions::MaxAbsComponent(Engine::Vector3 v) {
  float best = std::fabs(v.y) > std::fabs(v.x) ? v.y : v.x;
  if (std::fabs(v.z) > std::fabs(best)) best = v.z;
  return best;
}

void GemManager::Init() {
  steps.clear();
  details.clear();
  steps.reserve(1024);
  details.reserve(1024);
  moves.Reserve(1024);
  toVisit.reserve(1024 / 64);
  slices.Reserve(1024);
  fades.Reserve(1024);
  blinksToStart.reserve(1024);
  sparklesToSettle.reserve(1024);
  joining.reserve(64);
}

static_assert(sizeof(GemManager::Step) == 32, "two steps to a cache line");
static_assert(sizeof(GemManager::Detail) == 64, "a detail is one cache line");

void GemManager::Reserve(size_t moreGems) {
  steps.reserve(steps.size() + joining.size() + moreGems);
  details.reserve(steps.capacity());
  toVisit.reserve((steps.capacity() + 63) / 64);
  slices.Reserve(steps.capacity());
  fades.Reserve(steps.capacity());
  moves.Reserve(joining.size() + moreGems);
}

void GemManager::TakeInputs(size_t slot) {
  Step& s = steps[slot];
  Detail& d = details[slot];
  Gem& gem = *d.gem;
  // The frame index stands until the next walk, whatever the new offset.
  if (!s.frameIndexSet && s.offsetFrames != gem.randomVirtualRotationAsFrameIndex) {
    s.frameIndex = s.offsetFrames + lastSharedFrames;
    s.frameIndexSet = true;
  }
  MarkToVisit(slot);  // filed again for what it waits for now
  s.offsetFrames = gem.randomVirtualRotationAsFrameIndex;
  s.sparkleAlpha = nullptr;
  s.sparkleFrames = nullptr;
  s.sparkleFrameCount = 0;
  d.sparkleRenderer = nullptr;
  d.sparkleIndex = 0;
  d.gemPRS = nullptr;
  if (!s.isGPU) return;
  const GPUGemImpl& gpu = *d.GPU();
  const bool inSpace = gpu.SpritesSpace() != nullptr;
  if (inSpace != s.inSpace) s.poseWritten = false;  // the version written is of the other kind
  s.inSpace = inSpace;
  moves.Watch(*d.transform, &gem,
              inSpace ? Engine::PoseChangeList::Scope::Local : Engine::PoseChangeList::Scope::World);
  // The plain sprite when there is one, as everywhere else (a gem has one of the two).
  if (const auto g = gpu.GemSprite(); g.IsInitialized())
    d.gemPRS = &g.Renderer->PRSArray()[static_cast<size_t>(g.index)];
  else if (const auto b = gpu.GemBlurSprite(); b.IsInitialized())
    d.gemPRS = &b.Renderer->PRSArray()[static_cast<size_t>(b.index)];
  d.blink = gpu.BlinkInputsNow();
  const GPURendererSparkle::GPUSprite sparkle = gpu.SparkleSprite();
  d.sparkleRenderer = sparkle.Renderer;
  d.sparkleIndex = sparkle.index;
  if (gem.enableSparkle && sparkle.IsInitialized() && gem.gemInfos && gem.gemInfos->sparklesInfos.HasSparkle() &&
      !gem.gemInfos->sparklesInfos.Frames->empty()) {
    const std::vector<Engine::Vector2>& frames = *gem.gemInfos->sparklesInfos.Frames;
    if (frames.size() > UINT16_MAX) throw std::length_error("[GemManager] Too many sparkle frames.");
    s.sparkleAlpha = sparkle.Renderer->AlphaOf(sparkle);
    s.sparkleFrames = frames.data();
    s.sparkleFrameCount = static_cast<uint16_t>(frames.size());
  }
}

void GemManager::Append(Gem* gem) {
  const size_t slot = steps.size();
  gem->managerSlot = static_cast<int>(slot);
  Step& s = steps.emplace_back();
  s.live = true;
  s.isGPU = dynamic_cast<GPUGemImpl*>(gem) != nullptr;
  s.frameIndex = gem->frameIndex;
  s.frameIndexSet = true;
  Detail& d = details.emplace_back();
  d.gem = gem;
  d.transform = &gem->GetTransform();
  if (s.isGPU) d.sparkleBlink = d.GPU()->sparkleBlink;
  toVisit.resize((steps.size() + 63) / 64);
  slices.Resize(steps.size());
  fades.Resize(steps.size());
  TakeInputs(slot);
}

GemManager::Step* GemManager::StepFor(const Gem& gem) {
  if (!gem.manager || gem.managerSlot < 0) return nullptr;
  return &gem.manager->steps[static_cast<size_t>(gem.managerSlot)];
}

GemManager::Detail* GemManager::DetailFor(const Gem& gem) {
  if (!gem.manager || gem.managerSlot < 0) return nullptr;
  return &gem.manager->details[static_cast<size_t>(gem.managerSlot)];
}

void GemManager::Refresh(Gem& gem) {
  if (gem.manager && gem.managerSlot >= 0) gem.manager->TakeInputs(static_cast<size_t>(gem.managerSlot));
}

float GemManager::FrameIndexOf(const Gem& gem) {
  const Step* s = StepFor(gem);
  if (!s) return gem.frameIndex;
  return s->frameIndexSet ? s->frameIndex : s->offsetFrames + gem.manager->lastSharedFrames;
}

void GemManager::SetFrameIndexOf(Gem& gem, float value) {
  gem.frameIndex = value;
  if (Step* s = StepFor(gem)) {
    s->frameIndex = value;
    s->frameIndexSet = true;
    gem.manager->MarkToVisit(static_cast<size_t>(gem.managerSlot));  // which takes the frame again
  }
}

void GemManager::ForgetPose(const Gem& gem) {
  if (Step* s = StepFor(gem)) {
    s->poseWritten = false;
    gem.manager->MarkToVisit(static_cast<size_t>(gem.managerSlot));
  }
}

void GemManager::Leave(size_t slot) {
  Gem* gem = details[slot].gem;
  gem->frameIndex = FrameIndexOf(*gem);
  if (steps[slot].isGPU) {
    moves.Unwatch(*details[slot].transform);
    details[slot].GPU()->sparkleBlink = details[slot].sparkleBlink;
  }
  slices.Forget(slot);
  fades.Forget(slot);
  gem->managerSlot = -1;
  gem->manager = nullptr;
  steps[slot] = {};
  details[slot] = {};
}

void GemManager::AddGem(Gem* gem) {
  if (gem->managerSlot != -1) return;
  gem->manager = this;
  if (walking) {
    gem->managerSlot = -2;
    joining.push_back(gem);
    return;
  }
  Append(gem);
}

void GemManager::RemoveGem(Gem* gem) {
  if (gem->managerSlot == -2) {
    std::erase(joining, gem);
  } else if (gem->managerSlot >= 0) {
    // A hole until the next compaction, so that a running walk keeps its positions.
    Leave(static_cast<size_t>(gem->managerSlot));
    ++holes;
  }
  gem->managerSlot = -1;
  gem->manager = nullptr;
}

void GemManager::RemoveAllGems() {
  for (size_t slot = 0; slot < steps.size(); ++slot)
    if (steps[slot].live) Leave(slot);
  for (Gem* gem : joining) {
    gem->managerSlot = -1;
    gem->manager = nullptr;
  }
  joining.clear();
  if (walking) {
    holes = steps.size();
    return;
  }
  steps.clear();
  details.clear();
  toVisit.clear();
  slices.Resize(0);
  fades.Resize(0);
  scheduled = false;
  holes = 0;
}

size_t GemManager::GemCount() const { return steps.size() - holes + joining.size(); }

void GemManager::Compact() {
  if (holes == 0) return;
  size_t kept = 0;
  for (size_t slot = 0; slot < steps.size(); ++slot)
    if (steps[slot].live) {
      details[slot].gem->managerSlot = static_cast<int>(kept);
      steps[kept] = steps[slot];
      details[kept++] = details[slot];
    }
  steps.resize(kept);
  details.resize(kept);
  holes = 0;
  // The marks and wheels are by slot: the next walk is a whole one, which files every gem anew.
  toVisit.assign((kept + 63) / 64, 0);
  slices.Resize(kept);
  fades.Resize(kept);
  scheduled = false;
}

namespace {

// Asks for the line at p. Not __builtin_prefetch: the compiler may drop that when nothing
// else under its condition has an effect.
inline void PrefetchLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

// Asks for the line at p to be written: taken for ownership ahead, so that the write does not
// wait for it.
inline void PrefetchLineToWrite(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p, 1);
#endif
}

// Asks for the lines of an object that the walk will read soon.
template <size_t Bytes>
void Prefetch(const void* object) {
  const char* p = static_cast<const char*>(object);
  for (size_t line = 0; line < Bytes; line += 64) __builtin_prefetch(p + line);
}

// How many slots ahead the walk prefetches what a step reads outside the steps: far enough to
// hide a memory read behind the work on the slots between.
constexpr size_t kPrefetchDistance = 16;
// How many marked slots ahead a walk over them asks for their steps, and for what a visit reads
// outside the step.
constexpr size_t kStepsAhead = 16, kTargetsAhead = 8;

// The marked slots (a bit per slot, 64 to a word) in order, as they stand when asked.
class MarkCursor {
 public:
  static constexpr size_t End = SIZE_MAX;
  explicit MarkCursor(const std::vector<uint64_t>& marks) : marks(marks) {}
  // The first marked slot after the last one returned, or End.
  size_t Next() {
    for (size_t word = next >> 6; word < marks.size(); ++word) {
      const uint64_t left = marks[word] & (word == next >> 6 ? ~uint64_t{0} << (next & 63) : ~uint64_t{0});
      if (left) {
        const size_t slot = word * 64 + static_cast<size_t>(std::countr_zero(left));
        next = slot + 1;
        return slot;
      }
    }
    next = marks.size() * 64;
    return End;
  }

 private:
  const std::vector<uint64_t>& marks;
  size_t next = 0;
};

}  // namespace

void GemManager::BeginWalk() {
  Compact();
  walking = true;
}

void GemManager::EndWalk() {
  walking = false;
  Compact();
  for (Gem* gem : joining) Append(gem);
  joining.clear();
}

template <class Visit, class Finish>
void GemManager::Walk(Visit&& visit, Finish&& finish) {
  BeginWalk();
  const size_t count = steps.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count) {
      const size_t at = i + kPrefetchDistance;
      const Step& ahead = steps[at];
      if (ahead.isGPU) {
        // Only what the step reads outside the steps: the blink state.
        if (ahead.sparkleAlpha) __builtin_prefetch(ahead.sparkleAlpha);
      } else if (ahead.live) {
        Prefetch<sizeof(Gem)>(details[at].gem);
        Prefetch<sizeof(Engine::Transform)>(details[at].transform);
      }
    }
    if (steps[i].live) visit(i);
  }
  finish();
  EndWalk();
}

template <class Visit, class Finish>
void GemManager::WalkMarked(Visit&& visit, Finish&& finish) {
  BeginWalk();
  // Two cursors run ahead over the marks: the farther asks for the steps, the nearer, once a
  // step came, for what its visit reads outside it (the visits are as good as random in
  // memory). The walk's own cursor reads the marks again after each visit: a slot marked by it
  // further on is visited in this walk.
  MarkCursor walk(toVisit), steps_(toVisit), targets(toVisit);
  auto askStep = [&](size_t slot) {
    if (slot != MarkCursor::End) PrefetchLine(&steps[slot]);
  };
  auto askTargets = [&](size_t slot) {
    if (slot == MarkCursor::End) return;
    const Step& ahead = steps[slot];
    if (ahead.sparkleAlpha) PrefetchLine(ahead.sparkleAlpha);
    if (!ahead.poseWritten || !ahead.isGPU) PrefetchLine(&details[slot]);
  };
  for (size_t k = 0; k < kStepsAhead; ++k) askStep(steps_.Next());
  for (size_t k = 0; k < kTargetsAhead; ++k) askTargets(targets.Next());
  for (size_t slot; (slot = walk.Next()) != MarkCursor::End;) {
    askStep(steps_.Next());
    askTargets(targets.Next());
    toVisit[slot >> 6] &= ~(uint64_t{1} << (slot & 63));
    if (steps[slot].live) visit(slot);
  }
  finish();
  EndWalk();
}

void GemManager::UpdateAutomaticRotationPerSecond() {
  automaticRotationPerSecond = twopif / static_cast<float>(Engine::Random::Default().Range(5, 10));
}

void GemManager::LateUpdate() {
  automaticRotation += Engine::Time::DeltaTime() * automaticRotationPerSecond;
  if (automaticRotation > twopif) {
    automaticRotation = std::fmod(automaticRotation, twopif);
    UpdateAutomaticRotationPerSecond();
  }
  gyroRotation += Vector3Extensions::MaxAbsComponent(Engine::Gyroscope::Current().RotationRateUnbiased()) / 10.0f;
  float rotation = automaticRotation + gyroRotation;
  if (rotation < 0) {
    gyroRotation += gyroPatchSizeWhenNegative;
    rotation += gyroPatchSizeWhenNegative;
  }
  const float angle = std::fmod(rotation, twopif);
  Engine::Shader::SetGlobalFloat("frameIndex", angle / twopif);
  const float sharedFrames = angle * angleToframeCoeff;
  const bool shadows = areShadowsOutdated;
  TakeMoves();
  Compact();
  auto visit = [&](size_t slot) {
    Step& s = steps[slot];
    if (s.isGPU) {
      // Full lists are written out at once rather than grown (a turn's wrap brings many
      // gems onto sparkle frames in one step).
      if (blinksToStart.size() == blinksToStart.capacity() || sparklesToSettle.size() == sparklesToSettle.capacity())
        WriteSparkles();
      Engine::Vector2 pos;
      const auto write = GPUGemImpl::AnimateFrame(s, details[slot], sharedFrames, shadows, pos);
      const auto at = static_cast<uint32_t>(slot);
      if (write == GPUGemImpl::SparkleWrite::Settle) sparklesToSettle.push_back({at, s.sparkleAlpha});
      if (write == GPUGemImpl::SparkleWrite::StartBlink) {
        blinksToStart.push_back({at, pos});
        PrefetchLine(&details[slot]);  // what the start reads first, asked for well ahead
      }
      Schedule(slot, sharedFrames, write == GPUGemImpl::SparkleWrite::StartBlink);
      return;
    }
    // Blinks start in the order of the walk, whatever the gem's back-end.
    WriteSparkles();
    Gem& gem = *details[slot].gem;
    gem.UpdateGem();
    gem.SetFrameIndex(gem.randomVirtualRotationAsFrameIndex + sharedFrames);
    gem.TryBlinkSparkle();
    if (shadows) gem.AdaptShadowPosition();
    if (gem.managerSlot >= 0) MarkToVisit(static_cast<size_t>(gem.managerSlot));  // visited in every frame
  };
  auto finish = [&] {
    WriteSparkles();
    scheduled = true;  // unless gems left during the walk (the compaction after it)
  };
  // The wheels hold while the turn only moved on since the whole walk that filed them.
  const bool whole = shadows || !scheduled || sharedFrames < lastSharedFrames;
  lastSharedFrames = sharedFrames;
  if (whole) {
    std::fill(toVisit.begin(), toVisit.end(), 0);
    slices.ForgetAll();
    fades.ForgetAll();
    Walk(visit, finish);
  } else {
    slices.MarkDue(sharedFrames, toVisit);
    fades.MarkDue(fadeSum, toVisit);
    WalkMarked(visit, finish);
  }
  // What the sparkles' upload, after the walk, takes off their alphas in this frame.
  fadeSum += GPURendererSparkle::FadeSpeed * Engine::Time::DeltaTime();
  areShadowsOutdated = false;
}

void GemManager::Schedule(size_t slot, float sharedFrames, bool blinkStarted) {
  const Step& s = steps[slot];
  slices.Forget(slot);
  fades.Forget(slot);
  if (!s.sparkleAlpha) return;
  // Woken a little early: the sums here round otherwise than the fade's and the frame's.
  constexpr double kFadeEarly = 1e-4, kSliceEarly = 1e-3;
  constexpr float kOut = GPURendererSparkle::MinAlphaValue;
  const float alpha = blinkStarted ? 1.0f : *s.sparkleAlpha;  // a blink starts at 1
  const float frame = s.offsetFrames + sharedFrames;
  Engine::Vector2 pos;
  if (alpha > kOut && (blinkStarted || IsOnSparkleSlice(s, frame, pos))) {
    // Alphas fade by the same amount in every frame: it cannot be out before the fades have
    // summed up to what it is above the out value.
    fades.Set(slot, fadeSum + static_cast<double>(alpha - kOut) - kFadeEarly);
    return;
  }
  // Off a slice (or out on one: it has just started), a blink waits for the next slice.
  const size_t next = NextSparkleFrame(s, frame);
  if (next < s.sparkleFrameCount)
    slices.Set(slot, static_cast<float>(static_cast<double>(next) - SparkleInfos::sparkleFrameDelta - s.offsetFrames -
                                        kSliceEarly));
}

void GemManager::TakeMoves() {
  moves.Take([&](void* owner) {
    const int slot = static_cast<Gem*>(owner)->managerSlot;
    if (slot < 0) return;
    Step& s = steps[static_cast<size_t>(slot)];
    if (s.poseWritten && s.PoseVersionOf(*details[static_cast<size_t>(slot)].transform) != s.poseWrittenAt) {
      s.poseWritten = false;
      MarkToVisit(static_cast<size_t>(slot));
    }
  });
}

void GemManager::WriteSparkles() {
  // A few entries ahead: the detail, then the gem's PRS it points at and the transform's
  // matrices, and the line the start writes (the sparkle's PRS), which is as good as random in
  // memory: written cold, a wrap's thousands of starts wait on it.
  // A gem that left the walk since its visit has no detail.
  constexpr size_t kDetailAhead = 16, kTargetsAhead = 8;
  const size_t starts = blinksToStart.size();
  for (size_t k = 0; k < starts; ++k) {
    if (k + kDetailAhead < starts) PrefetchLine(&details[blinksToStart[k + kDetailAhead].slot]);
    if (k + kTargetsAhead < starts) {
      const Detail& ahead = details[blinksToStart[k + kTargetsAhead].slot];
      if (ahead.gemPRS) PrefetchLine(ahead.gemPRS);
      if (ahead.transform) ahead.transform->PrefetchPose();
      if (ahead.sparkleRenderer)
        PrefetchLineToWrite(&ahead.sparkleRenderer->PRSArray()[static_cast<size_t>(ahead.sparkleIndex)]);
    }
    const BlinkStart& start = blinksToStart[k];
    Detail& d = details[start.slot];
    if (!d.gem) continue;
    GPUGemImpl::StartWalkBlink(steps[start.slot], d, start.pos);
    MarkToVisit(start.slot);  // its sparkle settles in the next walk
  }
  blinksToStart.clear();
  const size_t settles = sparklesToSettle.size();
  for (size_t k = 0; k < settles; ++k) {
    if (k + kDetailAhead < settles) {
      const SparkleToSettle& ahead = sparklesToSettle[k + kDetailAhead];
      PrefetchLine(&details[ahead.slot]);
      PrefetchLine(ahead.alpha);
    }
    const SparkleToSettle& settle = sparklesToSettle[k];
    const Detail& d = details[settle.slot];
    if (!d.gem || !(*settle.alpha > GPURendererSparkle::MinAlphaValue)) continue;
    d.sparkleRenderer->SetRotation(d.SparkleSprite(), d.settledSparkleAngle);
  }
  sparklesToSettle.clear();
}

void GemManager::ForceUpdateTransforms() {
  const bool shadows = areShadowsOutdated;
  Walk(
      [&](size_t slot) {
        Gem& gem = *details[slot].gem;
        gem.UpdateGem();
        if (shadows) gem.AdaptShadowPosition();
      },
      [] {});
  areShadowsOutdated = false;
}

}  // namespace Velmo::Gems
