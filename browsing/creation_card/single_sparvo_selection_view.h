#pragma once
// SingleSparvoSelectionView: the card of one existing creation: its picture, a caption above it
// (restart for a level, delete for a free creation) and a main button under it (share for a
// finished level, continue otherwise). A tap on the picture does what the main button does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "browsing/cells/cell_transition_data.h"
#include "browsing/gallery/gallery_section.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class SingleSparvoSelectionView : public UI::UIView {
 public:
  // The four actions of a card, answered by the screen.
  class ISelectionDelegate {
   public:
    virtual ~ISelectionDelegate() = default;
    virtual void Continue(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) = 0;
    virtual void RestartByNumbers(const std::shared_ptr<Creation>& creation) = 0;
    virtual void ShareByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) = 0;
    virtual void DeleteCreation(const std::shared_ptr<Creation>& creation) = 0;
  };

  // Replaced by every SetDatas.
  std::function<void()> OnRestartButtonClick;
  std::function<void()> OnDeleteButtonClick;
  std::function<void(UI::VelmoButton& button)> OnMainButtonClick;

  // Editor-set.
  Engine::Ref<UI::RectFrame> _popupContainer;
  Engine::Ref<UI::Oblong> _containerShape;
  Engine::Ref<UI::BetterButton> _deleteButton;
  Engine::Ref<UI::RectFrame> _deleteRectFrame;
  Engine::Ref<Engine::UI::Label> _deleteText;
  Engine::Ref<UI::BetterButton> _restartButton;
  Engine::Ref<UI::RectFrame> _restartRectFrame;
  Engine::Ref<Engine::UI::Label> _restartText;
  Engine::Ref<UI::VelmoButton> _mainButton;
  Engine::Ref<Engine::UI::RawImage> _image;
  Engine::Ref<UI::BetterButton> _imageButton;
  Engine::Ref<UI::RectFrame> _imageContainer;
  std::string _continueLocKey = "continue";
  std::string _shareLocKey = "share";

  ISelectionDelegate* selectionDelegate = nullptr;

  void Init() override;
  void SetDatas(const std::shared_ptr<Creation>& creation);
  void SetItemSize(Engine::Vector2 size);
  void SetLayout() override;
  static float ComputeItemHeight(float width);

  GallerySection Section() const { return section; }
  const std::shared_ptr<Creation>& Shown() const { return creation; }
  // The picture frame's world rectangle, the picture's texture, the creation's artwork, no badges.
  CellTransitionData TransitionData() const;

 private:
  Engine::Vector2 itemSize{400, 400};
  GallerySection section = GallerySection::NotCompleteByNumbers;
  int64_t _previewLoadingId = 0;
  std::shared_ptr<Creation> creation;
  bool _bound = false;
};

}  // namespace Velmo::Sparvo
