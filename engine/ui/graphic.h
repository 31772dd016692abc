#pragma once
// Graphic: base of the UI elements that draw (images, labels), with their tint colour and
// whether they take part in pointer raycasts. A graphic is drawn by the nearest enabled canvas
// above it, in hierarchy order, and hit through that canvas's GraphicRaycaster.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/ui/ui_behaviour.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class Canvas;
class GraphicDraw;

class Graphic : public UIBehaviour {
 public:
  Engine::Color Color() const { return color_; }
  void SetColor(Engine::Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // Shrinks the hit rectangle (left, bottom, right, top); negative values grow it.
  Vector4 RaycastPadding() const { return raycastPadding_; }
  void SetRaycastPadding(Vector4 padding) { raycastPadding_ = padding; }
  // A second colour multiplied in when drawing, driven by selectables' colour transitions so
  // that they never overwrite Color().
  Engine::Color TintColor() const { return tint_; }
  void SetTintColor(Engine::Color tint) { tint_ = tint; }
  // The material the graphic is drawn with; null draws plainly (the default shader). The
  // material is shared: every graphic given it draws with its current values.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // The nearest enabled canvas on an active object at or above the graphic.
  Canvas* GetCanvas() const;

  // Whether the screen point hits the graphic's rectangle with its padding. Canvas groups and
  // masks are checked by the raycaster.
  virtual bool Raycast(Vector2 screenPoint, const Camera* camera) const;
  // Appends the graphic's geometry.
  virtual void PopulateDraw(GraphicDraw& /*draw*/) const {}

  // Queues a layout rebuild of the layout around the graphic (its preferred size changed).
  void SetLayoutDirty();

  void OnEnable() override { SetLayoutDirty(); }
  void OnDisable() override { SetLayoutDirty(); }

 protected:
  Graphic() = default;

 private:
  Engine::Color color_ = Engine::Color::White();
  Engine::Color tint_ = Engine::Color::White();
  std::shared_ptr<Material> material_;
  Vector4 raycastPadding_;
  bool raycastTarget_ = true;
};

}  // namespace Engine::UI
