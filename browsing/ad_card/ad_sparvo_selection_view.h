#pragma once
// AdSparvoSelectionView: the card of one level whose start may be preceded by a video: a white
// box with a title over the level's preview, and under it a play button as wide as the card that
// carries the ad icon when starting the level will show a rewarded video.
#include <cstdint>
#include <memory>
#include <string>

#include "browsing/cells/cell_transition_data.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "foundation/images/uri.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class ByNumbers;

class AdSparvoSelectionView : public UI::UIView {
 public:
  Engine::Event<UI::VelmoButton&> TopButtonClicked;
  // Editor-set.
  Engine::Ref<UI::RectFrame> container;
  Engine::Ref<UI::RectFrame> modal;
  Engine::Ref<UI::Oblong> modalShape;
  Engine::Ref<UI::RectFrame> buttons;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<UI::RectFrame> previewContainer;
  Engine::Ref<Engine::UI::RawImage> preview;
  Engine::Ref<UI::VelmoButton> topButton;
  std::shared_ptr<Engine::Sprite> topButtonIcon;
  std::string titleText = "ad.sparvo.title";
  std::string topButtonText = "ad.sparvo.play";
  // The card's width.
  float width = 0;

  void Init() override;
  void SetData(const std::shared_ptr<ByNumbers>& byNumbers);
  void SetData(const Uri& previewUri);
  void SetWidth(float value) { width = value; }
  void SetLayout() override;
  static void ConfigureButtonIcon(UI::VelmoButton& button, const std::shared_ptr<Engine::Sprite>& icon);

  UI::RectFrame* GetPreviewTransform() const { return previewContainer.Get(); }
  std::shared_ptr<Engine::Texture> GetPreviewTexture() const;
  // The preview container's world rectangle, the preview's texture, the level's artwork, no badges.
  CellTransitionData TransitionData() const;

 private:
  std::shared_ptr<ByNumbers> _byNumbers;
  int64_t _previewLoadingId = 0;
  bool clickHooked_ = false;
};

}  // namespace Velmo::Sparvo
