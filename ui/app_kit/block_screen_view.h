#pragma once
// Small views of the application's templates:
//   BlockScreenView  a view that blocks the screen while its object is active.
//   CarouselDot      the dot of a carousel's page indicator.
#include "engine/ui/image.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class BlockScreenView : public UIView {
 public:
  void Show() { GetGameObject().SetActive(true); }
  void Hide() { GetGameObject().SetActive(false); }
};

class CarouselDot : public UIView {
 public:
  // Editor-set.
  Engine::Ref<Engine::UI::Image> image;
  Engine::UI::Image* Image() const { return image.Get(); }
};

}  // namespace Velmo::UI
