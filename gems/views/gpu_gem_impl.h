#pragma once
// GPUGemImpl: a gem drawn through the batched GPU sprite renderer: its picture is a slot of a
// gem renderer (GPURendererGem, or GPURendererGemBlur while it flies with motion blur), its
// shadow one of a basic renderer and its sparkle one of a sparkle renderer; it owns no scene
// objects for them. GemManager calls AnimateFrame in the frames the gem can change in (a move,
// a blink to start or settle, shadows placed again): UpdateGem writes the gem's pose into its
// slots, unless the transform's pose version is the one last written (most board gems
// stand still). A gem made under a GPUSpriteSpace (the board) keeps its sprites in that space:
// its pose there is its local pose, so moving the board leaves its sprites as they are; a gem
// moved under another parent takes that parent's space (or the world's) at its next update.
// The board and the game's gem factory make these.
#include <memory>
#include <string>

#include "engine/render/texture_array.h"
#include "gems/gpu/gpu_renderer_basic.h"
#include "gems/gpu/gpu_renderer_gem.h"
#include "gems/gpu/gpu_renderer_sparkle.h"
#include "gems/views/gem.h"
#include "gems/views/gem_manager.h"

namespace Velmo::Gems {

class GPUGemImpl final : public Gem {
 public:
  // The layers of gems made afterwards: with blur, and without.
  static void SetInstantiateDefaultLayers(const std::string& layerNameForGemsWithBlur,
                                          const std::string& layerNameForGemsWithoutBlur);
  // The layer indexes: as set, else "GAME_BOARD" (without blur) and "GAME_FRONT" (with).
  static int DefaultLayer();
  static int DefaultLayerBlur();
  // A gem "Gem" under the parent at the world position; its sprites stay hidden while the
  // parent is inactive.
  static GPUGemImpl& Instantiate(const std::string& gemID, Engine::Transform* parentTransform, bool blur,
                                 Engine::Vector3 position);
  // Makes ahead the gem, shadow and sparkle renderers that many gems of a few kinds made later
  // under the parent will take (a board's slots), and GemManager's room for them, so that
  // filling the board makes none in its frames.
  static void ReserveRenderers(int gems, Engine::Transform* parentTransform);
  // The kinds ReserveRenderers leaves room for, each with a part-full renderer per family.
  static constexpr int ReservedKinds = 24;
  // The stencil state of the four shared materials: inside (1, less or equal, keep) or
  // outside (0, always, keep) the mask.
  static void SetMaterialsVisibleInsideMask(bool inside);

  using Gem::SetSortingLayer;
  void SetSortingLayer(const std::string& layerName) override {
    SetSortingLayer(layerName, GemOrder, ShadowOrder, SparkleOrder);
  }
  void SetSortingLayer(const std::string& layerName, int orderGem, int orderShadow, int orderSparkle);
  void SetBlurFlagForNextLayerChange(bool enable) { wantBlur = enable; }
  void ResetBlurPosition();

  void CopyAspectFrom(const Gem& gem) override;
  void AdaptShadowPosition() override;
  void SetAlpha(float value) override;
  std::pair<std::string, int> GetDepth() override;
  void SetScreenScaleInSparkleRenderer(float) override {}
  void UpdateGem() override;
  void TryBlinkSparkle() override;
  // What a step leaves for GemManager to write after its visit: a sparkle to settle (the angle
  // a blink started in the last step takes in UpdateGem's form), or a blink to start.
  enum class SparkleWrite { None, Settle, StartBlink };
  // GemManager's step for a GPU gem, from and into its step and detail: UpdateGem when the
  // transform moved, whether a blink starts at the gem's frame (at `blinkAt`), and the shadow
  // placed again when shadows are outdated. Whether the transform moved is the step's poseWritten
  // (GemManager clears it for the gems whose transform reported a change). A steady gem's step
  // reads its step alone (and its sparkle's alpha while it is on a sparkle frame); the gem and
  // its detail only when it writes the gem's own sprites.
  static SparkleWrite AnimateFrame(GemManager::Step& step, GemManager::Detail& detail, float sharedFrames,
                                   bool shadowsOutdated, Engine::Vector2& blinkAt);
  // The blink AnimateFrame asked for, from the gem's detail (which keeps what it reads of the
  // gem, and its transform), with the sparkle at that position; the step is written, not read.
  static void StartWalkBlink(GemManager::Step& step, GemManager::Detail& detail, Engine::Vector2 pos);
  // What a blink's start reads of the gem now, besides its pose.
  GemManager::BlinkInputs BlinkInputsNow() const {
    const float r = ParentRatio();
    return {r, {sparkleSpriteSize.x * r, sparkleSpriteSize.y * r}};
  }
  void OnEnable() override;
  void OnDisable() override;

