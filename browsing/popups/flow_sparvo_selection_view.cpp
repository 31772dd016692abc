/*
 * Shows one level as a card with its picture, a "new" pill, a close button and a main button. The
 * template builds the pieces and stores them in the view, Init connects the taps to the selection
 * delegate, and SetByNumbers applies the level's colours and starts loading its picture. SetLayout
 * stacks the pieces downwards and derives the card's height from them. TransitionData then
 * describes the picture as it stands on screen, for a transition that starts from it.
 */
#include "browsing/popups/flow_sparvo_selection_view.h"

#include <algorithm>
#include <cmath>

#include "browsing/cells/cell_sprites.h"
#include "browsing/popups/popup_card.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/templates.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

// The "new" pill, in rows of the card's top line.
constexpr float kNewBadgeWidthInRows = 2;
// Lower than the row it sits in; SetLayout centres it there.
constexpr float kNewBadgeHeightInRows = 0.75f;

// Full screen > Container (a white rounded card) > New, Cancel, ImageContainer > Image, MainButton.
const Engine::TemplateRegistration kTemplate("FlowSparvoSelectionView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  CellSprites::Register();
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<FlowSparvoSelectionView>();
  auto& container = At(rootRect, "Container", {0.5f, 0.5f}, {200, 300});
  view._containerShape = &PopupCard::AddBackground(container);

  // The 0 here and the 1 for Cancel put the two at opposite ends of the top line, which is why
  // SetLayout offsets them by +padding.x and -padding.x.
  auto& newRect = PopupCard::HangFromTop(Child(container, "New"), 0);
  view._newIconBadge = &PopupCard::AddBackground(newRect);
  auto& newLabel = AddLabel(Stretched(newRect, "Text").GetGameObject(), 16, Engine::Color::White());

  auto& cancelRect = PopupCard::HangFromTop(Child(container, "Cancel"), 1);
  Engine::GameObject& cancelObject = cancelRect.GetGameObject();
  cancelObject.SetActive(false);  // the button reads its fields when it wakes
  auto& disc = cancelObject.AddComponent<Engine::UI::Image>();
  disc.SetSprite(UI::PackagedSprites::Load("UICircle"));
  disc.SetPreserveAspect(true);
  auto& cancel = cancelObject.AddComponent<UI::BetterButton>();
  cancel.SetTargetGraphic(&disc);
  // Woken only once the target graphic is set.
  cancelObject.SetActive(true);
  auto& crossRect = Stretched(cancelRect, "Cross");
  // Leaves 7 free on each side, so the cross stays inside its disc at any size.
  crossRect.SetSizeDelta({-14, -14});
  view._cancelCross = &AddImage(crossRect.GetGameObject(), UI::PackagedSprites::Load("IconClose"), Engine::Color::White(), true);
  view._cancelDisc = &disc;
  view._newIcon = &newRect;

  const PopupCard::TappablePicture picture = PopupCard::AddTappablePicture(container, "ImageContainer");

  view._popupContainer = &container;
  view._newIconText = &newLabel;
  view._cancelButton = &cancel;
  view._imageContainer = picture.container;
  view._image = picture.image;
  view._mainButton = &PopupCard::AddHangingButton(container);
});

}  // namespace

void FlowSparvoSelectionView::Init() {
  // The picture's button sits on the image's own object and is looked up here, before the
  // subscriptions that use it.
  if (_image) _imageButton = _image->GetGameObject().GetComponent<UI::BetterButton>();
  if (_mainButton)
    _mainButton->OnClick.Subscribe([this] {
      if (selectionDelegate) selectionDelegate->Validate(*_mainButton);
    });
  if (_imageButton)
    _imageButton->OnClick.Subscribe([this] {
      // A tap on the picture counts as a tap on the main button and passes that button along, so
      // it does nothing when the main button is missing.
      if (selectionDelegate && _mainButton) selectionDelegate->Validate(*_mainButton);
    });
  if (_cancelButton)
    _cancelButton->OnClick.Subscribe([this] {
      // The sound plays even when no delegate is set.
      AudioManagerExtensions::Play(AudioEventID::TickOn, 0, 1);
      if (selectionDelegate) selectionDelegate->Cancel();
    });
  UIView::Init();
}

