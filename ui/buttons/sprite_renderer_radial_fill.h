#pragma once
// SpriteRendererRadialFill: a radially filled sprite in the scene (not the UI), as the shader
// "Velmo/SpriteRendererRadialFill" shows it: the part of the sprite swept from "_StartAngle"
// through "_FillAmount" x 360 degrees, clockwise unless "_CounterClockwise" is 1, tinted by
// "_Color". Angles are degrees clockwise from the top (12 o'clock), in the sprite's own
// proportions (a fill of 0.25 from 0 always ends at the middle of the right edge). Setting a
// property writes the material at once and rebuilds only the fan of a few triangles.
//
// The component draws the sprite itself, at its object's transform through the main camera
// (sprite rect / pixels per unit around its pivot), on its sorting layer and order.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "ui/buttons/widget_material.h"

namespace Velmo::UI {

// The swept part of a rectangle as a triangle fan: the centre first, then the boundary points
// in sweep order (both ends of the sweep and the corners between them). Empty for a fill of 0.
struct RadialFillFan {
  std::vector<Engine::Vector2> positions;
  std::vector<Engine::Vector2> uvs;
};
void BuildRadialFill(const Engine::Rect& rect, const Engine::Rect& uvRect, float fillAmount, float startAngle,
                     bool counterClockwise, RadialFillFan& out);

class SpriteRendererRadialFill : public Engine::Component {
 public:
  static constexpr const char* ShaderName = "Velmo/SpriteRendererRadialFill";
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kFillAmount = "_FillAmount";
  static constexpr const char* kStartAngle = "_StartAngle";
  static constexpr const char* kCounterClockwise = "_CounterClockwise";

  const std::shared_ptr<Engine::Sprite>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  Engine::Color Color() const { return _color; }
  void SetColor(Engine::Color color);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  float StartAngle() const { return _startAngle; }
  void SetStartAngle(float degrees);  // clamped to 0..360
  bool CounterClockwise() const { return _counterClockwise; }
  void SetCounterClockwise(bool counterClockwise);

  // The renderer's own material, made at wake-up.
  const WidgetMaterial* SharedMaterial() const { return material_ ? &*material_ : nullptr; }
  // The fan in the object's local space (world units), rebuilt when outdated.
  const RadialFillFan& Fan();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void WriteMaterial();

  std::shared_ptr<Engine::Sprite> sprite_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  Engine::Color _color{1, 1, 1, 1};
  float _fillAmount = 1;
  float _startAngle = 0;
  bool _counterClockwise = false;
  std::optional<WidgetMaterial> material_;
  RadialFillFan fan_;
  bool fanOutdated_ = true;
  Engine::Render::DrawList list_;
  std::vector<Engine::Render::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace Velmo::UI