  // The sprites (empty handles when not in use).
  GPURendererGem::GPUSprite GemSprite() const { return gpuSpriteGem; }
  GPURendererGemBlur::GPUSprite GemBlurSprite() const { return gpuSpriteGemBlur; }
  GPURendererBasic::GPUSprite ShadowSprite() const { return gpuSpriteShadow; }
  GPURendererSparkle::GPUSprite SparkleSprite() const { return gpuSpriteSparkle; }
  bool WantBlur() const { return wantBlur; }
  // The space the sprites are kept in (the gem's parent), null for the world.
  Engine::Transform* SpritesSpace() const { return space; }

 protected:
  void CreateHierarchy() override {}
  void LoadGemData(const std::string& gemID) override;
  void ApplyGemDataToRenderers() override;
  void AdaptLayout() override;
  void SetRendererAngleOffset(float value) override;
  void TryEnableSparkle(bool active) override;
  float GetAlpha() override;
  void TryEnableShadow(bool enable) override;
  void StartBlinkingSparkleRenderer(Engine::Vector2 pos, std::function<void()> callback) override;
  std::array<Engine::GameObject*, 3> GetGraphicComponents() override { return {nullptr, nullptr, nullptr}; }
  void CleanMaterialReferences() override;
  void SetActive(bool active);

 private:
  static void MakeSharedMaterials();
  // The gem sprite in use, plain or blurred, as one view.
  template <class F>
  auto WithGemSprite(F&& f);

  // The next AnimateFrame runs UpdateGem whatever the pose: called by whatever changes what
  // UpdateGem writes (sprites, shadow offset and visibility, a new blink).
  void ForgetPose();
  // The blink of TryBlinkSparkle, once it is to start at that sparkle position, for the gem's
  // matrix into its sprites' space (ToSpaceMatrix) and PRS, on the sparkle sprite with the
  // blink inputs (the gem's own, or as its GemManager detail keeps them); it reads and writes
  // nothing of the gem. Returns where the sparkle blinks, relative to the gem.
  static GemManager::SparkleBlink StartSparkleBlink(Engine::Vector2 pos, const Engine::Matrix4x4& toSpace,
                                                    Engine::Vector4 prs, GPURendererSparkle::GPUSprite sparkle,
                                                    const GemManager::BlinkInputs& in);
  // Where the sparkle blinks: in the gem's GemManager detail while it is registered there, else
  // the gem's own.
  GemManager::SparkleBlink& SparkleBlinkNow() {
    GemManager::Detail* d = GemManager::DetailFor(*this);
    return d ? d->sparkleBlink : sparkleBlink;
  }
  // The gem's PRS in the space of its sprites.
  Engine::Vector4 SpacePRS() const { return PRSInSpace(*transform, space); }
  // Takes the space of the gem's parent now, moving its sprites there when it is another one.
  void FollowParentSpace();
  // The angle UpdateGem gives a blinking sparkle, in radians, for the gem's PRS.
  static float SparkleAngle(Engine::Vector4 prs, const GemManager::SparkleBlink& blink) {
    return prs.z + blink.localAngle * Engine::Mathf::Deg2Rad;
  }

