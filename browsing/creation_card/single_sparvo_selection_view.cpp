/*
 * Shows one creation as a card with a caption, a picture and a main button, and routes taps to a
 * selection delegate. Init subscribes the buttons once to handler slots, and SetDatas fills those
 * slots, the colours and the picture according to the creation's status. SetDatas also records the
 * section, which SetLayout reads to choose the caption, but it does not lay out by itself, so
 * SetItemSize or SetLayout has to follow it.
 */
#include "browsing/creation_card/single_sparvo_selection_view.h"

#include "browsing/cells/cell_sprites.h"
#include "browsing/levels/multiple_sparvo_selection_cell.h"
#include "browsing/popups/popup_card.h"
#include "browsing/previews/preview_utils.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "engine/core/templates.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;

// Full screen > Container (a white rounded card) > Restart, Delete, ImageContainer > Image, MainButton.
const Engine::TemplateRegistration kTemplate("SingleSparvoSelectionView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  CellSprites::Register();
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<SingleSparvoSelectionView>();
  auto& container = At(rootRect, "Container", {0.5f, 0.5f}, {200, 300});
  view._containerShape = &PopupCard::AddBackground(container);
  const PopupCard::Caption restart = PopupCard::AddCaption(container, "Restart");
  const PopupCard::Caption remove = PopupCard::AddCaption(container, "Delete");
  const PopupCard::TappablePicture picture = PopupCard::AddTappablePicture(container, "ImageContainer");

  Engine::GameObject& mainObject = Engine::Templates::Instantiate("VelmoButton", &container);
  PopupCard::HangFromTop(Engine::UI::RequireRectTransform(mainObject), 0.5f);

  view._popupContainer = &container;
  view._restartRectFrame = restart.frame;
  view._restartText = restart.text;
  view._restartButton = restart.button;
  view._deleteRectFrame = remove.frame;
  view._deleteText = remove.text;
  view._deleteButton = remove.button;
  view._imageContainer = picture.container;
  view._image = picture.image;
  view._imageButton = picture.button;
  view._mainButton = mainObject.GetComponent<UI::VelmoButton>();
});

}  // namespace

// The height comes from the multiple-selection cell's formula, so a change there resizes this card
// too.
float SingleSparvoSelectionView::ComputeItemHeight(float width) {
  return MultipleSparvoSelectionCollectionViewCell::ComputeItemHeight(width, false);
}

void SingleSparvoSelectionView::Init() {
  // Init may run again, and a second subscription would make one tap act twice. The lambdas look
  // up the handlers at the time of the tap, so SetDatas can swap them without subscribing anew.
  if (!_bound) {
    _bound = true;
    if (_mainButton)
      _mainButton->OnClick.Subscribe([this] {
        if (OnMainButtonClick) OnMainButtonClick(*_mainButton);
      });
    if (_imageButton)
      _imageButton->OnClick.Subscribe([this] {
        // The picture acts as a second main button: after the sound it passes on the main button,
        // not itself, so the handler gets the same argument either way.
        AudioManagerExtensions::Play(AudioEventID::ClickSparvo, 0, 1);
        if (OnMainButtonClick && _mainButton) OnMainButtonClick(*_mainButton);
      });
    if (_restartButton)
      _restartButton->OnClick.Subscribe([this] {
        if (OnRestartButtonClick) OnRestartButtonClick();
      });
    if (_deleteButton)
      _deleteButton->OnClick.Subscribe([this] {
        if (OnDeleteButtonClick) OnDeleteButtonClick();
      });
  }
  UIView::Init();
}

