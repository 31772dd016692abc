#pragma once
// SceneGemImpl: a gem drawn by three sprite renderers in the scene ("shadow", "gem",
// "sparkle"; sorting orders 40, 50, 60), in world units. The gem renderer draws the gem's
// outline sprite through its kind's shared material. The game's gem factory makes tray gems
// this way.
#include <memory>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "gems/views/gem.h"

namespace Velmo::Gems {

class SceneGemImpl : public Gem {
 public:
  // A gem "Gem" under the parent (keeping its local pose).
  static SceneGemImpl& Instantiate(const std::string& gemID, Engine::Transform* parentTransform);

  void CopyAspectFrom(const Gem& gem) override;
  void AdaptShadowPosition() override;
  void SetAlpha(float value) override;
  // Every sprite renderer on the gem and its active children takes the layer.
  void SetSortingLayer(const std::string& layerName) override;
  std::pair<std::string, int> GetDepth() override;
  void SetScreenScaleInSparkleRenderer(float scale) override;

  Engine::SpriteRenderer* GemRenderer() const { return gemRenderer.Get(); }
  Engine::SpriteRenderer* ShadowRenderer() const { return shadowRenderer.Get(); }
  Engine::SpriteRenderer* SparkleRenderer() const { return sparkleRenderer.Get(); }

 protected:
  void CreateHierarchy() override;
  void LoadGemData(const std::string& gemID) override;
  void ApplyGemDataToRenderers() override;
  void SetRendererAngleOffset(float value) override;
  void AdaptLayout() override;
  float GetAlpha() override;
  void TryEnableSparkle(bool active) override;
  void TryEnableShadow(bool enable) override;
  void StartBlinkingSparkleRenderer(Engine::Vector2 pos, std::function<void()> callback) override;
  std::array<Engine::GameObject*, 3> GetGraphicComponents() override;
  void CleanMaterialReferences() override;

 private:
  Engine::Ref<Engine::SpriteRenderer> gemRenderer, shadowRenderer, sparkleRenderer;
  std::shared_ptr<Engine::Material> gemMaterial;
};

}  // namespace Velmo::Gems
