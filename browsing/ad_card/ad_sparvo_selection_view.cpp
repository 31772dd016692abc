/*
 * Builds the card's object tree, fills it with one level's title, button and preview, and lays it
 * out from the config's measures. The template assigns the parts, and the methods test a part
 * before touching it. SetData with a level keeps that level and goes on to the Uri overload, which
 * reads it back to decide on the ad icon. The card's width must be set before SetLayout, because
 * the sizes of box, picture and button derive from it. TransitionData reads the rectangle as it
 * stands at that moment, so it belongs after the layout.
 */
#include "browsing/ad_card/ad_sparvo_selection_view.h"

#include <algorithm>

#include "browsing/cells/cell_sprites.h"
#include "browsing/launcher/sparvo_launcher_utils.h"
#include "browsing/popups/popup_card.h"
#include "browsing/previews/preview_utils.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "engine/core/templates.h"
#include "foundation/config/layout_facade.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/buttons/loading_ring.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

// Full screen > Container > Modal (a white rounded box) > Title, PreviewContainer > Preview;
// Container > Buttons > TopButton.
const Engine::TemplateRegistration kTemplate("AdSparvoSelectionView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  // The painters must be registered before "IconAdVideo" is loaded by name at the end of this
  // template.
  CellSprites::Register();
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<AdSparvoSelectionView>();
  auto& container = At(rootRect, "Container", {0.5f, 0.5f}, {200, 300});
  auto& modal = PopupCard::HangFromTop(Child(container, "Modal"), 0.5f);
  view.modalShape = &PopupCard::AddBackground(modal);
  auto& title = PopupCard::HangFromTop(Child(modal, "Title"), 0.5f);
  auto& titleLabel = AddLabel(title.GetGameObject(), 24, Engine::Color::Black());
  titleLabel.SetEnableAutoSizing(true);  // the title fits the card in every language
  titleLabel.SetFontSizeMin(10);
  titleLabel.SetFontSizeMax(24);
  view.title = &titleLabel;
  auto& previewContainer = PopupCard::HangFromTop(Child(modal, "PreviewContainer"), 0.5f);
  auto& preview = Stretched(previewContainer, "Preview").GetGameObject().AddComponent<Engine::UI::RawImage>();
  preview.SetRaycastTarget(false);
  auto& buttons = PopupCard::HangFromTop(Child(container, "Buttons"), 0.5f);
  UI::VelmoButton& button = PopupCard::AddHangingButton(buttons);

  view.container = &container;
  view.modal = &modal;
  view.previewContainer = &previewContainer;
  view.preview = &preview;
  view.buttons = &buttons;
  view.topButton = &button;
  view.topButton->ExternIconPaddingRatio = 0.2f;  // the ad icon smaller than the label, off the edge
  view.topButton->ExternIconMarginModifier = 2;
  view.topButtonIcon = UI::PackagedSprites::Load("IconAdVideo");
});

}  // namespace

void AdSparvoSelectionView::Init() {
  UIView::Init();
  // The flag keeps a repeated Init from subscribing twice, which would raise TopButtonClicked
  // twice for one press.
  if (topButton && !clickHooked_) {
    clickHooked_ = true;
    topButton->OnClick.Subscribe([this] { TopButtonClicked(*topButton); });
  }
}

void AdSparvoSelectionView::SetData(const std::shared_ptr<ByNumbers>& byNumbers) {
  // The level is stored before the other overload runs, since that one takes only the address and
  // reads the level from this field.
  _byNumbers = byNumbers;
  SetData(PreviewUtils::GetPreviewUriWithFallback(byNumbers));
}

