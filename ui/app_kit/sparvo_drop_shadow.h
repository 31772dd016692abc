#pragma once
// SparvoDropShadow: a coloured copy of the image on its object, drawn just under it (a sibling
// placed right before it), `shadowOffset` away and `scaleOffset` units larger around its
// centre. The shadow follows the image's sprite every frame and its placement whenever the
// image's transform changes; it is shown, hidden and destroyed with the component.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace Velmo::UI {

class SparvoDropShadow : public Engine::Component {
 public:
  Engine::Vector2 ShadowOffset() const { return shadowOffset; }
  void SetShadowOffset(Engine::Vector2 offset) { shadowOffset = offset; }
  Engine::Color Color() const { return color; }
  // Recolours the shadow at once.
  void SetColor(Engine::Color value);
  Engine::Vector2 ScaleMultiplier() const { return scaleOffset; }
  void SetScaleMultiplier(Engine::Vector2 value) { scaleOffset = value; }

  Engine::UI::Image* ShadowImage() const { return shadowImage.Get(); }
  Engine::GameObject* ShadowObject() const { return shadowObject.Get(); }

  // Editor-set.
  Engine::Vector2 shadowOffset{0, 0};
  Engine::Color color{0, 0, 0, 1};
  Engine::Vector2 scaleOffset{1, 1};

  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void UpdateShadowInHierachy();
  void ApplySettings();

  Engine::Ref<Engine::UI::Image> image;
  Engine::Ref<Engine::UI::Image> shadowImage;
  Engine::Ref<Engine::GameObject> shadowObject;
};

}  // namespace Velmo::UI
