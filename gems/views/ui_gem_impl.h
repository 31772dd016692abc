#pragma once
// UIGemImpl: a gem drawn by three UI images inside a canvas ("UIshadow", "UIgem", "UIsparkle",
// back to front), in the canvas's units. The gem image draws through the gem's own copy of
// its kind's material; the gem's rotation offset reaches the gem shader in the red channel of
// the image's colour. CustomUIGemImpl is the variant for gems described by hand.
#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gems/views/gem.h"

namespace Velmo::Gems {

class UIGemImpl : public Gem {
 public:
  // The gem's own rectangle (cached on first use).
  Engine::UI::RectTransform& RectFrame();

  void CopyAspectFrom(const Gem& gem) override;
  void AdaptShadowPosition() override;
  void SetAlpha(float value) override;
  void SetSortingLayer(const std::string&) override {}
  std::pair<std::string, int> GetDepth() override { return {std::string(), 0}; }
  void SetScreenScaleInSparkleRenderer(float) override {}

  Engine::UI::Image* GemImage() const { return gemImage.Get(); }
  Engine::UI::Image* ShadowImage() const { return shadowImage.Get(); }
  Engine::UI::Image* SparkleImage() const { return sparkleImage.Get(); }

 protected:
  friend class Gem;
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

  Engine::Ref<Engine::UI::RectTransform> cachedRectFrame;
  std::shared_ptr<Engine::Material> gemMaterial;
  Engine::Ref<Engine::UI::Image> gemImage, shadowImage, sparkleImage;
};

}  // namespace Velmo::Gems
