#pragma once
// BottomButtonCreationView: the white button near the bottom of the level and creation cards
// that starts a new free creation on the same artwork.
#include <functional>

#include "engine/render/sprite.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class BottomButtonCreationView : public UI::UIView {
 public:
  std::function<void(UI::VelmoButton& button)> OnCreationButtonClick;
  // Editor-set.
  Engine::Ref<UI::VelmoButton> _creationButton;
  std::shared_ptr<Engine::Sprite> _adsIcon;

  void Init() override;
  void SetLayout() override;
  void SetMaxButtonWidth(float width) { maxButtonWidth = width; }
  // The button carries no icon.
  void SetLayoutFromData();
  UI::VelmoButton* CreationButton() const { return _creationButton.Get(); }

 private:
  float maxButtonWidth = 0;
  bool _bound = false;
};

}  // namespace Velmo::Sparvo
