#pragma once
// SparvoViewCellAnimated: a light copy of an artwork cell (its picture and its counter or new
// badge) that flies between a tapped cell and a popup's picture. It draws on its own canvas, so
// it passes over the screens it flies between.
#include <memory>
#include <string>

#include "data/rows/drawing.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class SparvoViewCellAnimated : public UI::UIView {
 public:
  // Editor-set.
  Engine::Ref<Engine::UI::RawImage> rawImage;
  Engine::Ref<Engine::GameObject> iconNew;
  Engine::Ref<Engine::GameObject> counterContainer;
  Engine::Color categoryColor = Engine::Color::White();

  // Found by Init: the parts under the icon and the counter, the view's own canvas.
  Engine::Ref<Engine::UI::Image> iconNewImage;
  Engine::Ref<Engine::UI::Label> iconNewText;
  Engine::Ref<Engine::UI::Image> counterImage;
  Engine::Ref<Engine::UI::Label> counterText;
  Engine::Ref<Engine::UI::Canvas> canvas;

  void Init() override;
  void SetSorting(const std::string& layerName, int orderInLayer);
  // The picture (hidden without a texture), and the counter "done / levels" once a level is
  // done, else the new badge for a new artwork.
  void SetSparvo(const std::shared_ptr<Drawing>& drawing, std::shared_ptr<Engine::Texture> sparvoTexture);
  void SetComponentsAlpha(float alpha);
  void SetCategoryColor(Engine::Color color) { categoryColor = color; }
  // The shown badge fades to targetComponentsAlpha while the view takes the target's size and
  // moves to its centre (a world rectangle), all in duration.
  Engine::Sequence Animate(float duration, float targetComponentsAlpha, Engine::Rect targetRect);

  // Places the view on a world rectangle: its size and its centre.
  void PlaceOn(const Engine::Rect& worldRect);
  // The local size that covers a world size under the view's parent.
  Engine::Vector2 LocalSizeOf(Engine::Vector2 worldSize) const;
};

// The view's template (registered as "SparvoViewCellAnimated").
void BuildSparvoViewCellAnimated(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
