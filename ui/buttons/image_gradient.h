#pragma once
// ImageGradient: a two-colour vertical gradient on a UI image: the image's sprite is shaded
// from "_Color0" (the black colour, at the sprite's bottom) to "_Color1" (the white colour, at
// its top), multiplied with the sprite's pixels, as the shader "UI/ImageGradient" would. Each
// gradient has a material of its own. The shaded copy of the sprite is made on the CPU and
// shown as the image's override sprite; it is made again in the late update after a colour,
// the image's sprite or that sprite's pixels changed. An image without a sprite shows the
// gradient alone; a sprite whose pixels cannot be read is shown unshaded.
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/buttons/widget_material.h"

namespace Velmo::UI {

class ImageGradient : public Engine::Component {
 public:
  static constexpr const char* ShaderName = "UI/ImageGradient";
  static constexpr const char* kColor0 = "_Color0";
  static constexpr const char* kColor1 = "_Color1";

  // Editor-set: the image shaded (the one on the same object unless set before wake-up).
  Engine::Ref<Engine::UI::Image> image;

  Engine::Color BlackColor() const { return blackColor; }
  Engine::Color WhiteColor() const { return whiteColor; }
  void SetBlackColor(Engine::Color color);
  void SetWhiteColor(Engine::Color color);
  // Gives the image a fresh copy of its current material.
  void GenerateNewGradientMaterial();
  const WidgetMaterial* TempMaterial() const { return tempMaterial ? &*tempMaterial : nullptr; }

  // The shaded sprite shown, made now when outdated; null without an image.
  const std::shared_ptr<Engine::Sprite>& ShadedSprite();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Editor-set colours, applied at wake-up.
  Engine::Color whiteColor{1, 1, 1, 1};
  Engine::Color blackColor{0, 0, 0, 1};

 private:
  bool Outdated() const;
  void Shade();

  std::optional<WidgetMaterial> tempMaterial;
  bool dirty_ = true;
  // What the shaded sprite was made from.
  std::weak_ptr<Engine::Sprite> source_;
  bool hadSource_ = false;
  long long sourceVersion_ = -1;
  std::shared_ptr<Engine::Sprite> shaded_;
};

}  // namespace Velmo::UI
