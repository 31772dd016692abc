/*
 * Builds and drives the card for one level of an artwork. The template assembles the objects and
 * stores references to them in the cell, and Init ties the buttons to two replaceable callbacks.
 * SetByNumbers then looks up the level's creation and picks text, picture, ad flag and callbacks
 * from its state. The button handlers read the callbacks at tap time, so a cell can be given
 * another level without subscribing again. ComputeItemHeight and SetLayout repeat the same
 * arithmetic on the same configuration, so a change to one needs the same change in the other.
 */
#include "browsing/levels/multiple_sparvo_selection_cell.h"

#include "browsing/cells/cell_sprites.h"
#include "browsing/launcher/sparvo_launcher_utils.h"
#include "browsing/popups/popup_card.h"
#include "browsing/previews/preview_utils.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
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
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;

// Cell (top-left anchored) > Card (a white rounded card) > Restart (caption and its button),
// ImageContainer > Image (the picture and its button), MainButton.
const Engine::TemplateRegistration kTemplate("MultipleSparvoSelectionCollectionViewCell", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  CellSprites::Register();
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetAnchorMin({0, 1});
  rootRect.SetAnchorMax({0, 1});
  rootRect.SetPivot({0, 1});
  rootRect.SetSizeDelta({200, 300});
  auto& cell = root.AddComponent<MultipleSparvoSelectionCollectionViewCell>();
  auto& card = Stretched(rootRect, "Card");
  cell._cardShape = &PopupCard::AddBackground(card);

  const PopupCard::Caption restart = PopupCard::AddCaption(card, "Restart");
  const PopupCard::TappablePicture picture = PopupCard::AddTappablePicture(card, "ImageContainer");

  Engine::GameObject& mainObject = Engine::Templates::Instantiate("VelmoButton", &card);
  PopupCard::HangFromTop(Engine::UI::RequireRectTransform(mainObject), 0.5f);

  cell._restartText = restart.text;
  cell._restartButton = restart.button;
  cell._imageContainer = picture.container;
  cell._image = picture.image;
  cell._imageButton = picture.button;
  cell._mainButton = mainObject.GetComponent<UI::VelmoButton>();
  cell._adIcon = UI::PackagedSprites::Load("IconAdVideo");
});

}  // namespace

// The inner width counts as the picture's height too. With width 200, padding {10, 12}, spacing 8,
// caption 30 and button 40, inner is 180 and the height is 12 + 30 + 8 + 180 + 8 + 40 + 12 = 290,
// or 10 + 180 + 8 + 40 + 12 = 250 without the caption.
float MultipleSparvoSelectionCollectionViewCell::ComputeItemHeight(float width, bool noRestartLayout) {
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  const Engine::Vector2 p = config.cardPadding();
  const float s = config.cardVerticalSpacing();
  const float inner = width - 2 * p.x;
  // Without a caption the gap above the picture is the side padding p.x, which gives the picture
  // equal margins at the top, left and right; SetLayout starts from the same value.
  if (noRestartLayout) return p.x + inner + s + config.cardButtonHeight() + p.y;
  return p.y + config.cardItemHeight() + s + inner + s + config.cardButtonHeight() + p.y;
}

