/*
 * Draws a gem with three sprite renderers on child objects and keeps their sprites, sizes, colours
 * and sorting in step with the state the base Gem holds. CreateHierarchy has to run before the
 * methods that draw, since they dereference the renderers unchecked. Loading fetches the kind's
 * shared material, ApplyGemDataToRenderers puts it on the gem renderer, and
 * CleanMaterialReferences gives it back. The gem renderer's red channel carries a rotation offset,
 * not a tint, so a fade may touch alpha alone.
 */
#include "gems/views/scene_gem_impl.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweening.h"
#include "gems/catalogue/gem_db.h"

namespace Velmo::Gems {

namespace {

Engine::Color WithAlpha(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

SceneGemImpl& SceneGemImpl::Instantiate(const std::string& gemID, Engine::Transform* parentTransform) {
  Engine::GameObject& object = Engine::GameObject::Create("Gem");
  object.GetTransform().SetParent(parentTransform, false);
  SceneGemImpl& gem = object.AddComponent<SceneGemImpl>();
  // Init comes last, so whatever it sets up already finds the gem under its parent.
  gem.Init(gemID);
  return gem;
}

void SceneGemImpl::CreateHierarchy() {
  auto child = [&](const char* name) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetParent(&GetTransform(), false);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    return Engine::Ref<Engine::SpriteRenderer>(renderer);
  };
  shadowRenderer = child("shadow");
  gemRenderer = child("gem");
  sparkleRenderer = child("sparkle");
  sparkleRenderer->SetSharedMaterial(SharedSparkleMaterial());
}

void SceneGemImpl::LoadGemData(const std::string& gemID) {
  // Must precede the base load: the release goes by gemInfos->key, which has to name the old gem
  // still.
  if (isLoaded()) CleanMaterialReferences();
  gemMaterial = GemDB::GetGemSharedMaterial(gemID);
  Gem::LoadGemData(gemID);
}

void SceneGemImpl::ApplyGemDataToRenderers() {
  gemRenderer->SetSharedMaterial(gemMaterial);
  SetRendererAngleOffset(randomVirtualRotation);
  gemRenderer->SetSprite(shadowSprite);  // the gem's outline
  gemRenderer->SetSize(gemSpriteSize);
  shadowRenderer->SetSprite(shadowSprite);
  if (hasSparkle()) {
    sparkleRenderer->SetSprite(sparkleSprite);
    // The sparkle starts transparent, so even when enabled it shows nothing until a blink gives it
    // alpha.
    sparkleRenderer->SetColor(WithAlpha(sparkleColor, 0));
  }
  // Passing the stored flag back through the check clears it for a gem that has no sparkle.
  TryEnableSparkle(enableSparkle);
  sparkleRenderer->SetSortingOrder(SparkleOrder);
  shadowRenderer->SetSortingOrder(ShadowOrder);
  gemRenderer->SetSortingOrder(GemOrder);
}

// This writes all four channels, so alpha returns to 1 and an earlier SetAlpha is lost.
void SceneGemImpl::SetRendererAngleOffset(float value) { gemRenderer->SetColor({value, 0, 0, 1}); }

void SceneGemImpl::CopyAspectFrom(const Gem& gem) {
  Gem::CopyAspectFrom(gem);
  gemRenderer->SetColor({randomVirtualRotation, 0, 0, 1});
}

void SceneGemImpl::AdaptLayout() {
  const float r = ParentRatio();
  gemRenderer->SetSize(gemSpriteSize * r);
  shadowRenderer->SetSize(shadowSpriteSize * r);
  sparkleRenderer->SetSize(sparkleSpriteSize * r);
}

void SceneGemImpl::AdaptShadowPosition() {
  if (!gemInfos) return;
  const auto& offset = gemInfos->shadowOffset;
  const float ox = offset.size() > 0 ? offset[0] : 0.0f, oy = offset.size() > 1 ? offset[1] : 0.0f;
  const float theta = GetTransform().EulerAngles().z * Engine::Mathf::Deg2Rad;
  const float r = ParentRatio(), s = std::sin(theta), c = std::cos(theta);
  // Turns the negated offset back by the gem's own angle. With offset (2, 2), ratio 1 and a gem at
  // 90 degrees, the local position is (-2, 2), which the gem's rotation carries to (-2, -2), the
  // same side as at angle 0.
  shadowRenderer->GetTransform().SetLocalPosition({r * (-s - c) * ox, r * (s - c) * oy, 0});
}

float SceneGemImpl::GetAlpha() { return gemRenderer->GetColor().a; }

// The sparkle is left out: a running blink reads the gem's alpha itself.
void SceneGemImpl::SetAlpha(float value) {
  gemRenderer->SetColor(WithAlpha(gemRenderer->GetColor(), value));
  shadowRenderer->SetColor(WithAlpha(shadowRenderer->GetColor(), value));
}

void SceneGemImpl::TryEnableSparkle(bool active) {
  if (!hasSparkle()) {
    enableSparkle = false;
    sparkleRenderer->SetEnabled(false);
    return;
  }
  sparkleRenderer->SetEnabled(active);
  enableSparkle = active;
}

void SceneGemImpl::TryEnableShadow(bool enable) {
  shadowRenderer->SetEnabled(enable);
  enableShadow = enable;
}

// The tweened value is multiplied by the gem's current alpha at each step, so a gem that fades
// meanwhile takes its sparkle along: value 0.5 on a gem at 0.4 gives 0.2. The step captures this,
// so the tween must not outlive the gem.
void SceneGemImpl::StartBlinkingSparkleRenderer(Engine::Vector2 pos, std::function<void()> callback) {
  const float alpha = GetAlpha();
  sparkleRenderer->SetColor(WithAlpha(sparkleColor, alpha));
  const float r = ParentRatio();
  Engine::Transform& sparkle = sparkleRenderer->GetTransform();
  sparkle.SetLocalPosition({pos.x * r, pos.y * r, 0});
  sparkle.SetLocalEulerAngles({0, 0, static_cast<float>(Engine::Random::Default().Range(0, 360))});
  Engine::Tweening::Float(alpha, 0, sparkleAnimationDuration,
                          [this](float value) {
                            sparkleRenderer->SetColor(WithAlpha(sparkleRenderer->GetColor(), GetAlpha() * value));
                          })
      .SetTarget(this)
      .SetLink(GetGameObject())
      .OnComplete(std::move(callback));
}

void SceneGemImpl::SetScreenScaleInSparkleRenderer(float scale) {
  sparkleRenderer->GetTransform().SetLocalScale({scale, scale, scale});
}

std::array<Engine::GameObject*, 3> SceneGemImpl::GetGraphicComponents() {
  return {&gemRenderer->GetGameObject(), &shadowRenderer->GetGameObject(), &sparkleRenderer->GetGameObject()};
}

// Reaches the gem and its direct children. A child inactive at the time of the call keeps its old
// layer, even if it is activated later.
void SceneGemImpl::SetSortingLayer(const std::string& layerName) {
  auto apply = [&](Engine::GameObject& object) {
    for (const auto& component : object.Components())
      if (auto* renderer = dynamic_cast<Engine::SpriteRenderer*>(component.get())) renderer->SetSortingLayerName(layerName);
  };
  apply(GetGameObject());
  for (Engine::Transform* child : GetTransform().Children())
    if (child->GetGameObject().ActiveSelf()) apply(child->GetGameObject());
}

std::pair<std::string, int> SceneGemImpl::GetDepth() {
  return {gemRenderer->SortingLayerName(), gemRenderer->SortingOrder()};
}

// The renderer is tested because it may not exist yet. Renderer and member let go of the material
// before the catalogue is told of the release.
void SceneGemImpl::CleanMaterialReferences() {
  if (gemRenderer) {
    gemRenderer->SetSprite(nullptr);
    gemRenderer->SetSharedMaterial(nullptr);
  }
  gemMaterial.reset();
  if (gemInfos) GemDB::ReleaseGemSharedMaterial(gemInfos->key);
}

}  // namespace Velmo::Gems
