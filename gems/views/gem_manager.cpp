#include "gems/views/gem_manager.h"

#include <algorithm>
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
  blinksToStart.reserve(1024);
  sparklesToSettle.reserve(1024);
  joining.reserve(64);
}

static_assert(sizeof(GemManager::Step) == 32, "two steps to a cache line");
static_assert(sizeof(GemManager::Detail) == 64, "a detail is one cache line");

void GemManager::Reserve(size_t moreGems) {
  steps.reserve(steps.size() + joining.size() + moreGems);
  details.reserve(steps.capacity());
  moves.Reserve(joining.size() + moreGems);
}

void GemManager::TakeInputs(size_t slot) {
  Step& s = steps[slot];
  Detail& d = details[slot];
  Gem& gem = *d.gem;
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
  Detail& d = details.emplace_back();
  d.gem = gem;
  d.transform = &gem->GetTransform();
  TakeInputs(slot);
}

GemManager::Step* GemManager::StepFor(const Gem& gem) {
  if (!gem.manager || gem.managerSlot < 0) return nullptr;
  return &gem.manager->steps[static_cast<size_t>(gem.managerSlot)];
}

void GemManager::Refresh(Gem& gem) {
  if (gem.manager && gem.managerSlot >= 0) gem.manager->TakeInputs(static_cast<size_t>(gem.managerSlot));
}

void GemManager::Leave(size_t slot) {
  Gem* gem = details[slot].gem;
  gem->frameIndex = steps[slot].frameIndex;
  if (steps[slot].isGPU) moves.Unwatch(*details[slot].transform);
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

// Asks for the lines of an object that the walk will read soon.
template <size_t Bytes>
void Prefetch(const void* object) {
  const char* p = static_cast<const char*>(object);
  for (size_t line = 0; line < Bytes; line += 64) __builtin_prefetch(p + line);
}

// How many slots ahead the walk prefetches what a step reads outside the steps: far enough to
// hide a memory read behind the work on the slots between.
constexpr size_t kPrefetchDistance = 16;

}  // namespace

template <class Visit, class Finish>
void GemManager::Walk(Visit&& visit, Finish&& finish) {
  Compact();
  walking = true;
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
  walking = false;
  Compact();
  for (Gem* gem : joining) Append(gem);
  joining.clear();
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
  Walk(
      [&](size_t slot) {
        Step& s = steps[slot];
        if (s.isGPU) {
          // Full lists are written out at once rather than grown (a turn's wrap brings many
          // gems onto sparkle frames in one step).
          if (blinksToStart.size() == blinksToStart.capacity() ||
              sparklesToSettle.size() == sparklesToSettle.capacity())
            WriteSparkles();
          Engine::Vector2 pos;
          const auto write = GPUGemImpl::AnimateFrame(s, details[slot], sharedFrames, shadows, pos);
          const auto at = static_cast<uint32_t>(slot);
          if (write == GPUGemImpl::SparkleWrite::Settle) sparklesToSettle.push_back({at, s.sparkleAlpha});
          if (write == GPUGemImpl::SparkleWrite::StartBlink) blinksToStart.push_back({at, pos});
          return;
        }
        // Blinks start in the order of the walk, whatever the gem's back-end.
        WriteSparkles();
        Gem& gem = *details[slot].gem;
        gem.UpdateGem();
        gem.SetFrameIndex(gem.randomVirtualRotationAsFrameIndex + sharedFrames);
        gem.TryBlinkSparkle();
        if (shadows) gem.AdaptShadowPosition();
      },
      [&] { WriteSparkles(); });
  areShadowsOutdated = false;
}

void GemManager::TakeMoves() {
  moves.Take([&](void* owner) {
    const int slot = static_cast<Gem*>(owner)->managerSlot;
    if (slot < 0) return;
    Step& s = steps[static_cast<size_t>(slot)];
    if (s.poseWritten && s.PoseVersionOf(*details[static_cast<size_t>(slot)].transform) != s.poseWrittenAt)
      s.poseWritten = false;
  });
}

void GemManager::WriteSparkles() {
  // A few entries ahead: the detail, then the gem's PRS it points at and the transform's
  // matrices (the sparkle's own values are written, not read). A gem that left the walk since
  // its visit has no detail.
  constexpr size_t kDetailAhead = 16, kTargetsAhead = 8;
  const size_t starts = blinksToStart.size();
  for (size_t k = 0; k < starts; ++k) {
    if (k + kDetailAhead < starts) PrefetchLine(&details[blinksToStart[k + kDetailAhead].slot]);
    if (k + kTargetsAhead < starts) {
      const Detail& ahead = details[blinksToStart[k + kTargetsAhead].slot];
      if (ahead.gemPRS) PrefetchLine(ahead.gemPRS);
      if (ahead.transform) ahead.transform->PrefetchPose();
    }
    const BlinkStart& start = blinksToStart[k];
    Detail& d = details[start.slot];
    if (d.gem) GPUGemImpl::StartWalkBlink(steps[start.slot], d, start.pos);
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
