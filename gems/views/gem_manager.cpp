#include "gems/views/gem_manager.h"

#include <algorithm>
#include <cmath>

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
  gems.clear();
  gems.reserve(1024);
  joining.reserve(64);
}

static_assert(sizeof(GemManager::Entry) == 64, "an entry is one cache line");

void GemManager::TakeInputs(Entry& e, Gem& gem) {
  e.offsetFrames = gem.randomVirtualRotationAsFrameIndex;
  e.sparkles = nullptr;
  e.sparkleRenderer = nullptr;
  e.sparkleIndex = 0;
  e.gemPRS = nullptr;
  GPUGemImpl* gpu = e.GPU();
  if (!gpu) return;
  const bool inSpace = gpu->SpritesSpace() != nullptr;
  if (inSpace != e.inSpace) e.poseWritten = false;  // the version written is of the other kind
  e.inSpace = inSpace;
  // The plain sprite when there is one, as everywhere else (a gem has one of the two).
  if (const auto s = gpu->GemSprite(); s.IsInitialized())
    e.gemPRS = &s.Renderer->PRSArray()[static_cast<size_t>(s.index)];
  else if (const auto b = gpu->GemBlurSprite(); b.IsInitialized())
    e.gemPRS = &b.Renderer->PRSArray()[static_cast<size_t>(b.index)];
  const GPURendererSparkle::GPUSprite sparkle = gpu->SparkleSprite();
  e.sparkleRenderer = sparkle.Renderer;
  e.sparkleIndex = sparkle.index;
  if (gem.enableSparkle && sparkle.IsInitialized() && gem.gemInfos) e.sparkles = &gem.gemInfos->sparklesInfos;
}

GemManager::Entry GemManager::EntryOf(Gem* gem) {
  Entry e;
  e.gem = gem;
  e.isGPU = dynamic_cast<GPUGemImpl*>(gem) != nullptr;
  e.transform = &gem->GetTransform();
  e.frameIndex = gem->frameIndex;
  TakeInputs(e, *gem);
  return e;
}

GemManager::Entry* GemManager::EntryFor(const Gem& gem) {
  if (!gem.manager || gem.managerSlot < 0) return nullptr;
  return &gem.manager->gems[static_cast<size_t>(gem.managerSlot)];
}

void GemManager::Refresh(Gem& gem) {
  if (Entry* e = EntryFor(gem)) TakeInputs(*e, gem);
}

void GemManager::Leave(Entry& e) {
  e.gem->frameIndex = e.frameIndex;
  e.gem->managerSlot = -1;
  e.gem->manager = nullptr;
  e = {};
}

void GemManager::AddGem(Gem* gem) {
  if (gem->managerSlot != -1) return;
  gem->manager = this;
  if (walking) {
    gem->managerSlot = -2;
    joining.push_back(gem);
    return;
  }
  gem->managerSlot = static_cast<int>(gems.size());
  gems.push_back(EntryOf(gem));
}

void GemManager::RemoveGem(Gem* gem) {
  if (gem->managerSlot == -2) {
    std::erase(joining, gem);
  } else if (gem->managerSlot >= 0) {
    // A hole until the next compaction, so that a running walk keeps its positions.
    Leave(gems[static_cast<size_t>(gem->managerSlot)]);
    ++holes;
  }
  gem->managerSlot = -1;
  gem->manager = nullptr;
}

void GemManager::RemoveAllGems() {
  for (Entry& e : gems)
    if (e.gem) Leave(e);
  for (Gem* gem : joining) {
    gem->managerSlot = -1;
    gem->manager = nullptr;
  }
  joining.clear();
  if (walking) {
    holes = gems.size();
    return;
  }
  gems.clear();
  holes = 0;
}

size_t GemManager::GemCount() const { return gems.size() - holes + joining.size(); }

