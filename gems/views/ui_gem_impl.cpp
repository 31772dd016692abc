/*
 * Shows a gem as three UI images, sized through their rectangles. Loading takes a material copy
 * that belongs to this gem, applying puts it on the gem image, and cleaning takes it off and hands
 * that same copy back to the catalogue. The images exist only once CreateHierarchy has run, and
 * the drawing methods rely on that. Fades change alpha alone, because the gem image's red channel
 * holds the rotation offset.
 */
#include "gems/views/ui_gem_impl.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweening.h"
#include "engine/ui/ui_behaviour.h"
#include "gems/catalogue/gem_db.h"

namespace Velmo::Gems {

namespace {

// The unchecked cast holds because CreateHierarchy makes the images on UI objects; with a plain
// Transform it would be undefined behaviour.
Engine::UI::RectTransform& RectOf(Engine::UI::Image& image) {
  return static_cast<Engine::UI::RectTransform&>(image.GetTransform());
}

Engine::Color WithAlpha(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

// The gem's own object must carry a RectTransform: on any other transform the cast gives null and
// there is no rectangle to return.
Engine::UI::RectTransform& UIGemImpl::RectFrame() {
  if (!cachedRectFrame) cachedRectFrame = Engine::Ref<Engine::UI::RectTransform>(
                            dynamic_cast<Engine::UI::RectTransform*>(&GetTransform()));
  return *cachedRectFrame;
}

void UIGemImpl::CreateHierarchy() {
  auto child = [&](const char* name) {
    Engine::GameObject& object = Engine::UI::CreateUIObject(name);
    object.GetTransform().SetParent(&GetTransform(), false);
    return Engine::Ref<Engine::UI::Image>(object.AddComponent<Engine::UI::Image>());
  };
  // Creation order is drawing order here, as no sorting order is set: the shadow has to come first
  // and the sparkle last.
  shadowImage = child("UIshadow");
  gemImage = child("UIgem");
  sparkleImage = child("UIsparkle");
  sparkleImage->SetMaterial(SharedSparkleMaterial());
}

void UIGemImpl::LoadGemData(const std::string& gemID) {
  // Cleaning hands back whatever gemMaterial holds, so it must run before the new copy overwrites
  // that member.
  if (isLoaded()) CleanMaterialReferences();
  gemMaterial = GemDB::GetGemUniqueMaterialCopy(gemID);
  Gem::LoadGemData(gemID);
}

void UIGemImpl::ApplyGemDataToRenderers() {
  gemImage->SetMaterial(gemMaterial);
  SetRendererAngleOffset(randomVirtualRotation);
  RectOf(*gemImage).SetSizeDelta(gemSpriteSize);
  shadowImage->SetSprite(shadowSprite);
  if (hasSparkle()) {
    sparkleImage->SetSprite(sparkleSprite);
    sparkleImage->SetColor(WithAlpha(sparkleColor, 0));
  }
  TryEnableSparkle(enableSparkle);
}

void UIGemImpl::SetRendererAngleOffset(float value) { gemImage->SetColor({value, 0, 0, 1}); }

void UIGemImpl::CopyAspectFrom(const Gem& gem) {
  Gem::CopyAspectFrom(gem);
  gemImage->SetColor({randomVirtualRotation, 0, 0, 1});
}

void UIGemImpl::AdaptLayout() {
  const float r = ParentRatio();
  RectFrame().SetSizeDelta(size);
  RectOf(*gemImage).SetSizeDelta(gemSpriteSize * r);
  RectOf(*shadowImage).SetSizeDelta(shadowSpriteSize * r);
  RectOf(*sparkleImage).SetSizeDelta(sparkleSpriteSize * r);
}

void UIGemImpl::AdaptShadowPosition() {
  if (!gemInfos) return;
  const auto& offset = gemInfos->shadowOffset;
  const Engine::Vector3 o{offset.size() > 0 ? -offset[0] : 0.0f, offset.size() > 1 ? -offset[1] : 0.0f, 0};
  // Undoes the gem's rotation so that the shadow keeps its direction on screen. Offset (2, 3) is
  // negated to (-2, -3); for a gem at 90 degrees it becomes (-3, 2), which the rotation turns into
  // (-2, -3) again.
  const Engine::Vector3 turned = GetTransform().Rotation().Inverse() * o;
  const Engine::Vector3 gem = RectOf(*gemImage).LocalPosition();
  const float r = ParentRatio();
  RectOf(*shadowImage).SetAnchoredPosition({gem.x + r * turned.x, gem.y + r * turned.y});
}

float UIGemImpl::GetAlpha() { return gemImage->Color().a; }

void UIGemImpl::SetAlpha(float value) {
  gemImage->SetColor(WithAlpha(gemImage->Color(), value));
  shadowImage->SetColor(WithAlpha(shadowImage->Color(), value));
}

void UIGemImpl::TryEnableSparkle(bool active) {
  if (!hasSparkle()) {
    enableSparkle = false;
    sparkleImage->SetEnabled(false);
    return;
  }
  sparkleImage->SetEnabled(active);
  enableSparkle = active;
}

void UIGemImpl::TryEnableShadow(bool enable) {
  shadowImage->SetEnabled(enable);
  enableShadow = enable;
}

void UIGemImpl::StartBlinkingSparkleRenderer(Engine::Vector2 pos, std::function<void()> callback) {
  const float alpha = GetAlpha();
  sparkleImage->SetColor(WithAlpha(sparkleColor, alpha));
  // The smaller ratio keeps the position inside the drawn gem: a 100 by 100 sprite in a 50 by 80
  // frame gives 0.5, so (20, 10) becomes (10, 5). A sprite side of zero gives 0, which puts the
  // sparkle at the centre instead of dividing by zero.
  const float scale = std::min(gemSpriteSize.x != 0 ? size.x / gemSpriteSize.x : 0.0f,
                               gemSpriteSize.y != 0 ? size.y / gemSpriteSize.y : 0.0f);
  Engine::Transform& sparkle = sparkleImage->GetTransform();
  sparkle.SetLocalPosition({pos.x * scale, pos.y * scale, 0});
  sparkle.SetLocalEulerAngles({0, 0, static_cast<float>(Engine::Random::Default().Range(0, 360))});
  Engine::Tweening::Float(alpha, 0, sparkleAnimationDuration,
                          [this](float value) {
                            sparkleImage->SetColor(WithAlpha(sparkleImage->Color(), GetAlpha() * value));
                          })
      .SetTarget(this)
      .SetLink(GetGameObject())
      .OnComplete(std::move(callback));
}

std::array<Engine::GameObject*, 3> UIGemImpl::GetGraphicComponents() {
  return {&gemImage->GetGameObject(), &shadowImage->GetGameObject(), &sparkleImage->GetGameObject()};
}

void UIGemImpl::CleanMaterialReferences() {
  if (gemImage) gemImage->SetMaterial(nullptr);
  // The local keeps the copy alive after the member is cleared, so the catalogue receives a live
  // pointer. Without gemInfos there is no key to release by, and this reference is simply dropped.
  const std::shared_ptr<Engine::Material> material = std::move(gemMaterial);
  gemMaterial.reset();
  if (gemInfos) GemDB::ReleaseGemUniqueMaterialCopy(gemInfos->key, material);
}

}  // namespace Velmo::Gems
