#pragma once
// FlowSparvoSelectionView: the card that proposes the next artwork of a flow: a "new" badge and
// a close cross above the artwork's blank picture, and one button that starts its first level.
// The main button and a tap on the picture validate; the cross cancels.
#include <string>

#include "browsing/cells/cell_transition_data.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class ByNumbers;

class FlowSparvoSelectionView : public UI::UIView {
 public:
  class ISelectionDelegate {
   public:
    virtual ~ISelectionDelegate() = default;
    virtual void Validate(UI::VelmoButton& button) = 0;
    virtual void Cancel() = 0;
  };

  ISelectionDelegate* selectionDelegate = nullptr;
  // Editor-set.
  Engine::Ref<UI::RectFrame> _popupContainer;
  Engine::Ref<UI::Oblong> _containerShape;
  Engine::Ref<UI::BetterButton> _cancelButton;
  Engine::Ref<UI::VelmoButton> _mainButton;
  Engine::Ref<Engine::UI::RawImage> _image;
  Engine::Ref<Engine::UI::Label> _newIconText;
  // The pill behind the "new" text and the disc behind the cross, in the level's gradient, so
  // that the level's text colour reads on them.
  Engine::Ref<UI::RectFrame> _newIcon;
  Engine::Ref<UI::Oblong> _newIconBadge;
  Engine::Ref<Engine::UI::Image> _cancelDisc;
  Engine::Ref<Engine::UI::Image> _cancelCross;
  Engine::Ref<UI::RectFrame> _imageContainer;
  std::string _colorNewSparvoLocKey = "flow.color.next";

  void Init() override;
  void SetByNumbers(const std::shared_ptr<ByNumbers>& byNumbers);
  void SetLayout() override;

  // The picture's world rectangle and texture, the level's artwork, no badges.
  CellTransitionData TransitionData() const;
  Engine::UI::RawImage* image() const { return _image.Get(); }
  UI::RectFrame* popupContainer() const { return _popupContainer.Get(); }
  const std::shared_ptr<ByNumbers>& Level() const { return byNumbers; }

 private:
  UI::BetterButton* _imageButton = nullptr;
  std::shared_ptr<ByNumbers> byNumbers;
  int64_t _imageLoadingId = 0;
};

}  // namespace Velmo::Sparvo
