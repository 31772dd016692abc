/*
 * Holds the steps that the drawing back-ends share and leaves the drawing itself to their
 * overrides. Loading fills in the sprites, sizes and record, after which the renderers, shadow and
 * layout are brought into line. The rotation offset is kept both as a fraction of a turn and as a
 * number of frames, and the methods here change the two together. Changes that matter to the
 * per-frame step are passed on to GemManager, which a gem joins when enabled and leaves when
 * disabled.
 */
#include "gems/views/gem.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_shaders.h"
#include "gems/views/gem_manager.h"

namespace Velmo::Gems {

// Used in place of pure virtuals: a back-end that lacks an override still compiles, and throws
// std::logic_error when the method is called.
void Gem::NotOverwritten(const char* operation) {
  throw std::logic_error(std::string("'") + operation + "' method should always be overwritted");
}

// The random offset sets gems apart within the shared rotation; 0.25 of a turn is frame 4 of 16.
// The hierarchy is created before SetGemData, which applies the pictures to its renderers.
void Gem::Init(const std::string& gemID) {
  randomVirtualRotation = Engine::Random::Default().Range(0.0f, 1.0f);
  randomVirtualRotationAsFrameIndex = randomVirtualRotation * RotationFrames;
  FrameStateChanged();
  CreateHierarchy();
  SetGemData(gemID);
}

void Gem::SetGemData(const std::string& gemID) {
  LoadGemData(gemID);
  ApplyGemDataToRenderers();
  AdaptShadowPosition();
  AdaptLayout();
}

void Gem::SetSize(Engine::Vector2 value) {
  size = value;
  AdaptLayout();
  AdaptShadowPosition();
  FrameStateChanged();
}

void Gem::SetWorldSize(Engine::Vector2 value) {
  const Engine::Vector3 scale = GetTransform().LossyScale();
  // A world width of 3 under a scale of 0.5 gives a local width of 6; a zero scale gives 0 instead
  // of a division by zero.
  SetSize({scale.x != 0 ? value.x / scale.x : 0, scale.y != 0 ? value.y / scale.y : 0});
}

std::shared_ptr<Engine::Mesh> Gem::Mesh() const {
  return gemInfos ? GemDB::GetShapeMesh(gemInfos->shape) : nullptr;
}

void Gem::AddAngleOffset(float angle) {
  // From an offset of 0.9, a turn of 90 degrees gives 0.25 + 0.9 + 100 = 101.25, which wraps to
  // 0.25, or frame 4.
  randomVirtualRotation = Nfmod(angle / 360.0f + randomVirtualRotation + 100.0f, 1.0f);
  randomVirtualRotationAsFrameIndex = randomVirtualRotation * RotationFrames;
  SetRendererAngleOffset(randomVirtualRotation);
  FrameStateChanged();
}

void Gem::CopyAspectFrom(const Gem& gem) {
  // The offset is copied along with the frame, since the next UpdateFrameIndex rebuilds the frame
  // from the offset and would set the two gems apart again.
  randomVirtualRotation = gem.randomVirtualRotation;
  randomVirtualRotationAsFrameIndex = gem.randomVirtualRotationAsFrameIndex;
  SetFrameIndex(gem.FrameIndex());
  FrameStateChanged();
}

void Gem::UpdateFrameIndex(float rotationAsFrameIndex) {
  // The sum is not wrapped here: an offset of 15 frames and a rotation of 6 give 21.
  SetFrameIndex(randomVirtualRotationAsFrameIndex + rotationAsFrameIndex);
  TryBlinkSparkle();
}

float Gem::FrameIndex() const { return GemManager::FrameIndexOf(*this); }

void Gem::SetFrameIndex(float value) { GemManager::SetFrameIndexOf(*this, value); }

void Gem::FrameStateChanged() {
  if (manager) GemManager::Refresh(*this);
}

void Gem::LoadGemData(const std::string& gemID) {
  shadowSprite = GemDB::GetShadowSprite(gemID);
  sparkleSprite = GemDB::GetSparkleSprite();
  const Gems::GemInfos& infos = GemDB::GetGemInfos(gemID);
  gemSpriteSize = infos.size;
  shadowSpriteSize = TextureUnits(shadowSprite.get());
  sparkleSpriteSize = TextureUnits(sparkleSprite.get());
  // Points at the catalogue's record, not at a copy, so the record must stay in place while the
  // gem uses it.
  gemInfos = &infos;
  FrameStateChanged();
}

Engine::Vector2 Gem::TextureUnits(const Engine::Sprite* sprite) {
  if (!sprite || !sprite->GetTexture()) return {};
  return {sprite->GetTexture()->Width() / sprite->PixelsPerUnit(), sprite->GetTexture()->Height() / sprite->PixelsPerUnit()};
}

bool Gem::TryGetSparklePosAt(float frame, Engine::Vector2& pos) const {
  pos = {0, 0};
  return gemInfos && gemInfos->sparklesInfos.IsSparkleOnFrame(frame, pos);
}

void Gem::TryBlinkSparkle() {
  Engine::Vector2 pos;
  if (!enableSparkle || isSparkleBlinking || !TryGetSparklePosAt(frameIndex, pos)) return;
  // Set before the blink starts, so that a callback run at once can still clear it.
  isSparkleBlinking = true;
  StartBlinkingSparkleRenderer(pos, [this] { isSparkleBlinking = false; });
}

void Gem::OnEnable() {
  // The manager is made on first use; once destroyed (the run ending) it stays gone.
  if (auto manager = GemManager::Instance()) manager->AddGem(this);
}

void Gem::OnDisable() {
  if (auto manager = GemManager::Instance()) manager->RemoveGem(this);
}

void Gem::OnDestroy() { CleanMaterialReferences(); }

std::shared_ptr<Engine::Material> Gem::SharedSparkleMaterial() {
  static const std::shared_ptr<Engine::Material> material = [] {
    RegisterGPUSpriteShaders();
    return Engine::Material::Create(GPUSpriteShaders::AdditiveParticle);
  }();
  return material;
}

// Rounds down where std::fmod rounds toward zero: -0.25 over 1 gives 0.75 instead of -0.25.
float Gem::Nfmod(float a, float b) { return a - std::floor(a / b) * b; }

void Gem::CreateHierarchy() { NotOverwritten("CreateHierarchy"); }
void Gem::AdaptLayout() { NotOverwritten("AdaptLayout"); }
void Gem::AdaptShadowPosition() { NotOverwritten("AdaptShadowPosition"); }
Engine::Rect Gem::GetBounds() { NotOverwritten("GetBounds"); }
void Gem::SetRendererAngleOffset(float) { NotOverwritten("SetRendererAngleOffset"); }
void Gem::ApplyGemDataToRenderers() { NotOverwritten("ApplyGemDataToRenderers"); }
void Gem::TryEnableSparkle(bool) { NotOverwritten("TryEnableSparkle"); }
float Gem::GetAlpha() { NotOverwritten("GetAlpha"); }
void Gem::SetAlpha(float) { NotOverwritten("SetAlpha"); }
void Gem::TryEnableShadow(bool) { NotOverwritten("TryEnableShadow"); }
void Gem::SetScreenScaleInSparkleRenderer(float) { NotOverwritten("SetScreenScaleInSparkleRenderer"); }
void Gem::StartBlinkingSparkleRenderer(Engine::Vector2, std::function<void()>) {
  NotOverwritten("StartBlinkingSparkleRenderer");
}
std::array<Engine::GameObject*, 3> Gem::GetGraphicComponents() { NotOverwritten("GetGraphicComponents"); }
void Gem::SetSortingLayer(const std::string&) { NotOverwritten("SetSortingLayer"); }
std::pair<std::string, int> Gem::GetDepth() { NotOverwritten("GetDepth"); }

}  // namespace Velmo::Gems
