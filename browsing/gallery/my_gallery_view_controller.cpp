/*
 * Runs the gallery tab from reading the creations to opening the card of the one tapped.
 * ViewDidLoad builds the title, grid and toggle row; SetLayout stacks them and ends by selecting a
 * section, which starts the data path: the section view's event leads to ReadCreations, which
 * queries SparvoDB and reloads the grid, and the grid asks this controller for its cells. The
 * creations list backs the item count, the cells and the taps alike, so it is replaced and
 * reloaded together.
 */
#include "browsing/gallery/my_gallery_view_controller.h"

#include <algorithm>
#include <cmath>

#include "browsing/creation_card/single_sparvo_selection_view_controller.h"
#include "browsing/gallery/gallery_sprites.h"
#include "browsing/gallery/my_gallery_cell.h"
#include "browsing/popups/popup_card.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"
#include "engine/core/templates.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/collection/collection_errors.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui/messaging/message_bus.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using Utility::DeviceUtility;

// A row hanging from the top's middle, holding the title.
const Engine::TemplateRegistration kTitleTemplate("MyGalleryTitleView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rect = PopupCard::HangFromTop(Engine::UI::RequireRectTransform(root), 0.5f);
  // Holds until the controller's SetLayout gives the title the screen's width and the configured
  // height.
  rect.SetSizeDelta({200, 30});
  auto& view = root.AddComponent<MyGalleryTitleView>();
  view._title = &AddLabel(Stretched(rect, "Title").GetGameObject(), 24, Engine::Color::Black());
});

}  // namespace

void MyGalleryTitleView::Init() {
  UIView::Init();
  if (!_title) return;
  LocalisationPackageExtensions::SetLocalizedContent(*_title, "my.gallery");
  LocalisationPackageExtensions::SetFontStyle(*_title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
}

MyGalleryViewController::MyGalleryViewController()
    : tabBarItemSelectedSprite(GallerySprites::Load("gallery_icon_on@3x")),
      tabBarItemUnselectedSprite(GallerySprites::Load("gallery_icon_off@3x")) {}

// The callback captures this, so it has to leave the bus before the controller is gone.
MyGalleryViewController::~MyGalleryViewController() { UI::MessageBus::UnSubscribe(onCreationDidChange_); }

std::string MyGalleryViewController::TabBarItemLabel() { return LocalisationPackageExtensions::Localized("my.gallery"); }

void MyGalleryViewController::TabBarOnClickAction() { AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1); }

void MyGalleryViewController::TabBarOnRefreshController() {
  if (!collectionView) return;
  // Ends any leftover fling, which would otherwise pull against the animated scroll.
  if (auto* scroll = collectionView->ScrollRect()) scroll->SetVelocity({0, 0});
  collectionView->AnimateTo(UI::IndexPath(0, 0), UI::UICollectionView::TargetPosition::End, 0.5f);
}

void MyGalleryViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundColor(Facade::mainConfig().sparvoBackgroundColor);
  auto& title = UI::UIFactory::Create<MyGalleryTitleView>(nullptr);
  AddSubView(title);
  titleView = &title;
  auto& grid = UI::UIFactory::Create<MyGalleryCollectionView>(nullptr);
  // The grid gets its counts, sizes and cells from here, so both roles are set before it joins the
  // view.
  grid.dataSource = this;
  grid.eventDelegate = this;
  AddSubView(grid);
  collectionView = &grid;
  // A first value only; SetLayout computes it again once the grid has its real width.
  ComputeItemSize();
  auto& sections = UI::UIFactory::Create<MyGallerySectionView>(nullptr);
  // Must be in place before SetLayout selects a section, or the first read of the creations would
  // be missed.
  sections.OnSectionSelected.Subscribe([this](int index) { OnSectionSelected(index); });
  AddSubView(sections);
  sectionView = &sections;
  UI::MessageBus::Subscribe(onCreationDidChange_);
}

