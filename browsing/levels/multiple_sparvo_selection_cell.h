#pragma once
// MultipleSparvoSelectionCollectionViewCell: the card of one level of an artwork: a "restart"
// caption over the level's picture and one main button under it. A level not yet begun offers
// to start it, a level in progress to continue it, a finished one to share it; both of the
// latter can be restarted from the caption. A tap on the picture does what the main button does,
// unless the main action is preceded by an ad (the button then carries the ad icon).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Sparvo {

class ByNumbers;
class Creation;

// The four level actions of a card, answered by the screen.
class ISelectionDelegate {
 public:
  virtual ~ISelectionDelegate() = default;
  virtual void StartByNumbers(const std::shared_ptr<ByNumbers>& byNumbers, UI::VelmoButton& button) = 0;
  virtual void RestartByNumbers(const std::shared_ptr<Creation>& creation) = 0;
  virtual void ShareByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) = 0;
  virtual void ContinueByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) = 0;
};

// Texts and layout switch of every card of a screen.
struct CellConfig {
  std::string ContinueLocKey = "continue";
  std::string ShareLocKey = "share";
  std::string ColorSparvoNumLocKey = "color.sparvo.numeroted";
  // No restart caption; the picture at the top.
  bool NoRestartLayout = false;
};

class MultipleSparvoSelectionCollectionViewCell : public UI::UICollectionViewCell {
 public:
  ISelectionDelegate* SelectionDelegate = nullptr;
  std::function<void()> OnMainButtonClick;
  std::function<void()> OnRestartButtonClick;

  // Editor-set.
  Engine::Ref<UI::RectFrame> _imageContainer;
  Engine::Ref<Engine::UI::RawImage> _image;
  Engine::Ref<UI::BetterButton> _imageButton;
  Engine::Ref<Engine::UI::Label> _restartText;
  Engine::Ref<UI::BetterButton> _restartButton;
  Engine::Ref<UI::VelmoButton> _mainButton;
  Engine::Ref<UI::Oblong> _cardShape;
  std::shared_ptr<Engine::Sprite> _adIcon;

  // The card's height for a width: the caption row (unless noRestartLayout), the square
  // picture and the button, with the paddings and spacings of the selection configuration.
  static float ComputeItemHeight(float width, bool noRestartLayout);

  void Init() override;
  void SetConfig(const CellConfig& config) { _config = config; }
  void SetByNumbers(const std::shared_ptr<ByNumbers>& byNumbers, int cellNumber);
  void SetLayout() override;

  const std::shared_ptr<ByNumbers>& Level() const { return _byNumbers; }
  bool HasToShowAdIcon() const { return _hasToShowAdIcon; }

 private:
  void ConfigureButtonIcon(bool show);

  CellConfig _config;
  std::shared_ptr<ByNumbers> _byNumbers;
  int64_t _previewLoadingId = 0;
  bool _hasToShowAdIcon = false;
  bool _bound = false;
};

}  // namespace Velmo::Sparvo
