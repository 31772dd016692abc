/*
 * Runs the gem collection tab: a vertical list with a title and a row of gems per shape plus a
 * closing recap, and above it a carousel of special gem cards. Each appearance reloads the data
 * from the level manager and rebuilds both collections, which then ask this object for counts,
 * sizes and cells. If gems were newly unlocked, the carousel moves to the card in progress, the
 * gems fly into its gauge, and the card's data is updated when the animation ends. The rows inside
 * the list report their taps here too, so one selection method serves both rows and cards.
 */
#include "shell/tabbar/my_gems_view_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "browsing/library/library_collection_scrolling_follower.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/device/device_utility.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/my_gems/my_gems_gem_count_view_cell.h"
#include "gem_collection/my_gems/my_gems_gem_row.h"
#include "gem_collection/my_gems/my_gems_special_gem_cell.h"
#include "gem_collection/my_gems/my_gems_title_view_cell.h"
#include "gems/catalogue/pack_extensions.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_background_view.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/shape_distances.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Vector2;
using Components::ShapeDistances::Polygon;
using Components::ShapeDistances::Segment;

// A cut gem seen from the front (crown on top, point at the bottom; y up), 96 pixels square.
float GemOutline(Vector2 p) { return Polygon(p, {{48, 10}, {86, 56}, {71, 78}, {25, 78}, {10, 56}}); }
// Distance to the nearest cut line: the girdle across the gem, two lines down to the point and two
// up to the crown.
float GemFacets(Vector2 p) {
  return std::min({Segment(p, {10, 56}, {86, 56}), Segment(p, {32, 56}, {48, 10}), Segment(p, {64, 56}, {48, 10}),
                   Segment(p, {32, 56}, {40, 78}), Segment(p, {64, 56}, {56, 78})});
}