void GemManager::Compact() {
  if (holes == 0) return;
  size_t kept = 0;
  for (const Entry& e : gems)
    if (e.gem) {
      e.gem->managerSlot = static_cast<int>(kept);
      gems[kept++] = e;
    }
  gems.resize(kept);
  holes = 0;
}

namespace {

// Asks for the lines of an object that the walk will read soon.
template <size_t Bytes>
void Prefetch(const void* object) {
  const char* p = static_cast<const char*>(object);
  for (size_t line = 0; line < Bytes; line += 64) __builtin_prefetch(p + line);
}

// How many entries ahead the walk prefetches: far enough to hide a memory read behind the
// work on the entries between.
constexpr size_t kPrefetchDistance = 16;
// How many entries ahead the walk prepares: by then what was prefetched for the entry has come,
// so what it says (a blink about to start) can lead to prefetching more.
constexpr size_t kPrepareDistance = 8;

}  // namespace

template <class Visit, class Prepare>
void GemManager::Walk(Visit&& visit, Prepare&& prepare, bool readPoses) {
  Compact();
  walking = true;
  const size_t count = gems.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count) {
      const Entry& ahead = gems[i + kPrefetchDistance];
      if (ahead.isGPU) {
        // Only what the step reads outside the list: the pose version and the blink state.
        if (readPoses) ahead.transform->PrefetchVersion();
        if (ahead.sparkles) ahead.sparkleRenderer->PrefetchBlinkState(ahead.SparkleSprite());
      } else if (ahead.gem) {
        Prefetch<sizeof(Gem)>(ahead.gem);
        Prefetch<sizeof(Engine::Transform)>(ahead.transform);
      }
    }
    if (i + kPrepareDistance < count)
      if (const Entry& soon = gems[i + kPrepareDistance]; soon.gem) prepare(soon);
    if (Entry& e = gems[i]; e.gem) visit(e);
  }
  walking = false;
  Compact();
  for (Gem* gem : joining) {
    gem->managerSlot = static_cast<int>(gems.size());
    gems.push_back(EntryOf(gem));
  }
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
  const uint64_t changesBefore = Engine::Transform::ChangeCount();
  const bool posesStill = changesBefore == posesCheckedAt;
  auto prepare = [&](const Entry& e) {
    if (!e.sparkles) return;
    const GPURendererSparkle::GPUSprite sparkle = e.SparkleSprite();
    // A sparkle to settle, or a blink that is about to start: what its step will touch.
    if (e.sparkleToSettle) sparkle.Renderer->PrefetchPlacement(sparkle);
    Engine::Vector2 pos;
    if (e.sparkles->IsSparkleOnFrame(e.offsetFrames + sharedFrames, pos) && !sparkle.Renderer->IsBlinking(sparkle)) {
      e.GPU()->PrefetchBlinkStart();
      if (e.gemPRS) __builtin_prefetch(e.gemPRS);
      sparkle.Renderer->PrefetchPlacement(sparkle);
    }
  };
  Walk(
      [&](Entry& e) {
        if (GPUGemImpl* gpu = e.GPU()) {
          gpu->AnimateFrame(e, sharedFrames, shadows, posesStill);
          return;
        }
        Gem& gem = *e.gem;
        gem.UpdateGem();
        gem.SetFrameIndex(gem.randomVirtualRotationAsFrameIndex + sharedFrames);
        gem.TryBlinkSparkle();
        if (shadows) gem.AdaptShadowPosition();
      },
      prepare, !posesStill);
  // A transform that moved during the walk may belong to a gem visited before it moved.
  posesCheckedAt = Engine::Transform::ChangeCount() == changesBefore ? changesBefore : ~uint64_t{0};
  areShadowsOutdated = false;
}

void GemManager::ForceUpdateTransforms() {
  const bool shadows = areShadowsOutdated;
  Walk(
      [&](Entry& e) {
        e.gem->UpdateGem();
        if (shadows) e.gem->AdaptShadowPosition();
      },
      [](const Entry&) {});
  areShadowsOutdated = false;
}

}  // namespace Velmo::Gems