void AdSparvoSelectionView::SetData(const Uri& previewUri) {
  using Loc::LocalisationPackageExtensions;
  if (title) {
    LocalisationPackageExtensions::SetLocalizedContent(*title, titleText);
    LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  }
  if (topButton) {
    // The ring is optional. Without the demand for at least one cycle, a short load does not hold
    // the button back for a full turn.
    if (auto* ring = topButton->LoadingRingComponent()) {
      const MainConfig& config = Facade::mainConfig();
      ring->SetAtLeastOneCycle(false);
      ring->SetColors(config.grey, config.white);
    }
    // A view that was only ever given an address has no level, so the question of the ad icon is
    // not asked and the button keeps its plain look.
    if (_byNumbers) {
      const auto drawing = _byNumbers->Drawing();
      const GameMode mode = drawing->IsNumberColoringMode() ? GameMode::NumberColoring : GameMode::ByNumbers;
      if (SparvoLauncherUtils::HasToShowAdIcon(SparvoLauncherUtils::LaunchType::Start, mode, drawing.get()))
        ConfigureButtonIcon(*topButton, topButtonIcon);
    }
    UI::VelmoButtonExtensions::SetLocalizedContent(*topButton, topButtonText, FontStyle::ScriptLarge);
  }
  if (preview) {
    // The previous request is cancelled while its id is still known; the next line overwrites the
    // id, and a late picture could then replace the newer one.
    ImageProvider::CancelLoading(_previewLoadingId);
    _previewLoadingId = RawImageExtensions::LoadURI(*preview, previewUri);
  }
}

void AdSparvoSelectionView::ConfigureButtonIcon(UI::VelmoButton& button, const std::shared_ptr<Engine::Sprite>& icon) {
  // A null icon leaves the button untouched instead of reserving room for an empty picture.
  if (!icon) return;
  button.SetIconSprite(icon);
  button.SetIconOption(UI::VelmoButton::IconOption::Left);
}

void AdSparvoSelectionView::SetLayout() {
  UIView::SetLayout();
  // Container and modal carry the whole arrangement, so nothing is placed without them; the other
  // parts are placed one by one if present.
  if (!container || !modal) return;
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  const Engine::Vector2 padding = config.cardPadding();
  const float spacing = config.cardVerticalSpacing();
  // The preview is square, so this inner width is its height as well. With width 300, padding 20
  // by 20, title 40 and spacing 10, inner is 260 and modalHeight is 260 + 70 + 20 = 350.
  const float inner = width - 2 * padding.x;
  const float modalHeight = inner + (padding.y + config.cardTitleHeight() + spacing) + padding.y;
  Extensions::SetSize(*modal, {width, modalHeight});
  modal->SetAnchoredPosition({0, 0});
  if (title) {
    auto& rect = title->GetRectTransform();
    Extensions::SetSize(rect, {inner, config.cardTitleHeight()});
    rect.SetAnchoredPosition({0, -padding.y});
  }
  if (previewContainer) {
    Extensions::SetSize(*previewContainer, {inner, inner});
    previewContainer->SetAnchoredPosition({0, -(padding.y + config.cardTitleHeight() + spacing)});
  }
  float height = modalHeight;
  if (buttons) {
    // The row begins one spacing below the box and the button hangs a further spacing down inside
    // it, so the visible gap is two spacings. Continuing with a button of height 60: the row
    // starts at 360, the button covers 370 to 430, and the container's height is 350 + 20 + 60 =
    // 430.
    Extensions::SetSize(*buttons, {width, spacing + config.cardButtonHeight()});
    buttons->SetAnchoredPosition({0, -(modalHeight + spacing)});
    height += 2 * spacing + config.cardButtonHeight();
    if (topButton) {
      auto& rect = topButton->GetRectFrame();
      Extensions::SetSize(rect, {width, config.cardButtonHeight()});
      rect.SetAnchoredPosition({0, -spacing});
    }
  }
  Extensions::SetSize(*container, {width, height});
  // The corners are rounded last because they are computed from the box's final size.
  if (modalShape) PopupCard::RoundCorners(*modalShape, modal->Size());
}

std::shared_ptr<Engine::Texture> AdSparvoSelectionView::GetPreviewTexture() const {
  return preview ? preview->GetTexture() : nullptr;
}

CellTransitionData AdSparvoSelectionView::TransitionData() const {
  // Without a preview container the flight gets a default rectangle, and without a level a null
  // drawing.
  const Engine::Rect rect = previewContainer ? UI::RectExtensions::GetWorldRect(*previewContainer) : Engine::Rect{};
  return CellTransitionData(rect, GetPreviewTexture(), _byNumbers ? _byNumbers->Drawing() : nullptr, false);
}

}  // namespace Velmo::Sparvo