  // The gem's transform, kept for the per-frame update (one pointer less to follow).
  Engine::Transform* transform = nullptr;
  // The space of the sprites, and the parent it was taken from.
  Engine::Transform* space = nullptr;
  const Engine::Transform* spaceTakenUnder = nullptr;
  bool wantBlur = false;
  GPURendererSparkle::GPUSprite gpuSpriteSparkle;
  GPURendererGem::GPUSprite gpuSpriteGem;
  GPURendererGemBlur::GPUSprite gpuSpriteGemBlur;
  GPURendererBasic::GPUSprite gpuSpriteShadow;
  Engine::Vector2 currentShadowLocalOffset;
  // Where the sparkle blinks while the gem is not registered with GemManager (SparkleBlinkNow).
  GemManager::SparkleBlink sparkleBlink;
  std::shared_ptr<Engine::Texture2DArray> gemTexture;

  static inline std::shared_ptr<Engine::Material> sharedGPUSparkleMaterial, sharedGPUShadowMaterial,
      sharedGPUGemMaterial, sharedGPUGemBlurMaterial;
  static inline int defaultLayer = -1, defaultLayerBlur = -1;

  friend class GemManager;  // keeps sparkleBlink in the detail while the gem is registered
};

inline GPUGemImpl* GemManager::Detail::GPU() const { return static_cast<GPUGemImpl*>(gem); }

// Whether the frame is on a sparkle frame's slice (SparkleInfos::IsSparkleOnFrame; then `pos`
// is the sparkle's place), from the sparkle frames the step keeps (at least one). Without a
// branch on any of it: per gem, where the frame stands in its slice and whether it has a
// sparkle are as good as random.
inline bool IsOnSparkleSlice(const GemManager::Step& s, float frame, Engine::Vector2& pos) {
  const float f = frame + SparkleInfos::sparkleFrameDelta;
  const bool inTable = (frame >= 0) & (f < static_cast<float>(s.sparkleFrameCount));
  const auto i = static_cast<size_t>(inTable ? f : 0.0f);
  pos = s.sparkleFrames[i];
  return inTable & (f - static_cast<float>(i) < 0.5f) & (pos.x != SparkleInfos::NoSparkle);
}

// Whether a blink starts at the frame: on a sparkle frame's slice, on a sparkle that is not
// blinking (its alpha).
inline bool SparkleStartsAt(const GemManager::Step& s, float frame, float alpha, Engine::Vector2& pos) {
  return IsOnSparkleSlice(s, frame, pos) & !(alpha > GPURendererSparkle::MinAlphaValue);
}

// For a frame on no sparkle frame's slice: the first sparkle frame whose slice comes after it
// as the frame grows (sparkleFrameCount when none does).
inline size_t NextSparkleFrame(const GemManager::Step& s, float frame) {
  size_t i = 0;
  if (frame >= 0) {
    const float f = frame + SparkleInfos::sparkleFrameDelta;
    if (!(f < static_cast<float>(s.sparkleFrameCount))) return s.sparkleFrameCount;
    i = static_cast<size_t>(f) + 1;  // the slice of frame f's whole part, if any, has passed
  }
  while (i < s.sparkleFrameCount && s.sparkleFrames[i].x == SparkleInfos::NoSparkle) ++i;
  return i;
}

inline GPUGemImpl::SparkleWrite GPUGemImpl::AnimateFrame(GemManager::Step& s, GemManager::Detail& d,
                                                          float sharedFrames, bool shadowsOutdated,
                                                          Engine::Vector2& blinkAt) {
  SparkleWrite write = SparkleWrite::None;
  // With the pose unchanged the sprites hold what UpdateGem would write, but for a sparkle that
  // started blinking in the last frame: UpdateGem's form of its angle is written now.
  if (!s.poseWritten) {
    d.GPU()->GPUGemImpl::UpdateGem();
  } else if (s.sparkleToSettle) {
    write = SparkleWrite::Settle;  // only while it blinks, so no blink starts in this step
  }
  s.sparkleToSettle = false;
  s.frameIndexSet = false;  // the frame index is the offset plus the shared rotation again
  // TryBlinkSparkle from the step: its kind's sparkle frames and the gem's own sprite.
  if (s.sparkleAlpha && SparkleStartsAt(s, s.offsetFrames + sharedFrames, *s.sparkleAlpha, blinkAt))
    write = SparkleWrite::StartBlink;
  if (shadowsOutdated) d.GPU()->GPUGemImpl::AdaptShadowPosition();
  return write;
}

}  // namespace Velmo::Gems
