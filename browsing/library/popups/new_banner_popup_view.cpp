/*
 * Builds a card for one banner, fills it from the banner's data and loads its picture. The button
 * is subscribed once, in Init, and reads the stored action at click time, so SetData can be called
 * again without piling up handlers. bannerLoadId ties successive SetData calls together: a new
 * call cancels the load still pending from the previous one. SetLayout takes the width it finds on
 * the frame and works out the height only, so the owner must set the width first.
 */
#include "browsing/library/popups/new_banner_popup_view.h"

#include <memory>

#include "browsing/popups/popup_card.h"
#include "engine/core/templates.h"
#include "foundation/images/data_api.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;

const Engine::Color kText{0.37f, 0.37f, 0.37f, 1};
const Engine::Color kPlaceholder{0.93f, 0.91f, 0.91f, 1};

// The card (white, rounded) > Title, Banner (masked picture), Description, Button.
const Engine::TemplateRegistration kTemplate("NewBannerPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& card = Engine::UI::RequireRectTransform(root);
  // Here the root is the card itself. With anchors and pivot all at the centre, it grows evenly on
  // both sides when its size changes.
  card.SetAnchorMin({0.5f, 0.5f});
  card.SetAnchorMax({0.5f, 0.5f});
  card.SetPivot({0.5f, 0.5f});
  card.SetSizeDelta({360, 420});
  auto& view = root.AddComponent<NewBannerPopupView>();
  view.cardShape = &PopupCard::AddBackground(card);
  view.title = &PopupCard::AddHangingLabel(card, "Title", 26);
  auto& banner = PopupCard::HangFromTop(Child(card, "Banner"), 0.5f);
  AddImage(banner.GetGameObject(), nullptr, kPlaceholder);
  view.bannerContainer = &banner;
  view.bannerImage = &AddImage(Stretched(banner, "Picture").GetGameObject(), nullptr, Engine::Color::White());
  view.description = &PopupCard::AddHangingLabel(card, "Description", 20, kText);
  view.description->SetEnableWordWrapping(true);
  view.button = &PopupCard::AddHangingButton(card);
});

}  // namespace

void NewBannerPopupView::Init() {
  UIView::Init();
  if (title) LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::LinealBold));
  if (description) LocalisationPackageExtensions::SetFontStyle(*description, FontStyleName(FontStyle::LinealLight));
  if (button) {
    // Only the font is given here; the text is set in SetData.
    UI::VelmoButtonExtensions::SetLocalizedContent(*button, FontStyle::ScriptLarge);
    Engine::Ref<NewBannerPopupView> self(this);
    button->OnClick.Subscribe([self] {
      if (self && self->data.ButtonAction) self->data.ButtonAction();
    });
  }
}

void NewBannerPopupView::SetData(NewBannerPopupViewData value) {
  data = std::move(value);
  // Both are read from the stored member because value has just been moved from. A banner without
  // a category gives an empty title and an empty description argument.
  const Engine::Color color = data.BannerData.BannerColor;
  const auto& category = data.BannerData.SparvoCategory;
  if (title) {
    title->SetText(category ? category->Label() : std::string());
    title->SetColor(color);
  }
  if (description)
    description->SetText(LocalisationPackageExtensions::Analyze(
        LocalisationPackageExtensions::Localized("newcollection.popup.description", category ? category->Title() : std::string())));
  if (button) {
    button->SetText(LocalisationPackageExtensions::Localized("newcollection.popup.button"));
    // The same colour at both ends gives a flat fill.
    button->SetGradient(color, color);
  }
  if (bannerImage) {
    // Stops an earlier banner's picture from arriving late over the new one; 0 means no load is
    // pending.
    if (bannerLoadId != 0) ImageProvider::CancelLoading(bannerLoadId);
    bannerLoadId = 0;
    Engine::Ref<NewBannerPopupView> self(this);
    auto arrived = std::make_shared<bool>(false);  // a memory hit arrives inside LoadURI
    const int64_t id = ImageExtensions::LoadURI(*bannerImage, Uri(DataAPI::GetUnifiedBannerBackgroundAPIURL(data.BannerData.BannerID)),
                                                [self, arrived] {
                                                  *arrived = true;
                                                  if (self) self->bannerLoadId = 0;
                                                });
    // If the callback has already run, its reset to 0 came before this line, and storing the id
    // now would report a finished load as pending. The flag is shared because the callback can
    // outlive this call.
    if (!*arrived) bannerLoadId = id;
  }
}

void NewBannerPopupView::SetLayout() {
  const float width = RectFrame().Size().x;
  PopupCard::Stack stack;
  if (title) stack.Place(title->GetRectTransform(), {width - 2 * DescriptionPadding, TitleHeight}, TitleTop);
  // The banner takes the full card width, without padding, at a ratio of 1.8 to 1: a 360 wide card
  // gets a 360 by 200 picture.
  if (bannerContainer) stack.Place(*bannerContainer, {width, width / 1.8f}, TitleTop);
  const float inner = width - 2 * DescriptionPadding;
  if (description) stack.Place(description->GetRectTransform(), {inner, description->GetPreferredValues(inner, 0).y}, DescriptionPadding);
  float buttonWidth = inner;
  if (button) {
    stack.Place(button->GetRectFrame(), {buttonWidth, ButtonHeight}, DescriptionPadding);
    buttonWidth = button->GetRectFrame().Size().x;
  }
  // The space under the button equals the space at its sides. At width 360 the inner width is 308,
  // so the margin is (360 - 308) / 2 = 26; without a button, buttonWidth is still the inner width
  // and the margin is the same.
  Extensions::SetHeight(RectFrame(), stack.bottom + (width - buttonWidth) / 2);
  if (cardShape) PopupCard::RoundCorners(*cardShape, RectFrame().Size());
  // The base layout runs last, when the frame already has its final height.
  UIView::SetLayout();
}

}  // namespace Velmo::Sparvo
