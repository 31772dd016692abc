/*
 * Registers a template that builds the popup's object tree and stores its parts in the view, then
 * wires and arranges those parts. Init gives the title its text and passes the button's click on
 * as an event. SetLayout works from the outside in: the container first, then the title bar, the
 * button, the title and last the border, as each is placed from those before it. Phones and
 * tablets share one tree, and each layout switches the mask and the button to suit the device.
 */
#include "shell/popups/tips_popup_view.h"

#include "engine/core/templates.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "shell/popups/popup_container_on_phone_view.h"
#include "shell/popups/tips_data.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

const Engine::Color kCardColor{1, 1, 1, 1};
const Engine::Color kBorderColor{0.93f, 0.86f, 0.89f, 1};
const Engine::Color kCloseColor{0.91f, 0.46f, 0.61f, 1};

// A bar across the parent's width, hung from its top.
Engine::UI::RectTransform& TopBar(Engine::Transform& parent, const char* name, float height) {
  auto& bar = Components::TemplateBuilding::Child(parent, name);
  // Anchors at both ends of the top edge with a width delta of 0 give the bar its parent's full
  // width, and the pivot at the top makes the height grow downwards: in a container 320 wide, a
  // height of 70 gives a bar of 320 by 70.
  bar.SetAnchorMin({0, 1});
  bar.SetAnchorMax({1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, height});
  bar.SetAnchoredPosition({0, 0});
  return bar;
}

// Container (white card, mask) > TitleContainer > CloseButton, Title; Border under the bar.
const Engine::TemplateRegistration kTemplate("TipsPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  Components::ComponentSprites::Register();
  auto& view = root.AddComponent<TipsPopupView>();
  Fill(Engine::UI::RequireRectTransform(root));
  auto& container = At(root.GetTransform(), "PopupContainer", {0.5f, 0.5f}, {320, 560});
  auto& card = AddImage(container.GetGameObject(), nullptr, kCardColor);
  auto& shape = container.GetGameObject().AddComponent<UI::Oblong>();
  shape.SetImage(&card);
  shape.SetRoundness(0.08f);
  shape.SetTopColor(kCardColor);
  shape.SetBottomColor(kCardColor);
  view.roundedMask = &container.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  auto& titleBar = TopBar(container, "TitleContainer", 70);
  auto& close = At(titleBar, "CloseButton", {0, 0.5f}, {44, 44});
  AddImage(close.GetGameObject(), UI::PackagedSprites::Load("IconClose"), kCloseColor, true);
  auto& button = close.GetGameObject().AddComponent<UI::BetterButton>();
  // The icon is drawn at 44 units, but the touch area is kept to at least 60 each way.
  button.minTouchWidth = button.minTouchHeight = 60;
  auto& titleRect = At(titleBar, "Title", {0, 0.5f}, {200, 70});
  auto& label = AddLabel(titleRect.GetGameObject(), TipsPopupView::kTitleFontSize, Engine::Color::White());
  auto& line = TopBar(container, "Border", 2);
  AddImage(line.GetGameObject(), nullptr, kBorderColor);
  view.popupContainer = &container;
  view.titleContainer = &titleBar;
  view.popupCloseButton = &button;
  view.title = &label;
  view.border = &line;
});

}  // namespace

void TipsPopupView::Init() {
  UIView::Init();
  if (title) {
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*title, TipsTitleLocKey);
    Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  }
  if (popupCloseButton) {
    // The handler tests its reference to the view before raising the event, so a click that finds
    // no view does nothing.
    Engine::Ref<TipsPopupView> self(this);
    popupCloseButton->OnClick += [self] {
      if (self) self->OnCloseButtonClicked.Invoke();
    };
  }
}

void TipsPopupView::SetLayout() {
  UIView::SetLayout();
  // These three parts are required; the mask, the button and the title are optional and tested
  // where they are used.
  if (!popupContainer || !titleContainer || !border) return;
  UI::RectFrame& container = *popupContainer;
  const auto& config = Facade::mainConfig();
  const bool tablet = Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD;
  // The container must have its final size and place first, as the margins below are measured
  // inside it. The call also returns how far the title bar has to stay below the container's top.
  const float topMargin = LayOutPopupContainer(container, typeid(*this), Extensions::Size(RectFrame()), tablet).first;
  if (roundedMask) roundedMask->SetEnabled(tablet);
  if (popupCloseButton) popupCloseButton->GetGameObject().SetActive(!tablet);

  Extensions::SetHeight(*titleContainer, config.CategoryGridHeaderHeight);
  Extensions::MoveToTopMargin(*titleContainer, topMargin);
  const float crossMargin = config.crossMargin().x;
  UI::RectFrame* closeRect = popupCloseButton ? &popupCloseButton->GetRectFrame() : nullptr;
  if (closeRect) Extensions::MoveToLeftMargin(*closeRect, crossMargin);
  if (title) {
    auto& titleRect = title->GetRectTransform();
    title->SetFontSize(kTitleFontSize);
    Extensions::SetHeight(titleRect, config.CategoryGridHeaderHeight);
    // The test is on the button's existence, not on whether it is active, so the title starts at
    // the button's right edge on tablets too.
    if (closeRect) Extensions::MoveRight(titleRect, *closeRect, 0);
    else Extensions::MoveToLeftMargin(titleRect, crossMargin);
    // Stretching comes after the left edge is set. With a container 320 wide, a cross margin of 20
    // and a button of 44, the button spans 20 to 64 and the title 64 to 300.
    Extensions::ExpandToRightMargin(titleRect, crossMargin);
  }
  Extensions::MoveUnder(*border, *titleContainer);
}

}  // namespace Velmo::Sparvo
