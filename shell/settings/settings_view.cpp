/*
 * Builds the settings screen's frame in code and fits it to the device. The registered template
 * creates the container, the build label and the close button and hands them to the view's fields;
 * Init then wires their presses and puts a list inside the container. SetLayout places the
 * container first, the label and close button next, and the list last, in the space that remains.
 * The rows come from the objects given to SetCollectionDelegate.
 */
#include "shell/settings/settings_view.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/prefs/player_props.h"
#include "shell/popups/popup_container_on_phone_view.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

const Engine::Color kLabelColor{0.55f, 0.52f, 0.53f, 1};
const Engine::Color kCloseColor{0.91f, 0.46f, 0.61f, 1};
constexpr float kCardCornerRadius = 16;

// PopupContainer (paper card, mask) > BuildVersion, CloseButton; the list joins it at Init.
const Engine::TemplateRegistration kTemplate("SettingsView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  Components::ComponentSprites::Register();
  auto& view = root.AddComponent<SettingsView>();
  Fill(Engine::UI::RequireRectTransform(root));
  auto& container = At(root.GetTransform(), "PopupContainer", {0.5f, 0.5f}, {320, 560});
  const Engine::Color paper = Facade::mainConfig().sparvoBackgroundColor;
  auto& card = AddImage(container.GetGameObject(), nullptr, paper);
  auto& shape = container.GetGameObject().AddComponent<UI::Oblong>();
  shape.SetImage(&card);
  shape.SetTopColor(paper);
  shape.SetBottomColor(paper);
  // Clips the list, which Init moves under this container; SetLayout enables it on tablets only.
  view.roundedMask = &container.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  auto& label = AlongTop(container, "BuildVersion", 24);
  auto& target = AddImage(label.GetGameObject(), nullptr, {1, 1, 1, 0});
  target.SetRaycastTarget(true);  // the presses of the debug gesture
  auto& text = AddLabel(Stretched(label, "Text").GetGameObject(), 11, kLabelColor);
  auto& close = At(container, "CloseButton", {0, 1}, {44, 44});
  AddImage(close.GetGameObject(), UI::PackagedSprites::Load("IconClose"), kCloseColor, true);
  auto& button = close.GetGameObject().AddComponent<UI::BetterButton>();
  // The button is laid out at 44 by 44, but takes touches over at least 60.
  button.minTouchWidth = button.minTouchHeight = 60;
  view.popupContainer = &container;
  view.buildVersionButton = &label;
  view.buildVersion = &text;
  view.popupCloseButton = &button;
});

}  // namespace

void SettingsView::Init() {
  if (buildVersion) Loc::LocalisationPackageExtensions::SetFontStyle(*buildVersion, FontStyleName(FontStyle::LinealLight_Colored));
  LoadUIdata();
  // The handlers test this reference, so a press that arrives after the view is gone does nothing.
  Engine::Ref<SettingsView> self(this);
  if (popupCloseButton) popupCloseButton->OnClick += [self] {
    if (self) self->OnCloseButtonClicked.Invoke();
  };
  if (buildVersionButton)
    Extensions::AddActionOnEventTrigger(*buildVersionButton, [self](Engine::UI::BaseEventData&) {
      if (self) self->OnBuildVersionPressed(static_cast<float>(Engine::Time::UnscaledTime()));
    }, Engine::UI::EventKind::PointerDown);
  UIView::Init();
  SettingsCollectionView& list = UI::UIFactory::Create<SettingsCollectionView>(nullptr);
  collectionView = &list;
  AddSubView(list);
  // The list is a subview of this view, but its frame hangs under the container so that it moves
  // with the container's animation and is clipped by the mask.
  if (popupContainer) list.RectFrame().SetParent(popupContainer.Get(), false);
}