// The level and its drawing must not be null, as both are used unchecked. It can be called again
// to show another level.
void FlowSparvoSelectionView::SetByNumbers(const std::shared_ptr<ByNumbers>& level) {
  using Loc::LocalisationPackageExtensions;
  // Kept because TransitionData needs the drawing later.
  byNumbers = level;
  const ByNumbers::Colors& colors = level->LevelColors();
  if (_mainButton) {
    _mainButton->SetGradient(colors.TopOblong, colors.BottomOblong);
    UI::VelmoButtonExtensions::SetLocalizedContent(*_mainButton, _colorNewSparvoLocKey);
  }
  if (_cancelCross) _cancelCross->SetColor(colors.Text);
  if (_newIconText) _newIconText->SetColor(colors.Text);
  if (_cancelDisc) _cancelDisc->SetColor(colors.TopOblong);
  if (_newIconBadge) {
    _newIconBadge->SetTopColor(colors.TopOblong);
    _newIconBadge->SetBottomColor(colors.BottomOblong);
  }
  if (_image) {
    // The previous load is cancelled first, so a slow picture of an earlier level cannot land on
    // this one.
    ImageProvider::CancelLoading(_imageLoadingId);
    _imageLoadingId = RawImageExtensions::LoadURI(*_image, Uri(level->Drawing()->ImageUri()));
  }
}

void FlowSparvoSelectionView::SetLayout() {
  UIView::SetLayout();
  if (!_popupContainer) return;
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  const Engine::Vector2 screen = RectFrame().Size();
  // Rounded down to a whole number: on a 390 by 844 screen a relative width of 0.75 gives 292.5,
  // so 292.
  const float width = std::floor(std::min(screen.x, screen.y) * config.itemRelativeWidth());
  const Engine::Vector2 padding = config.cardPadding();
  // With a side padding of 20 a card 292 wide leaves 252 for its content.
  const float inner = width - 2 * padding.x;
  const float row = config.cardItemHeight();
  Extensions::SetWidth(*_popupContainer, width);
  if (_cancelButton) {
    auto& rect = _cancelButton->GetRectFrame();
    Extensions::SetSize(rect, {row, row});
    rect.SetAnchoredPosition({-padding.x, -padding.y});
  }
  if (_newIconText && _newIcon) {
    auto& rect = *_newIcon;
    // The pill is two rows wide unless that would reach the close button, which takes one row at
    // the other end. With a row of 40 it is min(212, 80) = 80 wide and 30 high.
    Extensions::SetSize(rect, {std::min(inner - row, row * kNewBadgeWidthInRows), row * kNewBadgeHeightInRows});
    // The quarter of the row that the pill leaves free is split above and below: 5 each for a row
    // of 40. Negative y goes down from the card's top.
    rect.SetAnchoredPosition({padding.x, -(padding.y + row * (1 - kNewBadgeHeightInRows) / 2)});
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*_newIconText, "thumbnail.new");
    Loc::LocalisationPackageExtensions::SetFontStyle(*_newIconText, FontStyleName(FontStyle::ScriptLarge));
    if (_newIconBadge) PopupCard::RoundCorners(*_newIconBadge, rect.Size());
  }
  // A running distance from the card's top, starting below the top line. Each piece that exists
  // adds its own height, so a missing picture or button leaves no hole.
  float top = padding.y + row + config.cardVerticalSpacing();
  if (_imageContainer) {
    // The picture's frame is a square as wide as the content.
    Extensions::SetSize(*_imageContainer, {inner, inner});
    _imageContainer->SetAnchoredPosition({0, -top});
    top += inner + config.cardVerticalSpacing();
  }
  if (_mainButton) {
    auto& rect = _mainButton->GetRectFrame();
    Extensions::SetSize(rect, {inner, config.cardButtonHeight()});
    rect.SetAnchoredPosition({0, -top});
    if (_mainButton->TextComponent())
      Loc::LocalisationPackageExtensions::SetFontStyle(*_mainButton->TextComponent(), FontStyleName(FontStyle::ScriptLarge));
    top += config.cardButtonHeight();
  }
  // With padding 20, row 40, spacing 10, content 252 and a button of 48, top goes 70, 332, 380,
  // and the card ends up 400 high.
  Extensions::SetHeight(*_popupContainer, top + padding.y);
  // Needs the final height, so it comes last.
  if (_containerShape) PopupCard::RoundCorners(*_containerShape, _popupContainer->Size());
}

CellTransitionData FlowSparvoSelectionView::TransitionData() const {
  // Measured at the time of the call, so it should be asked for while the card is laid out and in
  // place. Without an image the rect is empty and the texture null.
  const Engine::Rect rect = _image ? UI::RectExtensions::GetWorldRect(_image->GetRectTransform()) : Engine::Rect{};
  return CellTransitionData(rect, _image ? _image->GetTexture() : nullptr, byNumbers ? byNumbers->Drawing() : nullptr,
                            false);
}

}  // namespace Velmo::Sparvo