// Title under the safe area, the toggles under it, the grid from under the toggles down to the
// tab bar; then the finished levels.
void MyGalleryViewController::SetLayout() {
  UIViewController::SetLayout();
  const MainConfig& main = Facade::mainConfig();
  const MyGalleryConfig& gallery = Facade::myGalleryConfig();
  const float width = MainView().RectFrame().Size().x;
  // Running distance from the top edge, negated for each position. With an inset of 44, a title of
  // 50 and a margin of 10, the toggles start at -104; toggles of 36 and a margin of 8 put the
  // grid's top at -148.
  float top = DeviceUtility::SafeAreaInset().top;
  if (titleView) {
    auto& rect = titleView->RectFrame();
    UI::Extensions::SetSize(rect, {width, main.titleContainerHeight});
    rect.SetAnchoredPosition({0, -top});
  }
  top += main.titleContainerHeight + main.titleContainerBottomMargin;
  if (sectionView) {
    auto& rect = sectionView->RectFrame();
    // Never wider than the screen.
    UI::Extensions::SetSize(rect, {std::min(gallery.toggleGroupWidth(), width), gallery.toggleGroupHeight()});
    rect.SetAnchoredPosition({0, -top});
    // Shares the new width among the toggles now, so the SetSection below aims the highlight at
    // their final places.
    sectionView->SetLayout();
  }
  top += gallery.toggleGroupHeight() + gallery.viewportMargin();
  if (collectionView) {
    auto& rect = collectionView->RectFrame();
    rect.SetOffsetMin({0, main.sectionMenuHeight()});
    rect.SetOffsetMax({0, -top});
    // Has to follow the offsets, since the cell side comes from the grid's width.
    ComputeItemSize();
  }
  // This also fills the grid: the event it raises reads the creations and reloads, even if the
  // section was already active. It comes last so that the cells are built with the item size just
  // computed.
  if (sectionView) sectionView->SetSection(static_cast<int>(GallerySection::CompleteByNumbers));
}

void MyGalleryViewController::ComputeItemSize() {
  if (!collectionView) return;
  const float width = collectionView->RectFrame().Size().x;
  // Rounding down keeps a full row within the width: 375 on a phone gives cells of 187, leaving 1
  // over; 1000 on a tablet gives 333.
  const float side = std::floor(width / (DeviceUtility::IsTablet() ? 3.0f : 2.0f));
  itemSize = {side, side};
}

void MyGalleryViewController::OnSectionSelected(int index) {
  // Felt on layout passes and on refreshes at appearance too, as they come through here;
  // RefreshCreations goes straight to ReadCreations and gives no feedback.
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  ReadCreations(index);
}

void MyGalleryViewController::ReadCreations(int index) {
  // Checked before anything changes, so a bad index leaves the section and its list as they were.
  if (index < 0 || index > 2) throw UI::InvalidOperationError("No gallery section " + std::to_string(index));
  sectionIndex = static_cast<GallerySection>(index);
  // The same number is cast to GallerySection and to CreationStatus, so the values of the two
  // enums have to stay in step.
  creations = SparvoDB::GetCreationsWithType(static_cast<CreationStatus>(index));
  if (collectionView) collectionView->Reload();
}

void MyGalleryViewController::RefreshCreations() { ReadCreations(static_cast<int>(sectionIndex)); }

void MyGalleryViewController::ViewWillAppear() {
  UIViewController::ViewWillAppear();
  if (!creationDidChange) return;
  OnSectionSelected(static_cast<int>(sectionIndex));
  // Cleared after the read: if reading throws, the mark stays and the next appearance tries again.
  creationDidChange = false;
}

void MyGalleryViewController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  // Sent at every appearance, not just when the tab is tapped.
  Analytics::VelmoAnalyticsEvents::LogClickGallery();
}

void MyGalleryViewController::UIViewController_OnOrientationDidChange() {
  // With no view loaded there is nothing to arrange; SetLayout will run on current sizes later.
  if (!IsViewLoaded()) return;
  SetLayout();
  ComputeItemSize();
  if (collectionView) collectionView->Reload();
}

UI::UICollectionViewCell& MyGalleryViewController::CellForItemAt(UI::UICollectionView& collection,
                                                                 const UI::IndexPath& indexPath) {
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  auto& cell = collection.DequeueCell<MyGalleryCollectionViewCell>(indexPath);
  // Unchecked: it relies on the grid asking only for items below the count it was given, hence the
  // Reload after each change of creations.
  cell.SetCreation(creations[static_cast<size_t>(indexPath.Item)]);
  return cell;
}

void MyGalleryViewController::DidSelectItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) {
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  AudioManagerExtensions::Play(AudioEventID::ClickSparvo, 0, 1);
  const auto& creation = creations.at(static_cast<size_t>(indexPath.Item));
  // Null when the item has no visible cell of this type. The card still opens then, with an empty
  // start rectangle and no preview texture.
  auto* cell = dynamic_cast<MyGalleryCollectionViewCell*>(collection.VisibleCellAt(indexPath));
  const Engine::Rect rect = cell ? UI::RectExtensions::GetWorldRect(cell->RectFrame()) : Engine::Rect{};
  CellTransitionData transition(rect, cell && cell->Image() ? cell->Image()->GetTexture() : nullptr, creation->Drawing(), false);
  Present(std::make_shared<SingleSparvoSelectionViewController>(creation, std::move(transition)), true);
}

}  // namespace Velmo::Sparvo
