// The account banner and its template:
//   LibraryAccountBannerView (across its parent's width, from the top)
//     Container (a white rounded card, tappable) > LeftStickers > LeftSticker,
//       Info > Description, Button; RightStickers > RightSticker; Close (a cross, top right)
// Every frame hangs from its parent's top-left corner (the button by its top middle).
#include "browsing/library/library_account_banner_view.h"

#include <algorithm>

#include "accounts/account_sprites.h"
#include "browsing/cells/cell_sprites.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;
using UI::Extensions;

const Engine::TemplateRegistration kTemplate("LibraryAccountBannerView", BuildLibraryAccountBannerView);

const Engine::Color kText{0.29f, 0.29f, 0.29f, 1};
const Engine::Color kPink{0.98f, 0.14f, 0.43f, 1};
const Engine::Color kCross{0.75f, 0.7f, 0.72f, 1};

// Positions are then counted from the parent's top-left corner, with y negative downwards, as
// FitSticker and SetLayout assume.
Engine::UI::RectTransform& FromTopLeft(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  return rect;
}

// The sticker as large as its container allows, keeping its picture's proportions, centred.
void FitSticker(Engine::UI::Image& sticker, const Engine::UI::RectTransform& stickerContainer) {
  // Takes the lower of the box's height and the height at which the picture fills the box's width.
  // A picture of 200 by 100 in a box of 80 by 160 has an aspect of 2, so it becomes 80 by 40 and
  // sits at (0, -60).
  const Engine::Vector2 box = stickerContainer.Size();
  const auto& sprite = sticker.GetSprite();
  // A missing sprite or one without height is treated as square, which also avoids dividing by
  // zero.
  const float aspect = sprite && sprite->GetRect().height > 0 ? sprite->GetRect().width / sprite->GetRect().height : 1;
  const float height = std::min(box.y, box.x / aspect);
  auto& rect = sticker.GetRectTransform();
  Extensions::SetSize(rect, height * aspect, height);
  rect.SetAnchoredPosition({(box.x - height * aspect) / 2, -(box.y - height) / 2});
}

}  // namespace

// Run it once for each view, since every run adds the click handlers again.
void LibraryAccountBannerView::Init() {
  UIView::Init();
  if (description) {
    Loc::LocalisationPackageExtensions::SetFontStyle(*description, FontStyleName(FontStyle::LinealMedium));
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*description, "signin.carousel.title.1");
  }
  if (button) UI::VelmoButtonExtensions::SetLocalizedContent(*button, "account.create.popup.button", FontStyle::ScriptLargeOutline_Colored);
  Engine::Ref<LibraryAccountBannerView> self(this);
  // Makes a click handler for whichever event of the view is named by the member pointer. The
  // handler copies both the reference and the pointer, because it outlives this function, and
  // tests the reference in case the banner has been destroyed.
  const auto raise = [self](Engine::Event<> LibraryAccountBannerView::*event) {
    return [self, event] {
      if (self) ((*self).*event).Invoke();
    };
  };
  if (button) button->OnClick += raise(&LibraryAccountBannerView::OnButtonClick);
  // The card raises the same event as the button, so listeners need not care which of the two was
  // tapped.
  if (containerButton) containerButton->OnClick += raise(&LibraryAccountBannerView::OnButtonClick);
  if (closeButton) closeButton->OnClick += raise(&LibraryAccountBannerView::OnCloseButtonClick);
}

LibraryCollectionScrollingFollower* LibraryAccountBannerView::ScrollingFollower() {
  // The template puts the follower on the banner's own object, so it is looked up there and no
  // reference has to be kept.
  return GetGameObject().GetComponent<LibraryCollectionScrollingFollower>();
}