// The creation must not be null, since its type is read without a test. Each case sets the handler
// of the caption that SetLayout will show: restart for a level, delete for a free creation.
void SingleSparvoSelectionView::SetDatas(const std::shared_ptr<Creation>& shown) {
  creation = shown;
  Engine::Color text, top, bottom;
  // Called in the two level cases alone, because a free creation takes its colour from the config
  // and is not asked for a by-numbers row.
  const auto levelColors = [&] {
    const ByNumbers::Colors& colors = shown->ExpectByNumbers()->LevelColors();
    text = colors.Text;
    top = colors.TopOblong;
    bottom = colors.BottomOblong;
  };
  // The handlers share ownership of the creation, so it lives as long as they do. The delegate is
  // looked up at the tap, so it may be set after this call.
  const auto share = [this, shown](UI::VelmoButton& button) {
    if (selectionDelegate) selectionDelegate->ShareByNumbers(shown, button);
  };
  const auto resume = [this, shown](UI::VelmoButton& button) {
    if (selectionDelegate) selectionDelegate->Continue(shown, button);
  };
  const auto restart = [this, shown] {
    if (selectionDelegate) selectionDelegate->RestartByNumbers(shown);
  };
  std::string mainKey;
  switch (shown->type) {
    case CreationStatus::COMPLETED:
      section = GallerySection::CompleteByNumbers;
      mainKey = _shareLocKey;
      OnMainButtonClick = share;
      OnRestartButtonClick = restart;
      levelColors();
      break;
    case CreationStatus::PROGRESS:
      section = GallerySection::NotCompleteByNumbers;
      mainKey = _continueLocKey;
      OnMainButtonClick = resume;
      OnRestartButtonClick = restart;
      levelColors();
      break;
    case CreationStatus::STATIC:
      section = GallerySection::Creation;
      mainKey = _continueLocKey;
      OnMainButtonClick = resume;
      OnDeleteButtonClick = [this, shown] {
        if (selectionDelegate) selectionDelegate->DeleteCreation(shown);
      };
      // The same colour at both ends makes the button's gradient flat.
      text = top = bottom = Facade::mainConfig().sparvoPinkColor;
      break;
  }
  if (_mainButton) UI::VelmoButtonExtensions::SetLocalizedContent(*_mainButton, mainKey, FontStyle::ScriptLarge);
  if (_image) {
    // A load still under way for the former creation could finish late and replace the new
    // picture, so it is cancelled first. The new id is kept for the next cancel.
    ImageProvider::CancelLoading(_previewLoadingId);
    _previewLoadingId = RawImageExtensions::LoadURI(*_image, PreviewUtils::GetPreviewUriWithFallback(*shown));
  }
  for (auto* caption : {_restartText.Get(), _deleteText.Get()})
    if (caption) caption->SetColor(text);
  if (_mainButton) _mainButton->SetGradient(top, bottom);
}

void SingleSparvoSelectionView::SetItemSize(Engine::Vector2 size) {
  itemSize = size;
  SetLayout();
}

void SingleSparvoSelectionView::SetLayout() {
  UIView::SetLayout();
  if (!_popupContainer) return;
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  const Engine::Vector2 p = config.cardPadding();
  const float s = config.cardVerticalSpacing();
  // Padding counts on both sides: a card 300 wide with a padding of 20 leaves 260 for its
  // contents.
  const float inner = itemSize.x - 2 * p.x;
  Extensions::SetSize(*_popupContainer, itemSize);
  const bool level = section != GallerySection::Creation;
  const struct {
    UI::RectFrame* frame;
    Engine::UI::Label* text;
    const char* key;
    bool shown;
  } captions[] = {{_restartRectFrame.Get(), _restartText.Get(), "restart", level},
                  {_deleteRectFrame.Get(), _deleteText.Get(), "delete", !level}};
  // Exactly one of the two captions is active, so both can be given the same size and place.
  for (const auto& caption : captions) {
    if (!caption.frame) continue;
    caption.frame->GetGameObject().SetActive(caption.shown);
    Extensions::SetSize(*caption.frame, {inner, config.cardItemHeight()});
    caption.frame->SetAnchoredPosition({0, -p.y});
    if (caption.text) {
      LocalisationPackageExtensions::SetLocalizedContent(*caption.text, caption.key);
      LocalisationPackageExtensions::SetFontStyle(*caption.text, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
    }
  }
  // The picture starts below the padding, the caption row and one gap: with 20, 40 and 10 that is
  // 70 from the top.
  float top = p.y + config.cardItemHeight() + s;
  PopupCard::StackPictureAndButton(_imageContainer.Get(), _mainButton.Get(), top, inner);
  if (_mainButton && _mainButton->TextComponent())
    LocalisationPackageExtensions::SetFontStyle(*_mainButton->TextComponent(), FontStyleName(FontStyle::ScriptLarge));
  if (_containerShape) PopupCard::RoundCorners(*_containerShape, itemSize);
}

// The rectangle is the picture's, not the whole card's, so it is meaningful once the card has been
// laid out. Missing parts give an empty rectangle, a null texture or a null artwork, and the
// texture is whichever one the image holds at the call.
CellTransitionData SingleSparvoSelectionView::TransitionData() const {
  const Engine::Rect rect = _imageContainer ? UI::RectExtensions::GetWorldRect(*_imageContainer) : Engine::Rect{};
  return CellTransitionData(rect, _image ? _image->GetTexture() : nullptr, creation ? creation->Drawing() : nullptr, false);
}

}  // namespace Velmo::Sparvo