void MultipleSparvoSelectionCollectionViewCell::Init() {
  UICollectionViewCell::Init();
  // A second Init must not subscribe again, or one tap would run its action twice.
  if (_bound) return;
  _bound = true;
  if (_restartText) {
    LocalisationPackageExtensions::SetLocalizedContent(*_restartText, "restart");
    LocalisationPackageExtensions::SetFontStyle(*_restartText, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  }
  if (_mainButton) {
    UI::VelmoButtonExtensions::SetLocalizedContent(*_mainButton, FontStyle::ScriptLarge);
    _mainButton->OnClick.Subscribe([this] {
      if (OnMainButtonClick) OnMainButtonClick();
    });
  }
  if (_restartButton)
    _restartButton->OnClick.Subscribe([this] {
      if (OnRestartButtonClick) OnRestartButtonClick();
    });
  if (_imageButton)
    _imageButton->OnClick.Subscribe([this] {
      // The flag is read at each tap, so it follows the level set last.
      if (_hasToShowAdIcon) return;
      AudioManagerExtensions::Play(AudioEventID::ClickSparvo, 0, 1);
      if (OnMainButtonClick) OnMainButtonClick();
    });
}

// The level must not be null, as it is dereferenced at once. No creation means start, a completed
// one means share, and one that is not completed means continue; each branch sets the text, the ad
// flag and both callbacks it needs, so nothing of the previous level stays behind.
void MultipleSparvoSelectionCollectionViewCell::SetByNumbers(const std::shared_ptr<ByNumbers>& byNumbers, int cellNumber) {
  _byNumbers = byNumbers;
  const ByNumbers::Colors& colors = byNumbers->LevelColors();
  if (_mainButton) _mainButton->SetGradient(colors.TopOblong, colors.BottomOblong);
  // Cancelled before a new load is requested, so that a slow picture of the cell's previous level
  // cannot land on this one.
  ImageProvider::CancelLoading(_previewLoadingId);
  const std::shared_ptr<Drawing> drawing = byNumbers->Drawing();
  std::shared_ptr<Creation> creation;
  Uri picture(drawing->ImageUri());
  std::string text;
  // A failed lookup and a null result both count as not begun. Resetting the pointer lets the
  // restart button's visibility below rest on a single null test.
  if (!Creation::TryGet(byNumbers, creation) || !creation) {
    creation = nullptr;
    // Cell numbers start at zero and the shown ones at one, so cell 0 reads as level 1.
    text = LocalisationPackageExtensions::Localized(_config.ColorSparvoNumLocKey, cellNumber + 1);
    const GameMode mode = drawing->IsNumberColoringMode() ? GameMode::NumberColoring : GameMode::ByNumbers;
    _hasToShowAdIcon = SparvoLauncherUtils::HasToShowAdIcon(SparvoLauncherUtils::LaunchType::Start, mode, drawing.get());
    // The callback holds its own shared pointer to the level, which keeps it alive until the
    // callback is replaced. The delegate is a raw pointer looked up on tap, so it may be set after
    // this call but has to outlive the taps.
    OnMainButtonClick = [this, byNumbers] {
      if (SelectionDelegate && _mainButton) SelectionDelegate->StartByNumbers(byNumbers, *_mainButton);
    };
    // Cleared because a reused cell would otherwise keep the restart action of its former level.
    OnRestartButtonClick = nullptr;
  } else {
    picture = PreviewUtils::GetPreviewUriWithFallback(*creation);
    OnRestartButtonClick = [this, creation] {
      if (SelectionDelegate) SelectionDelegate->RestartByNumbers(creation);
    };
    if (creation->IsCompleted()) {
      text = LocalisationPackageExtensions::Localized(_config.ShareLocKey);
      // Sharing carries no ad, so the picture stays tappable too.
      _hasToShowAdIcon = false;
      OnMainButtonClick = [this, creation] {
        if (SelectionDelegate && _mainButton) SelectionDelegate->ShareByNumbers(creation, *_mainButton);
      };
    } else {
      text = LocalisationPackageExtensions::Localized(_config.ContinueLocKey);
      const GameMode mode = SparvoLauncherUtils::GetImplicitGameMode(*creation, false);
      _hasToShowAdIcon = SparvoLauncherUtils::HasToShowAdIcon(SparvoLauncherUtils::LaunchType::Continue, mode, drawing.get());
      OnMainButtonClick = [this, creation] {
        if (SelectionDelegate && _mainButton) SelectionDelegate->ContinueByNumbers(creation, *_mainButton);
      };
    }
  }
  if (_restartButton) {
    // Where only the creation is missing, the caption is hidden but SetLayout still reserves its
    // row, so pictures line up across neighbouring cards.
    _restartButton->GetGameObject().SetActive(creation != nullptr && !_config.NoRestartLayout);
    if (_restartText) _restartText->SetColor(colors.Text);
  }
  if (_mainButton) _mainButton->SetText(text);
  ConfigureButtonIcon(_hasToShowAdIcon);
  // The id is kept for the cancellation at the next SetByNumbers.
  if (_image) _previewLoadingId = RawImageExtensions::LoadURI(*_image, picture);
}

void MultipleSparvoSelectionCollectionViewCell::ConfigureButtonIcon(bool show) {
  if (!_mainButton) return;
  if (!show || !_adIcon) {
    _mainButton->SetIconOption(UI::VelmoButton::IconOption::None);
    return;
  }
  _mainButton->ExternIconMarginModifier = 1.5f;
  // Derived from the outer ratio and not from its own former value, so repeated calls do not add
  // up: an outer ratio of 0.2 gives 0.3 each time.
  _mainButton->InternIconPaddingRatio = _mainButton->ExternIconPaddingRatio * 1.5f;
  _mainButton->SetIconSprite(_adIcon);
  _mainButton->SetIconOption(UI::VelmoButton::IconOption::Left);
}

void MultipleSparvoSelectionCollectionViewCell::SetLayout() {
  const float width = RectFrame().Size().x;
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  const Engine::Vector2 p = config.cardPadding();
  const float s = config.cardVerticalSpacing();
  const float inner = width - 2 * p.x;
  // This start holds when there is no caption row; otherwise it is replaced below. With p.y 12,
  // caption 30 and spacing 8 the picture starts at 50.
  float top = p.x;
  if (_restartButton) {
    auto& rect = _restartButton->GetRectFrame();
    if (_config.NoRestartLayout) {
      // Hidden here as well, so a configuration set after SetByNumbers still takes effect at the
      // next layout.
      rect.GetGameObject().SetActive(false);
    } else {
      Extensions::SetSize(rect, {inner, config.cardItemHeight()});
      rect.SetAnchoredPosition({0, -p.y});
      top = p.y + config.cardItemHeight() + s;
    }
  }
  PopupCard::StackPictureAndButton(_imageContainer.Get(), _mainButton.Get(), top, inner);
  // The rounding is given the card's current size, so it is redone at each layout.
  if (_cardShape) PopupCard::RoundCorners(*_cardShape, RectFrame().Size());
}

}  // namespace Velmo::Sparvo