void SettingsView::LoadUIdata() {
  if (!buildVersion) return;
  // A missing checksum is logged but not fatal: the label then shows the version and a space.
  const std::optional<std::string> checksum = Engine::Resources::LoadText("FullDB_md5");
  if (!checksum) Engine::Debug::LogError("[SettingsView] the packaged resource FullDB_md5 is missing");
  buildVersion->SetText(Utility::DeviceUtility::AppVersion() + " " + checksum.value_or("").substr(0, kChecksumCharacters));
}

// The window runs from the first press, not from press to press. With a first press at 100, a
// seventh at 105 still counts, since 105 - 100 is not above 5; at 105.1 it would become press one
// of a new count.
void SettingsView::OnBuildVersionPressed(float time) {
  if (time - clickGestureStartTime > kDebugGestureSeconds) {
    clickGestureCount = 0;
    clickGestureStartTime = time;
  } else if (clickGestureCount == 0) {
    // Reached when the first press comes while the clock is still within five seconds of the
    // initial start time of 0.
    clickGestureStartTime = time;
  }
  clickGestureCount += 1;
  if (clickGestureCount < kDebugGesturePresses) return;
  PlayerProps::SetShowDebug(true);
  ShowDebugSection.Invoke();
  // Comes after the event, so that a section added by a handler is already in the data the list
  // reads.
  ReloadCollection();
}

void SettingsView::SetLayout() {
  UIView::SetLayout();
  if (!popupContainer || !buildVersionButton || !collectionView) return;
  UI::RectFrame& container = *popupContainer;
  const auto& config = Facade::mainConfig();
  const bool tablet = Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD;
  const auto [top, bottom] = LayOutPopupContainer(container, typeid(*this), Extensions::Size(RectFrame()), tablet);
  if (roundedMask) roundedMask->SetEnabled(tablet);
  if (auto* shape = container.GetGameObject().GetComponent<UI::Oblong>()) {
    const float shortSide = std::min(Extensions::Width(container), Extensions::Height(container));
    // Roundness is the radius as a share of half the short side: 16 * 2 / 320 gives 0.1. The test
    // for a positive side avoids dividing by zero.
    shape->SetRoundness(tablet && shortSide > 0 ? kCardCornerRadius * 2 / shortSide : 0);
  }
  UI::RectFrame* close = popupCloseButton ? &popupCloseButton->GetRectFrame() : nullptr;
  if (close) popupCloseButton->GetGameObject().SetActive(!tablet);

  // The label and close button must be placed before the list, whose top edge is taken from one of
  // them.
  Extensions::MoveToTopMargin(*buildVersionButton, top);
  if (close) {
    Extensions::MoveToTopMargin(*close, top + config.crossMargin().y);
    Extensions::MoveToLeftMargin(*close, config.crossMargin().x);
  }
  UI::RectFrame& list = collectionView->RectFrame();
  // The list starts as a strip of no height along the container's bottom edge, as wide as the
  // container; ExpandUnder then gives it its height.
  list.SetAnchorMin({0, 0});
  list.SetAnchorMax({1, 0});
  list.SetPivot({0.5f, 0});
  list.SetSizeDelta({0, 0});
  Extensions::MoveToBottomMargin(list, bottom);
  if (!tablet && close)
    Extensions::ExpandUnder(list, *close, config.crossMargin().y);
  else
    Extensions::ExpandUnder(list, *buildVersionButton, 0);
}

void SettingsView::SetCollectionDelegate(UI::IUICollectionViewDataSource& dataSource, UI::IUICollectionViewDelegate& delegate) {
  if (!collectionView) return;
  collectionView->dataSource = &dataSource;
  collectionView->eventDelegate = &delegate;
}

float SettingsView::CollectionWidth() const { return collectionView ? Extensions::Width(collectionView->RectFrame()) : 0; }

void SettingsView::ReloadCollection() {
  if (collectionView) collectionView->Reload();
}

void SettingsView::OpenURL(const std::string& url) { Engine::UrlOpener::Open(url); }

}  // namespace Velmo::Sparvo
