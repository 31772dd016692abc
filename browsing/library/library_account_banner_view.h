#pragma once
// LibraryAccountBannerView: the banner that invites the player to create an account: a white
// card with a sticker on the left (and on a tablet one on the right too), the invitation and
// its button between them, and a close cross in the corner. The button and the whole card
// raise OnButtonClick, the cross OnCloseButtonClick. Its height follows its text; it can
// follow a scrolling grid like the library's other views.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class LibraryCollectionScrollingFollower;

class LibraryAccountBannerView : public UI::UIView {
 public:
  static constexpr float ContainerSideMargin = 10;
  static constexpr float InfoWidthRatio = 0.6f;
  static constexpr float DescriptionTopMargin = 25;
  static constexpr float DescriptionSideMargin = 10;
  static constexpr float ButtonTopMargin = 10;
  static constexpr float InfoBottomMargin = 25;
  static constexpr float StickerWidthRatioOnTablet = 0.2f;
  static constexpr float StickerWidthRatioOnPhone = 0.4f;
  static constexpr float ButtonMaxWidthOnTablet = 220;

  // Editor-set (the template wires them).
  Engine::Ref<Engine::UI::RectTransform> container;
  Engine::Ref<Engine::UI::RectTransform> infoContainer;
  Engine::Ref<Engine::UI::RectTransform> leftStickerContainer;
  Engine::Ref<Engine::UI::RectTransform> rightStickerContainer;
  Engine::Ref<Engine::UI::Image> leftSticker;
  Engine::Ref<Engine::UI::Image> rightSticker;
  Engine::Ref<Engine::UI::Label> description;
  Engine::Ref<UI::BetterButton> containerButton;
  Engine::Ref<UI::VelmoButton> button;
  Engine::Ref<UI::BetterButton> closeButton;

  Engine::Event<> OnButtonClick;
  Engine::Event<> OnCloseButtonClick;

  void Init() override;
  void SetLayout() override;
  LibraryCollectionScrollingFollower* ScrollingFollower();
};

void BuildLibraryAccountBannerView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