// Works in two passes: widths go from the banner inwards, then heights grow outwards from the text
// through the button, the info frame and the card to the banner. The steps depend on each other in
// that order.
void LibraryAccountBannerView::SetLayout() {
  UIView::SetLayout();
  // Without one of these parts nothing below runs, so the banner's height and alpha stay as they
  // were. The stickers and the right container are optional and tested where they are used.
  if (!container || !infoContainer || !leftStickerContainer || !description || !button) return;
  const bool tablet = Utility::DeviceUtility::IsTablet();
  const float width = Extensions::Width(RectFrame()) - 2 * ContainerSideMargin;
  Extensions::SetWidth(*container, width);
  container->SetAnchoredPosition({ContainerSideMargin, 0});

  const float infoWidth = InfoWidthRatio * width;
  Extensions::SetWidth(*infoContainer, infoWidth);
  // Asking with a huge width gives the text's length on one line. A short text keeps that width
  // and a long one is cut to the room between the margins, where it wraps; the next line asks how
  // high it becomes at that width.
  const float descriptionWidth = std::min(description->GetPreferredValues(100000, 0).x, infoWidth - 2 * DescriptionSideMargin);
  const float descriptionHeight = description->GetPreferredValues(descriptionWidth, 100000).y;
  auto& descriptionRect = description->GetRectTransform();
  Extensions::SetSize(descriptionRect, descriptionWidth, descriptionHeight);
  descriptionRect.SetAnchoredPosition({(infoWidth - descriptionWidth) / 2, -DescriptionTopMargin});

  auto& buttonRect = button->GetRectFrame();
  // On a tablet the button gets a fixed width, up to a maximum; elsewhere it fits itself to its
  // text. In both cases it is kept no wider than the description.
  if (tablet) {
    button->SetButtonAdaptation(UI::VelmoButton::ButtonAdaptation::None);
    Extensions::SetWidth(buttonRect, std::min(ButtonMaxWidthOnTablet, descriptionWidth));
  } else {
    button->SetButtonAdaptation(UI::VelmoButton::ButtonAdaptation::TextWidth);
    button->SetButtonMaxSize({descriptionWidth, Extensions::Height(buttonRect)});
  }
  // Centred by its pivot, so that it stays centred when it fits itself to its text.
  buttonRect.SetAnchoredPosition({infoWidth / 2, 0});
  // Needs the description's final size and position, both set above.
  Extensions::MoveUnder(buttonRect, descriptionRect, ButtonTopMargin);

  const float stickerWidth = (tablet ? StickerWidthRatioOnTablet : StickerWidthRatioOnPhone) * width;
  Extensions::SetWidth(*leftStickerContainer, stickerWidth);
  leftStickerContainer->SetAnchoredPosition({0, 0});
  infoContainer->SetAnchoredPosition({0, 0});
  // The left container must have its width by now, as the info frame is placed against its right
  // side.
  Extensions::MoveRight(*infoContainer, *leftStickerContainer);
  // The info frame ends a margin below the button, so its height follows from how many lines the
  // description took.
  Extensions::ExpandHeightUnderChild(*infoContainer, buttonRect, InfoBottomMargin);
  if (rightStickerContainer) {
    // The right sticker shows on tablets only. Its frame is sized and placed in either case.
    rightStickerContainer->GetGameObject().SetActive(tablet);
    Extensions::SetWidth(*rightStickerContainer, stickerWidth);
    rightStickerContainer->SetAnchoredPosition({0, 0});
    Extensions::MoveRight(*rightStickerContainer, *infoContainer);
  }

  // The card takes its height from the finished info frame, and only then can the sticker frames
  // get the same height and the pictures be fitted into them.
  Extensions::ExpandHeightUnderChild(*container, *infoContainer);
  const float height = Extensions::Height(*container);
  Extensions::SetHeight(*leftStickerContainer, height);
  if (leftSticker) FitSticker(*leftSticker, *leftStickerContainer);
  if (rightStickerContainer) {
    Extensions::SetHeight(*rightStickerContainer, height);
    if (rightSticker) FitSticker(*rightSticker, *rightStickerContainer);
  }
  // The banner takes the card's height last, so it is as high as its content.
  Extensions::SetHeight(RectFrame(), height);
  // The banner is made fully opaque only once a whole layout has been done.
  CanvasGroup().SetAlpha(1);
}