// The static initialiser runs once per process, so further controllers register nothing again. The
// painters are passed as functions and do not run here.
void RegisterSprites() {
  static const bool registered = [] {
    UI::PackagedSprites::Register(MyGemsViewController::kSelectedSprite, [] {
      // Distances are negative inside the shape. Taking the maximum keeps what is inside the
      // outline and more than 2.2 pixels from a cut line, which leaves solid facets parted by gaps
      // 4.4 pixels wide: on a line the value is 2.2, so outside, and 5 pixels away it is at most
      // -2.8 deep.
      return Components::ComponentSprites::Paint(96, 96, [](Vector2 p) { return std::max(GemOutline(p), 2.2f - GemFacets(p)); });
    });
    UI::PackagedSprites::Register(MyGemsViewController::kUnselectedSprite, [] {
      return Components::ComponentSprites::Paint(96, 96, [](Vector2 p) {
        // The first term is a rim 5 pixels wide just inside the outline: it is 0 at distances 0
        // and -5 and lowest, -2.5, halfway. The second is the cut lines drawn 4.4 pixels wide and
        // clipped to the outline; the minimum joins the two.
        return std::min(std::abs(GemOutline(p) + 2.5f) - 2.5f, std::max(GemOutline(p), GemFacets(p) - 2.2f));
      });
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

using UI::Extensions;
using UI::IndexPath;
using Utility::DeviceUtility;
using Position = UI::UICollectionView::TargetPosition;

// The grouping by shape is taken once and kept for the controller's life; only the unlock state is
// reloaded. The sprites must be registered before they are loaded by name.
MyGemsViewController::MyGemsViewController() : _gemCategories(Gems::PackExtensions::PerShape(Gems::PACK::sparvo)) {
  RegisterSprites();
  selectedSprite_ = UI::PackagedSprites::Load(kSelectedSprite);
  unselectedSprite_ = UI::PackagedSprites::Load(kUnselectedSprite);
}

// The three views are created here but placed in SetLayout, which returns early while one of them
// is missing.
void MyGemsViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundColor(Facade::mainConfig().sparvoBackgroundColor);
  auto& list = UI::UIFactory::Create<MyGemsCollectionView>(nullptr);
  list.dataSource = this;
  AddSubView(list);
  _gemCollectionView = &list;
  auto& carousel = UI::UIFactory::Create<MyGemsSpecialGemCollectionView>(nullptr);
  carousel.dataSource = this;
  carousel.eventDelegate = this;
  carousel.GetGameObject().AddComponent<LibraryCollectionScrollingFollower>();
  AddSubView(carousel);
  _specialGemCollectionView = &carousel;
  auto& title = UI::UIFactory::Create<MyGemsTitleView>(nullptr);
  AddSubView(title);
  _titleView = &title;
  ComputeItemSizes();
  SetPermanentData();
}

void MyGemsViewController::SetPermanentData() {
  _totalGemCount = 0;
  // Counts the whole pack, locked gems included, as the total shown in the recap: shapes with 3
  // and 5 gems give 8.
  for (const auto& [shape, gems] : _gemCategories) _totalGemCount += static_cast<int>(gems.size());
  _sectionCount = static_cast<int>(_gemCategories.size()) + 1;
}

// Sets widths only; the heights keep their values. With a list 1000 wide and a margin of 20, the
// card is 550 wide on a tablet and 880 - 40 = 840 on a phone.
void MyGemsViewController::ComputeItemSizes() {
  if (!_gemCollectionView) return;
  const float width = Extensions::Width(_gemCollectionView->RectFrame());
  titleItemSize.x = categoryItemSize.x = recapItemSize.x = width;
  specialGemCollectionSize.x =
      DeviceUtility::IsTablet() ? 0.55f * width : 0.88f * width - 2 * Facade::myGemsConfig().defaultMarging();
}

// The order matters: the title is placed first, the carousel goes under it, and the list's top
// padding is then measured from the carousel's bottom edge.
void MyGemsViewController::SetLayout() {
  UIViewController::SetLayout();
  if (!_titleView || !_gemCollectionView || !_specialGemCollectionView) return;
  const MainConfig& main = Facade::mainConfig();
  const MyGemsConfig& config = Facade::myGemsConfig();
  auto& title = _titleView->RectFrame();
  Extensions::MoveToTopMargin(title, 0);
  Extensions::SetHeight(title, DeviceUtility::SafeAreaInset().top + main.titleContainerHeight);
  _titleView->SetLayout();

  auto& list = _gemCollectionView->RectFrame();
  Extensions::MoveToBottomMargin(list, main.sectionMenuHeight());
  Extensions::ExpandToTopMargin(list, 0);
  _gemCollectionView->ResetScroll();
  // The items follow the list's width, which is the screen's only once the view is laid out.
  ComputeItemSizes();

  auto& carousel = _specialGemCollectionView->RectFrame();
  Extensions::SetHeight(carousel, specialGemCollectionSize.y);
  Extensions::MoveUnder(carousel, title, config.specialGemsCollectionMargin());
  const int margin = static_cast<int>(config.defaultMarging());
  _specialGemCollectionView->SetPadding({margin, margin, 0, 0});
  _specialGemCollectionView->SetLineSpacing(static_cast<float>(margin));

  const float carouselBottom = Extensions::GetDistanceFromTopToObjectBottom(carousel);
  // The list itself reaches the top of the screen, so this padding is what makes its first section
  // start below the carousel. A carousel bottom of 400.6 with a margin of 20 gives 420.
  _gemCollectionView->SetPadding({0, 0, static_cast<int>(std::floor(carouselBottom + config.glyptarMargin())), 0});

  if (auto* follower = _specialGemCollectionView->GetGameObject().GetComponent<LibraryCollectionScrollingFollower>()) {
    // Comes after the carousel has its final place, because the follower works out its offset from
    // the current layout.
    follower->SetScrollingTarget(_gemCollectionView->ScrollRect());
    follower->UpdateOffset();
  }
}

void MyGemsViewController::UIViewController_OnOrientationDidChange() {
  if (!IsViewLoaded()) return;
  ComputeItemSizes();
  SetLayout();
  // Before the first appearance no data has been loaded, so there is nothing to rebuild.
  if (isInitialized) AdaptLayout();
}

void MyGemsViewController::ViewWillAppear() {
  UIViewController::ViewWillAppear();
  auto* levels = GlyptarLevelManager::Instance();
  // Read before LoadDatas hands the manager on, so the opening event reports the number waiting on
  // arrival, whatever the load does with it.
  const int pending = levels ? static_cast<int>(levels->newIds.size()) : 0;
  LoadDatas();
  AdaptLayout();
  // Set after AdaptLayout, so the first appearance skips the scroll reset, which is meant for
  // lists that have already been shown.
  isInitialized = true;
  // The view can appear several times before it unloads; the flag keeps that to one opening event,
  // and the time is measured from the first appearance.
  if (!isGlyptarOpen) {
    Analytics::VelmoAnalyticsEvents::LogGlyptarOpen(pending);
    timeAtGlyptarOpening = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    isGlyptarOpen = true;
  }
}

void MyGemsViewController::ViewWillUnload() {
  if (isGlyptarOpen) {
    // The cast drops the fraction: 12.9 seconds are logged as 12.
    const auto seconds = static_cast<int64_t>(Engine::Time::RealtimeSinceStartup() - timeAtGlyptarOpening);
    Analytics::VelmoAnalyticsEvents::LogGlyptarClose(_unlockGemCount, seconds);
    isGlyptarOpen = false;
  }
  UIViewController::ViewWillUnload();
}

// Without a level manager the members keep their previous values, which are empty before the first
// load.
void MyGemsViewController::LoadDatas() {
  auto* levels = GlyptarLevelManager::Instance();
  if (!levels) {
    Engine::Debug::LogError("[MyGemsViewController] No gem index levels: the tab stays empty");
    return;
  }
  MyGemsDatas datas = MyGemsDatas::Load(_gemCategories, *levels);
  _gemShapeListDatas = std::move(datas.shapes);
  _gemSpecialListDatas = std::move(datas.cards);
  _unlockGemCount = datas.unlockGemCount;
  _newUnlockGemCount = datas.newUnlockGemCount;
  _currentSpecialGemIndex = datas.currentSpecialGemIndex;
}

// Rebuilds both collections and, only when there are new gems, starts the gauge animation. The
// count is cleared in AnimateGauge, so a later rotation just reloads.
void MyGemsViewController::AdaptLayout() {
  if (!_gemCollectionView || !_specialGemCollectionView) return;
  _gemCollectionView->Reload();
  _specialGemCollectionView->Reload();
  if (_newUnlockGemCount == 0) return;
  if (isInitialized) {
    // The rows go back to their start because the new gems are the first items of each row, and
    // AnimateGauge takes their positions from there.
    _scrollPositions.clear();
    _gemCollectionView->ResetVisiblePositions();
    _gemCollectionView->InstantAnimateTo(IndexPath(0, 0), Position::End);
  }
  // The gauge starts from the completion callback, since AnimateGauge needs the card's cell to be
  // visible.
  _specialGemCollectionView->AnimateTo(IndexPath(0, _currentSpecialGemIndex), Position::Center, 0.5f,
                                       [this] { AnimateGauge(); });
  if (auto* follower = _specialGemCollectionView->GetGameObject().GetComponent<LibraryCollectionScrollingFollower>())
    follower->ForceScrollingTargetUpdate();
}

void MyGemsViewController::AnimateGauge() {
  // Cleared before anything can return early, so the animation is not started again for the same
  // gems, even when the card turns out not to be shown.
  _newUnlockGemCount = 0;
  std::vector<Engine::Vector3> positions;
  // One start position per new gem: shapes with 2, 0 and 1 new gems give the items (0,0), (0,1)
  // and (2,0), so the gauge takes 3.
  for (size_t s = 0; s < _gemShapeListDatas.size(); ++s)
    for (int i = 0; i < _gemShapeListDatas[s].NewUnlockedCount(); ++i)
      positions.push_back(GetItemWorldPosition(static_cast<int>(s), i));
  auto* card = dynamic_cast<MyGemsSpecialGemCollectionViewCell*>(
      _specialGemCollectionView ? _specialGemCollectionView->VisibleCellAt(IndexPath(0, _currentSpecialGemIndex)) : nullptr);
  if (!card) {
    Engine::Debug::LogError("[MyGemsViewController] The card in progress is not shown: its gauge cannot fill");
    return;
  }
  // Added only once the card is known to exist, because it is removed in OnSpecialGemAnimationEnd,
  // which would not be called on the path above.
  UIViewController::AddGlobalCatch(nullptr);
  const int count = static_cast<int>(positions.size());
  card->StartGaugeAnimation(positions, [this, count] { OnSpecialGemAnimationEnd(count); });
}

Engine::Vector3 MyGemsViewController::GetItemWorldPosition(int section, int item) {
  Engine::Vector3 position;
  // Item 0 of a section is its title, so the row of gems is item 1. A row out of view has no
  // visible cell, and the cast then gives null.
  if (auto* row = dynamic_cast<MyGemsCategoryCollectionViewCell*>(_gemCollectionView->VisibleCellAt(IndexPath(section, 1)))) {
    row->TryGetGemWorldPosition(IndexPath(0, item), position);
    return position;
  }
  // Out of view: from below the screen.
  const float r = Engine::Random::Default().Range(0.0f, 1.2f);
  // Converted from the main view's own space, so that both branches return world coordinates.
  return MainView().RectFrame().TransformPoint({r * static_cast<float>(DeviceUtility::Width()),
                                                -0.6f * static_cast<float>(DeviceUtility::Height()), 0});
}

void MyGemsViewController::OnSpecialGemAnimationEnd(int count) {
  // Removed before the range check, so an early return cannot leave the catch in place.
  UIViewController::CleanGlobalCatch();
  Engine::Debug::Log("[MyGemsViewController] the gauge took " + std::to_string(count) + " new gems");
  if (_currentSpecialGemIndex < 0 || _currentSpecialGemIndex >= static_cast<int>(_gemSpecialListDatas.size())) return;
  GlyptarSpecialData& card = _gemSpecialListDatas[static_cast<size_t>(_currentSpecialGemIndex)];
  // Updates the stored data as well as the animated cell, so a card that is scrolled away and back
  // shows the new count. With 8 of 10 and 3 new gems it becomes 11, which is enough for the
  // full-gauge sound.
  card.GaugeCount += count;
  card.State = GlyptarSpecialData::ComputeState(card.GaugeCount, card.GaugeMaxCount, card.GemId, false);
  if (card.GaugeCount >= card.GaugeMaxCount) AudioManagerExtensions::Play(AudioEventID::GaugeFull, 0, 1);
}

// ---- data source

int32_t MyGemsViewController::NumberOfSections(UI::UICollectionView& collection) {
  // Until the first rebuild only the recap section stands.
  if (&collection == _gemCollectionView.Get()) return RecapSection() + 1;
  if (&collection == _specialGemCollectionView.Get()) return 1;
  throw std::logic_error("MyGemsViewController: NumberOfSections of an unknown collection is not implemented");
}

Engine::Vector2 MyGemsViewController::ItemSizeFor(UI::UICollectionView& collection, const IndexPath& indexPath) {
  if (&collection == _gemCollectionView.Get()) {
    // Only shape sections have an item 1, so the recap, whose single item is 0, never takes the
    // row's size.
    if (indexPath.Item == 1) return categoryItemSize;
    return indexPath.Section == RecapSection() ? recapItemSize : titleItemSize;
  }
  if (&collection == _specialGemCollectionView.Get()) return specialGemCollectionSize;
  throw std::logic_error("MyGemsViewController: ItemSizeFor of an unknown collection is not implemented");
}

int32_t MyGemsViewController::NumberOfItemsInSection(UI::UICollectionView& collection, int32_t sectionIndex) {
  // A shape section holds a title and a row; the recap holds one cell.
  if (&collection == _gemCollectionView.Get()) return sectionIndex == RecapSection() ? 1 : 2;
  if (&collection == _specialGemCollectionView.Get()) return static_cast<int32_t>(_gemSpecialListDatas.size());
  throw std::logic_error("MyGemsViewController: NumberOfItemsInSection of an unknown collection is not implemented");
}

UI::UICollectionViewCell& MyGemsViewController::CellForItemAt(UI::UICollectionView& collection,
                                                              const IndexPath& indexPath) {
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  if (&collection == _gemCollectionView.Get()) {
    if (indexPath.Section == RecapSection()) {
      auto& cell = collection.DequeueCell<MyGemsGemCountViewCell>(indexPath);
      cell.SetValues(_unlockGemCount, _totalGemCount);
      return cell;
    }
    // The recap section has returned above, so the section number is directly the index of the
    // shape; one beyond the data throws.
    const GemShapeListData& data = _gemShapeListDatas.at(static_cast<size_t>(indexPath.Section));
    if (indexPath.Item == 0) {
      auto& cell = collection.DequeueCell<MyGemsTitleViewCell>(indexPath);
      cell.SetData(data, indexPath.Section);
      return cell;
    }
    auto& cell = collection.DequeueCell<MyGemsCategoryCollectionViewCell>(indexPath);
    // A reused cell still holds its former shape here, so its scroll position must be saved before
    // SetData replaces the shape. A row left at 120 that is reused for another shape stores 120
    // under the old one, and the new shape gets its own stored position, or 0.
    _scrollPositions[cell.Category()] = cell.GetScrollPos();
    cell.SetData(data);
    cell.SetDelegate(this);
    const auto stored = _scrollPositions.find(data.Shape());
    cell.SetScrollPos(stored == _scrollPositions.end() ? 0 : stored->second);
    return cell;
  }
  if (&collection == _specialGemCollectionView.Get()) {
    auto& cell = collection.DequeueCell<MyGemsSpecialGemCollectionViewCell>(indexPath);
    cell.SetSelectionDelegate(this);
    cell.SetData(_gemSpecialListDatas.at(static_cast<size_t>(indexPath.Item)));
    return cell;
  }
  throw std::logic_error("MyGemsViewController: CellForItemAt of an unknown collection is not implemented");
}

// Taps come from the inner rows, through the delegate set in CellForItemAt, and from the carousel.
// The main list has no event delegate set here, and a call for it would throw.
void MyGemsViewController::DidSelectItemAt(UI::UICollectionView& collection, const IndexPath& indexPath) {
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  if (auto* row = dynamic_cast<MyGemsGemCollectionView*>(&collection)) {
    OpenGemCard(row->GetData(indexPath));
    return;
  }
  if (&collection == _specialGemCollectionView.Get()) {
    const GlyptarSpecialData& card = _gemSpecialListDatas.at(static_cast<size_t>(indexPath.Item));
    // A card without a gem gives the haptic tick and nothing else, as does one whose state is
    // neither Visible nor Unlockable.
    if (!card.GemId) return;
    if (card.State == SpecialGemCardState::Visible) OnSpecialGemSelected(*card.GemId);
    else if (card.State == SpecialGemCardState::Unlockable) OnGiftClicked(*card.GemId);
    return;
  }
  throw std::logic_error("MyGemsViewController: DidSelectItemAt of an unknown collection is not implemented");
}

void MyGemsViewController::OpenGemCard(const GemItemData& item) {
  // An item without gem information has no card to open.
  if (!item.gemInfos) return;
  if (auto card = MyGemsCards::GemCard(*item.gemInfos, SparvoDB::IsUnlockedAsset(item.gemInfos->key))) Present(card, true);
}

// ---- cards

void MyGemsViewController::OnGiftClicked(const std::string& gemId) {
  AudioManagerExtensions::Play(AudioEventID::GiftClick, 0, 1);
  // Unlocked before the card is built, so the card is made from the unlocked state.
  SparvoDB::UnlockGem(gemId);
  OnSpecialGemSelected(gemId);
}

void MyGemsViewController::OnSpecialGemSelected(const std::string& gemId) {
  if (auto card = MyGemsCards::SpecialGemCard(gemId)) Present(card, true);
  // Logged even when no card could be made for the gem.
  Analytics::VelmoAnalyticsEvents::LogSpecialGem(gemId);
}

// ---- tab

std::string MyGemsViewController::TabBarItemLabel() { return Loc::LocalisationPackageExtensions::Localized("my.gems"); }

void MyGemsViewController::TabBarOnClickAction() { AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1); }

void MyGemsViewController::TabBarOnRefreshController() {
  if (!_gemCollectionView) return;
  // Stops a fling that is still running, which would otherwise pull against the animated return to
  // the top.
  if (auto* scroll = _gemCollectionView->ScrollRect()) scroll->SetVelocity({0, 0});
  _gemCollectionView->AnimateTo(IndexPath(0, 0), Position::Front, 0.5f);
}

}  // namespace Velmo::Sparvo
