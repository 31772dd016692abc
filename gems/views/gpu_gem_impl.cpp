/*
 * Draws a gem as sprites in batched renderers and keeps them in step with its transform, alpha,
 * size, layer and parent space. ApplyGemDataToRenderers creates the sprites from the texture
 * LoadGemData fetched; UpdateGem then writes the pose, and CleanMaterialReferences gives
 * everything back. A gem with sprites uses either the plain or the blurred gem handle, and
 * WithGemSprite picks the one in use. Code that makes written poses stale calls ForgetPose, and
 * code that replaces handles calls FrameStateChanged. The four materials and the default layers
 * are static, shared by all gems.
 */
#include "gems/views/gpu_gem_impl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sorting_layers.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/gpu/gpu_sprite_shaders.h"
#include "gems/gpu/gpu_sprite_space.h"

namespace Velmo::Gems {

namespace {

Engine::Vector2 XY(Engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void GPUGemImpl::SetInstantiateDefaultLayers(const std::string& withBlur, const std::string& withoutBlur) {
  defaultLayerBlur = Engine::SortingLayers::NameToIndex(withBlur);
  defaultLayer = Engine::SortingLayers::NameToIndex(withoutBlur);
}

// A negative index, such as the initial -1, counts as not set; the fallback name is then looked up
// at each call.
int GPUGemImpl::DefaultLayer() { return defaultLayer >= 0 ? defaultLayer : Engine::SortingLayers::NameToIndex("GAME_BOARD"); }

int GPUGemImpl::DefaultLayerBlur() {
  return defaultLayerBlur >= 0 ? defaultLayerBlur : Engine::SortingLayers::NameToIndex("GAME_FRONT");
}

GPUGemImpl& GPUGemImpl::Instantiate(const std::string& gemID, Engine::Transform* parentTransform, bool blur,
                                    Engine::Vector3 position) {
  Engine::GameObject& object = Engine::GameObject::Create("Gem");
  object.GetTransform().SetParent(parentTransform, false);
  // Set after parenting: the parent is attached without keeping the world pose, so a position set
  // earlier would shift with the parent.
  object.GetTransform().SetPosition(position);
  GPUGemImpl& gem = object.AddComponent<GPUGemImpl>();
  // Must precede Init: ApplyGemDataToRenderers reads the flag to choose between the plain and the
  // blurred renderer.
  gem.wantBlur = blur;
  gem.Init(gemID);
  if (parentTransform && !parentTransform->GetGameObject().ActiveInHierarchy()) gem.SetActive(false);
  return gem;
}

void GPUGemImpl::ReserveRenderers(int gems, Engine::Transform* parentTransform) {
  // Clamped before the cast, since a negative count would turn into a huge size_t.
  if (auto manager = GemManager::Instance()) manager->Reserve(static_cast<size_t>(std::max(gems, 0)));
  if (!GPUSpriteManager::Instance()) return;  // no GPU gems in this application
  if (!sharedGPUGemMaterial) MakeSharedMaterials();
  Engine::Transform* space = GPUSpriteSpace::For(parentTransform);
  GPURendererGem::ReserveRenderers(gems, ReservedKinds, sharedGPUGemMaterial, DefaultLayer(), GemOrder, space);
  GPURendererBasic::ReserveRenderers(gems, ReservedKinds, sharedGPUShadowMaterial, DefaultLayer(), ShadowOrder, space);
  // Every sparkle draws the one sparkle sprite.
  GPURendererSparkle::ReserveRenderers(gems, 1, sharedGPUSparkleMaterial, DefaultLayer(), SparkleOrder, space);
}

void GPUGemImpl::MakeSharedMaterials() {
  RegisterGPUSpriteShaders();
  sharedGPUGemMaterial = Engine::Material::Create(GPUSpriteShaders::Gem);
  sharedGPUGemBlurMaterial = Engine::Material::Create(GPUSpriteShaders::GemBlur);
  sharedGPUSparkleMaterial = Engine::Material::Create(GPUSpriteShaders::Sparkle);
  sharedGPUShadowMaterial = Engine::Material::Create(GPUSpriteShaders::Basic);
  // The gem material is already set at this point, so the check in SetMaterialsVisibleInsideMask
  // does not call back here.
  SetMaterialsVisibleInsideMask(true);
}

void GPUGemImpl::SetMaterialsVisibleInsideMask(bool inside) {
  // The gem material stands for all four, which are made together. When they are made here they
  // first get the inside state, and the loop below then writes the state asked for.
  if (!sharedGPUGemMaterial) MakeSharedMaterials();
  for (const auto& m : {sharedGPUGemMaterial, sharedGPUGemBlurMaterial, sharedGPUSparkleMaterial, sharedGPUShadowMaterial}) {
    m->SetInt("_Stencil", inside ? 1 : 0);
    m->SetInt("_StencilComp", inside ? 4 : 8);
    m->SetInt("_StencilOp", 0);
  }
}

// Calls f with the renderer and handle in use, the plain sprite first. One of the two must be
// initialized, because the blurred renderer is dereferenced without a check. f is instantiated for
// both renderer types and has to return the same type for each.
template <class F>
auto GPUGemImpl::WithGemSprite(F&& f) {
  if (gpuSpriteGem.IsInitialized()) return f(*gpuSpriteGem.Renderer, gpuSpriteGem);
  return f(*gpuSpriteGemBlur.Renderer, gpuSpriteGemBlur);
}

void GPUGemImpl::LoadGemData(const std::string& gemID) {
  // Held until CleanMaterialReferences, which releases it in GemDB by the key in gemInfos.
  gemTexture = GemDB::GetGemTexture2DArray(gemID);
  Gem::LoadGemData(gemID);
}

void GPUGemImpl::ApplyGemDataToRenderers() {
  ForgetPose();
  if (!sharedGPUGemMaterial) MakeSharedMaterials();
  transform = &GetTransform();
  const Engine::Transform& t = *transform;
  // Remembers the parent the space was looked up from, so UpdateGem notices a new parent by
  // comparing one pointer. The space is taken before any sprite is made, because all of them have
  // to be created in the same one.
  spaceTakenUnder = t.Parent();
  space = GPUSpriteSpace::For(t.Parent());
  if (wantBlur)
    gpuSpriteGemBlur = GPURendererGemBlur::CreateNewSprite(gemTexture, sharedGPUGemBlurMaterial, gemSpriteSize.x,
                                                           gemSpriteSize.y, t, DefaultLayerBlur(), GemOrder, space);
  else
    gpuSpriteGem = GPURendererGem::CreateNewSprite(gemTexture, sharedGPUGemMaterial, gemSpriteSize.x, gemSpriteSize.y, t,
                                                   DefaultLayer(), GemOrder, space);
  SetRendererAngleOffset(randomVirtualRotation);
  if (hasSparkle() && sparkleSprite)
    gpuSpriteSparkle =
        GPURendererSparkle::CreateNewSprite(sparkleSprite, sharedGPUSparkleMaterial, t, DefaultLayer(), SparkleOrder, space);
  if (shadowSprite)
    gpuSpriteShadow =
        GPURendererBasic::CreateNewSprite(shadowSprite, sharedGPUShadowMaterial, t, DefaultLayer(), ShadowOrder, space);
  // Filters the flag again through hasSparkle for the gem data just applied, and reports the new
  // handles through FrameStateChanged.
  TryEnableSparkle(enableSparkle);
  UpdateGem();
}

void GPUGemImpl::SetRendererAngleOffset(float value) {
  WithGemSprite([&](auto& r, auto s) { r.SetLightAngle(s, value); });
}

// The renderer keeps its own copy of the light angle, so randomVirtualRotation is pushed to it
// again once the base class has copied the other gem's aspect.
void GPUGemImpl::CopyAspectFrom(const Gem& gem) {
  Gem::CopyAspectFrom(gem);
  SetRendererAngleOffset(randomVirtualRotation);
}

// A gem without sprites reads as fully transparent.
float GPUGemImpl::GetAlpha() {
  if (!gpuSpriteGem.IsInitialized() && !gpuSpriteGemBlur.IsInitialized()) return 0;
  return WithGemSprite([](auto& r, auto s) { return r.GetAlpha(s); });
}

void GPUGemImpl::SetAlpha(float value) {
  // A disabled shadow is left alone: TryEnableShadow hid it by setting its alpha to 0, and writing
  // the gem's alpha would bring it back.
  if (enableShadow && gpuSpriteShadow.IsInitialized()) gpuSpriteShadow.Renderer->SetAlpha(gpuSpriteShadow, value);
  WithGemSprite([&](auto& r, auto s) { r.SetAlpha(s, value); });
}

void GPUGemImpl::TryEnableSparkle(bool active) {
  enableSparkle = active && hasSparkle();
  FrameStateChanged();
}

void GPUGemImpl::ForgetPose() { GemManager::ForgetPose(*this); }

void GPUGemImpl::TryEnableShadow(bool enable) {
  enableShadow = enable;
  // UpdateGem skips the shadow while it is disabled, so its slot may hold an old pose. Forgetting
  // the pose makes the next step write it even if the gem stands still.
  ForgetPose();
  if (gpuSpriteShadow.IsInitialized()) gpuSpriteShadow.Renderer->SetAlpha(gpuSpriteShadow, enable ? 1.0f : 0.0f);
}

// Blinks start in TryBlinkSparkle or StartWalkBlink, which drive the sparkle sprite directly, so
// the callback route has no use for GPU gems.
void GPUGemImpl::StartBlinkingSparkleRenderer(Engine::Vector2, std::function<void()>) {
  throw std::logic_error("this should not be called with GPUSprites + TryBlinkSparkle is now virtual");
}

void GPUGemImpl::AdaptShadowPosition() {
  if (!gemInfos) return;
  const float theta = PRSFromTransform(GetTransform()).z;
  const auto& offset = gemInfos->shadowOffset;
  const float ox = offset.size() > 0 ? offset[0] : 0.0f, oy = offset.size() > 1 ? offset[1] : 0.0f;
  const float r = ParentRatio(), s = std::sin(theta), c = std::cos(theta);
  // The offset is local to the gem, so the gem's rotation is turned back out of it. With equal
  // components this is (-o, -o) rotated by -theta: for r = 2 and offset (3, 3), theta 0 gives (-6,
  // -6) and a quarter turn gives (-6, 6), which the gem's own rotation carries back to (-6, -6).
  // Missing offset entries count as 0.
  currentShadowLocalOffset = {r * (-s - c) * ox, r * (s - c) * oy};
  // UpdateGem is what places the shadow, so a gem at rest needs its pose written once more to show
  // the new offset.
  ForgetPose();
}


// Scales each sprite's base size by the parent ratio. Sizes are written here and not in UpdateGem,
// which covers only position, rotation and scale.
void GPUGemImpl::AdaptLayout() {
  const float r = ParentRatio();
  if (gpuSpriteGem.IsInitialized() || gpuSpriteGemBlur.IsInitialized())
    WithGemSprite([&](auto& renderer, auto s) { renderer.SetSize(s, {gemSpriteSize.x * r, gemSpriteSize.y * r}); });
  if (gpuSpriteSparkle.IsInitialized())
    gpuSpriteSparkle.Renderer->SetSize(gpuSpriteSparkle, {sparkleSpriteSize.x * r, sparkleSpriteSize.y * r});
  if (gpuSpriteShadow.IsInitialized())
    gpuSpriteShadow.Renderer->SetSize(gpuSpriteShadow, {shadowSpriteSize.x * r, shadowSpriteSize.y * r});
}

// Without a gem sprite the result is an empty name and order 0.
std::pair<std::string, int> GPUGemImpl::GetDepth() {
  if (!gpuSpriteGem.IsInitialized() && !gpuSpriteGemBlur.IsInitialized()) return {std::string(), 0};
  return WithGemSprite([](auto& r, auto) {
    return std::pair<std::string, int>{Engine::SortingLayers::IndexToName(r.SortingLayerIndex), r.SortingOrder};
  });
}

void GPUGemImpl::SetActive(bool active) {
  if (enableShadow && gpuSpriteShadow.IsInitialized()) gpuSpriteShadow.Renderer->SetActive(gpuSpriteShadow, active);
  // The sparkle gets false in both cases, so activating a gem does not bring an earlier sparkle
  // back.
  if (gpuSpriteSparkle.IsInitialized()) gpuSpriteSparkle.Renderer->SetActive(gpuSpriteSparkle, false);
  if (gpuSpriteGem.IsInitialized() || gpuSpriteGemBlur.IsInitialized())
    WithGemSprite([&](auto& r, auto s) { r.SetActive(s, active); });
}

void GPUGemImpl::OnEnable() {
  Gem::OnEnable();
  // The gem can be enabled before its sprites exist; ApplyGemDataToRenderers then does the first
  // pose write itself. Otherwise the pose is written again, as the gem may have moved while
  // hidden.
  if (gpuSpriteGem.IsInitialized() || gpuSpriteGemBlur.IsInitialized()) {
    SetActive(true);
    UpdateGem();
  }
}

void GPUGemImpl::OnDisable() {
  // The sprites are slots in shared renderers, not child objects, so they have to be hidden
  // explicitly when the gem is disabled.
  SetActive(false);
  Gem::OnDisable();
}

void GPUGemImpl::FollowParentSpace() {
  const Engine::Transform& t = *transform;
  // Recorded even when the space turns out the same, so that UpdateGem does not repeat the lookup
  // every time for a gem moved between parents of one space.
  spaceTakenUnder = t.Parent();
  Engine::Transform* now = GPUSpriteSpace::For(t.Parent());
  if (now == space) return;
  space = now;
  // Moving returns a new handle that replaces the old one; layer and order stay as they were.
  auto move = [&](auto& sprite) {
    if (sprite.IsInitialized())
      sprite = sprite.Renderer->MoveSprite(sprite, sprite.Renderer->SortingLayerIndex, sprite.Renderer->SortingOrder, now);
  };
  move(gpuSpriteGem);
  move(gpuSpriteGemBlur);
  move(gpuSpriteSparkle);
  move(gpuSpriteShadow);
  // The streak starts again from where the gem is in its new space.
  if (gpuSpriteGemBlur.IsInitialized()) {
    // The previous position was in the old space's coordinates, and a streak drawn from it would
    // join points of two different spaces. SpacePRS reads the space member, which already holds
    // the new one.
    const Engine::Vector4 prs = SpacePRS();
    gpuSpriteGemBlur.Renderer->SetBlurPreviousPosition(gpuSpriteGemBlur, {prs.x, prs.y});
  }
  FrameStateChanged();
}

// Writes the gem's pose to the gem sprite, a blinking sparkle and an enabled shadow. A gem without
// sprites is left alone.
void GPUGemImpl::UpdateGem() {
  if (!gpuSpriteGem.IsInitialized() && !gpuSpriteGemBlur.IsInitialized()) return;
  if (!transform) transform = &GetTransform();
  const Engine::Transform& t = *transform;
  // Comes before any pose is computed, since both the PRS and the matrix below depend on the
  // space.
  if (t.Parent() != spaceTakenUnder) FollowParentSpace();
  const Engine::Vector4 prs = SpacePRS();
  WithGemSprite([&](auto& r, auto s) { r.SetPRS(s, prs); });
  const Engine::Matrix4x4& toSpace = ToSpaceMatrix(t, space != nullptr);
  if (gpuSpriteSparkle.IsInitialized() && gpuSpriteSparkle.Renderer->IsBlinking(gpuSpriteSparkle)) {
    const GemManager::SparkleBlink& blink = SparkleBlinkNow();
    // The sparkle's offset is relative to the gem, so it follows the gem's movement and rotation.
    // For an unrotated gem of scale 1 at (5, 2), an offset of (1, 0) puts the sparkle at (6, 2).
    const Engine::Vector3 p = toSpace.MultiplyPoint({blink.localOffset.x, blink.localOffset.y, 0});
    gpuSpriteSparkle.Renderer->SetPRS(gpuSpriteSparkle, {p.x, p.y, SparkleAngle(prs, blink), prs.w});
  }
  if (enableShadow && gpuSpriteShadow.IsInitialized()) {
    const Engine::Vector3 p = toSpace.MultiplyPoint({currentShadowLocalOffset.x, currentShadowLocalOffset.y, 0});
    gpuSpriteShadow.Renderer->SetPRS(gpuSpriteShadow, {p.x, p.y, prs.z, prs.w});
  }
  // There is no step while the gem is not registered with GemManager. With poseWritten set,
  // AnimateFrame skips this method until the flag is cleared.
  if (GemManager::Step* s = GemManager::StepFor(*this)) {
    s->poseWrittenAt = s->PoseVersionOf(t);  // after the reads of the pose above
    s->poseWritten = true;
  }
}

void GPUGemImpl::StartWalkBlink(GemManager::Step& s, GemManager::Detail& d, Engine::Vector2 pos) {
  // The pose unchanged since the step, the gem sprite holds the PRS UpdateGem wrote for it.
  const Engine::Vector4 prs = d.gemPRS ? *d.gemPRS : d.GPU()->SpacePRS();
  // The step knows whether the sprites are in a space.
  d.sparkleBlink = StartSparkleBlink(pos, ToSpaceMatrix(*d.transform, s.inSpace), prs, d.SparkleSprite(), d.blink);
  // Kept for the settling write in the next step. StartBlinking was given the sum in degrees,
  // while UpdateGem adds in radians, and the two can differ by float rounding.
  d.settledSparkleAngle = SparkleAngle(prs, d.sparkleBlink);
  s.sparkleToSettle = true;
}

void GPUGemImpl::TryBlinkSparkle() {
  Engine::Vector2 pos;
  // The order matters: the handle is tested before its renderer is dereferenced. A sparkle that is
  // still blinking is not restarted.
  if (!enableSparkle || !gpuSpriteSparkle.IsInitialized() || !TryGetSparklePosAt(FrameIndex(), pos) ||
      gpuSpriteSparkle.Renderer->IsBlinking(gpuSpriteSparkle))
    return;
  if (!transform) transform = &GetTransform();
  // A new parent may not have been seen by UpdateGem yet, and the blink must be placed in the
  // space the sprites will be in.
  if (transform->Parent() != spaceTakenUnder) FollowParentSpace();
  SparkleBlinkNow() =
      StartSparkleBlink(pos, ToSpaceMatrix(*transform, space != nullptr), SpacePRS(), gpuSpriteSparkle, BlinkInputsNow());
  // Makes the next step run UpdateGem, which writes the sparkle's angle in its own form;
  // StartWalkBlink gets the same through sparkleToSettle.
  ForgetPose();
}

GemManager::SparkleBlink GPUGemImpl::StartSparkleBlink(Engine::Vector2 pos, const Engine::Matrix4x4& toSpace,
                                                       Engine::Vector4 prs, GPURendererSparkle::GPUSprite sprite,
                                                       const GemManager::BlinkInputs& in) {
  const Engine::Vector2 offset{pos.x * in.ratio, pos.y * in.ratio};
  const float angle = Engine::Random::Default().Range(0.0f, 360.0f);
  const Engine::Vector3 at = toSpace.MultiplyPoint({offset.x, offset.y, 0});
  GPURendererSparkle& sparkle = *sprite.Renderer;
  // StartBlinking takes degrees while the PRS holds radians: a gem turned by a quarter with a
  // random angle of 30 starts at 90 + 30 = 120.
  sparkle.StartBlinking(sprite, prs.z * Engine::Mathf::Rad2Deg + angle, XY(at));
  sparkle.SetSize(sprite, in.sparkleSize);
  sparkle.SetScale(sprite, prs.w);
  // Offset and angle are returned relative to the gem, without its pose, so UpdateGem can combine
  // them with whatever pose the gem has later.
  return {offset, angle};
}

// Moves the sprites to another layer and applies the blur flag at the same time. If the gem sprite
// already matches wantBlur it only changes layer; otherwise a sprite of the other kind replaces
// it. With no gem sprite, just the shadow and sparkle are moved.
void GPUGemImpl::SetSortingLayer(const std::string& layerName, int orderGem, int orderShadow, int orderSparkle) {
  ForgetPose();
  const int layer = Engine::SortingLayers::NameToIndex(layerName);
  const Engine::Transform& t = GetTransform();
  if (!wantBlur && gpuSpriteGem.IsInitialized()) {
    gpuSpriteGem = gpuSpriteGem.Renderer->ChangeSpriteSortingLayer(gpuSpriteGem, layer, orderGem);
  } else if (!wantBlur && gpuSpriteGemBlur.IsInitialized()) {
    GPURendererGemBlur& old = *gpuSpriteGemBlur.Renderer;
    // Created in the old sprite's space, so the PRS copied below stays valid without conversion.
    gpuSpriteGem = GPURendererGem::CreateNewSprite(gemTexture, sharedGPUGemMaterial, gemSpriteSize.x, gemSpriteSize.y,
                                                   t, layer, orderGem, old.Space());
    GPURendererGem& now = *gpuSpriteGem.Renderer;
    now.SetSize(gpuSpriteGem, old.GetSize(gpuSpriteGemBlur));
    now.SetPRS(gpuSpriteGem, old.GetPRS(gpuSpriteGemBlur));
    now.SetAlpha(gpuSpriteGem, old.GetAlpha(gpuSpriteGemBlur));
    // Visibility is carried over as well, so a hidden gem does not appear because its renderer
    // changed.
    now.SetActive(gpuSpriteGem, SignedAlpha::IsShown(old.GetSizeAlpha(gpuSpriteGemBlur).x));
    now.SetLightAngle(gpuSpriteGem, old.GetLightAngle(gpuSpriteGemBlur));
    // Removed last, because every value above is read from the old slot.
    old.RemoveSprite(gpuSpriteGemBlur);
    gpuSpriteGemBlur = {};
  } else if (wantBlur && gpuSpriteGemBlur.IsInitialized()) {
    gpuSpriteGemBlur =
        gpuSpriteGemBlur.Renderer->ChangeSpriteSortingLayer(gpuSpriteGemBlur, layer, orderGem, sharedGPUGemBlurMaterial);
    // Starts the streak at the current position, so the layer change itself draws none.
    const Engine::Vector4 prs = PRSInSpace(t, gpuSpriteGemBlur.Renderer->Space());
    gpuSpriteGemBlur.Renderer->SetBlurPreviousPosition(gpuSpriteGemBlur, {prs.x, prs.y});
  } else if (wantBlur && gpuSpriteGem.IsInitialized()) {
    GPURendererGem& old = *gpuSpriteGem.Renderer;
    gpuSpriteGemBlur = GPURendererGemBlur::CreateNewSprite(gemTexture, sharedGPUGemBlurMaterial, gemSpriteSize.x,
                                                           gemSpriteSize.y, t, layer, orderGem, old.Space());
    GPURendererGemBlur& now = *gpuSpriteGemBlur.Renderer;
    now.SetSize(gpuSpriteGemBlur, old.GetSize(gpuSpriteGem));
    now.SetPRS(gpuSpriteGemBlur, old.GetPRS(gpuSpriteGem));
    // Has to follow SetPRS, so that the streak starts from the position just copied.
    now.ResetPreviousBlurPosition(gpuSpriteGemBlur);
    now.SetAlpha(gpuSpriteGemBlur, old.GetAlpha(gpuSpriteGem));
    now.SetActive(gpuSpriteGemBlur, SignedAlpha::IsShown(old.GetSizeAlpha(gpuSpriteGem).x));
    now.SetLightAngle(gpuSpriteGemBlur, old.GetLightAngle(gpuSpriteGem));
    old.RemoveSprite(gpuSpriteGem);
    // Must be emptied: WithGemSprite prefers the plain handle, and a stale one would hide the
    // blurred sprite from every later write.
    gpuSpriteGem = {};
  }
  if (gpuSpriteShadow.IsInitialized())
    gpuSpriteShadow = gpuSpriteShadow.Renderer->ChangeSpriteSortingLayer(gpuSpriteShadow, layer, orderShadow);
  if (gpuSpriteSparkle.IsInitialized())
    gpuSpriteSparkle = gpuSpriteSparkle.Renderer->ChangeSpriteSortingLayer(gpuSpriteSparkle, layer, orderSparkle);
  FrameStateChanged();
}

void GPUGemImpl::ResetBlurPosition() {
  if (!gpuSpriteGemBlur.IsInitialized()) return;
  // Writes the current pose first, so the reset does not take a position from before the gem's
  // last move.
  UpdateGem();
  gpuSpriteGemBlur.Renderer->ResetPreviousBlurPosition(gpuSpriteGemBlur);
}

void GPUGemImpl::CleanMaterialReferences() {
  ForgetPose();
  if (gpuSpriteSparkle.IsInitialized()) GPURendererSparkle::DestroySprite(gpuSpriteSparkle);
  if (gpuSpriteShadow.IsInitialized()) GPURendererBasic::DestroySprite(gpuSpriteShadow);
  if (gpuSpriteGemBlur.IsInitialized()) GPURendererGemBlur::DestroySprite(gpuSpriteGemBlur);
  if (gpuSpriteGem.IsInitialized()) GPURendererGem::DestroySprite(gpuSpriteGem);
  // Emptied handles make the IsInitialized checks skip these sprites, so a second call destroys
  // nothing twice. This also comes before FrameStateChanged, which should find no sprites in use.
  gpuSpriteSparkle = {};
  gpuSpriteShadow = {};
  gpuSpriteGemBlur = {};
  gpuSpriteGem = {};
  FrameStateChanged();
  // Released after the sprites that draw from it are gone. Resetting the pointer afterwards keeps
  // a repeated call from releasing the same key again.
  if (gemTexture && gemInfos) GemDB::ReleaseGemTexture2DArray(gemInfos->key);
  gemTexture.reset();
}

}  // namespace Velmo::Gems