// Creates the frames and fills the view's references. The sizes of the card, info and sticker
// frames are starting values that SetLayout replaces.
void BuildLibraryAccountBannerView(Engine::GameObject& root) {
  // The sprite sets are registered ahead of the loads by name further down.
  Components::ComponentSprites::Register();
  CellSprites::Register();
  Connect::AccountSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 160});
  auto& view = root.AddComponent<LibraryAccountBannerView>();
  root.AddComponent<LibraryCollectionScrollingFollower>();

  auto& container = FromTopLeft(TB::Child(root.GetTransform(), "Container"));
  container.SetSizeDelta({340, 160});
  auto& card = TB::AddImage(container.GetGameObject(), UI::PackagedSprites::Load("SparvoCellCard"), Engine::Color::White());
  card.SetType(Engine::UI::Image::Type::Sliced);
  // The card must take touches itself, because the button added to the same object covers the
  // whole card.
  card.SetRaycastTarget(true);
  view.containerButton = &container.GetGameObject().AddComponent<UI::BetterButton>();
  view.container = &container;

  // Builds a sticker inside its own box and returns only the image; the callers get the box back
  // as the image's parent. Two frames are needed so that the box can fill the card's height while
  // the picture keeps its proportions.
  const auto stickers = [&](const char* name, const char* sprite) -> Engine::UI::Image& {
    auto& box = FromTopLeft(TB::Child(container, name));
    box.SetSizeDelta({80, 160});
    auto& sticker = FromTopLeft(TB::Child(box, "Sticker"));
    return TB::AddImage(sticker.GetGameObject(), UI::PackagedSprites::Load(sprite), Engine::Color::White(), true);
  };
  view.leftSticker = &stickers("LeftStickers", "account_carousel_img_1");
  view.leftStickerContainer = view.leftSticker->GetRectTransform().ParentRect();

  auto& info = FromTopLeft(TB::Child(container, "Info"));
  info.SetSizeDelta({200, 160});
  view.infoContainer = &info;
  auto& description = FromTopLeft(TB::Child(info, "Description"));
  auto& label = TB::AddLabel(description.GetGameObject(), 20, kText);
  label.SetEnableWordWrapping(true);
  view.description = &label;
  Engine::GameObject& button = Engine::Templates::Instantiate("VelmoButton", &info);
  auto& buttonRect = FromTopLeft(Engine::UI::RequireRectTransform(button));
  // Replaces the corner pivot just set by the top middle, which lets SetLayout centre the button
  // at half the info width.
  buttonRect.SetPivot({0.5f, 1});
  buttonRect.SetSizeDelta({180, 40});
  view.button = button.GetComponent<UI::VelmoButton>();
  view.button->SetGradient(kPink, kPink);

  view.rightSticker = &stickers("RightStickers", "account_carousel_img_2");
  view.rightStickerContainer = view.rightSticker->GetRectTransform().ParentRect();

  auto& close = TB::Child(container, "Close");
  // Tied to the card's top-right corner, the cross follows the card's width by itself, and
  // SetLayout never has to move it.
  close.SetAnchorMin({1, 1});
  close.SetAnchorMax({1, 1});
  close.SetPivot({1, 1});
  close.SetSizeDelta({26, 26});
  close.SetAnchoredPosition({-2, -2});
  auto& cross = TB::Stretched(close, "Cross");
  // The visible cross is 26 - 12 = 14 wide, while the frame around it stays 26 for the finger.
  cross.SetSizeDelta({-12, -12});
  TB::AddImage(cross.GetGameObject(), UI::PackagedSprites::Load("IconClose"), kCross, true);
  // Fully transparent, this image is there to take touches over the whole frame and not just on
  // the cross.
  TB::AddImage(close.GetGameObject(), nullptr, Engine::Color{1, 1, 1, 0}).SetRaycastTarget(true);
  view.closeButton = &close.GetGameObject().AddComponent<UI::BetterButton>();
}

}  // namespace Velmo::Sparvo
