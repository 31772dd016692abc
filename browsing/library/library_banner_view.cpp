/*
 * Lays out a horizontal carousel with a row of dots below it and keeps the dots in step with the
 * banner on show. SetLayout works out the item size first, since the heights, the side padding and
 * GetItemSize depend on it. Once a data source is set, ResetBannerCollection returns to the first
 * item and rebuilds the dots from the source's count. A dot's click moves the carousel only; the
 * colours change when UpdateDot is called.
 */
#include "browsing/library/library_banner_view.h"

#include <cmath>

#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_metrics.h"
#include "browsing/library/new_banner_category_view_cell.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/better_button.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
namespace TB = Components::TemplateBuilding;

// Gap above the carousel; SetLayout also starts its running height from it.
constexpr float kCarouselTop = 16;
constexpr float kDotSpacing = 6;

const Engine::TemplateRegistration kTemplate("LibraryBannerView", BuildLibraryBannerView);

}  // namespace

void BannerCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  collectionViewLayout->lineSpacing = LineSpacing;
  // Starting values only: UpdateCollectionPadding replaces them with a margin computed from the
  // real width.
  collectionViewLayout->padding.left = collectionViewLayout->padding.right = 16;
  collectionViewLayout->padding.top = collectionViewLayout->padding.bottom = 0;
  SetSnapMode(Utility::DeviceUtility::IsTablet() ? Mode::SnappingCenter : Mode::Paging);
  RegisterCellType<NewBannerCategoryViewCell>();
}

// Writes into the layout object that Init installs, so Init has to run first.
void BannerCollectionView::SetPadding(UI::RectOffset padding) { collectionViewLayout->padding = padding; }

void LibraryBannerView::Init() {
  UIView::Init();
  if (carousel) carousel->Init();
}

LibraryCollectionScrollingFollower* LibraryBannerView::ScrollingFollower() {
  return GetGameObject().GetComponent<LibraryCollectionScrollingFollower>();
}

// Set this before ResetBannerCollection, which takes the number of dots from the source and counts
// 0 without one.
void LibraryBannerView::SetBannerCollectionDataSource(UI::IUICollectionViewDataSource* source) {
  if (carousel) carousel->dataSource = source;
}

void LibraryBannerView::SetBannerCollectionEventDelegate(UI::IUICollectionViewDelegate* eventDelegate) {
  if (carousel) carousel->eventDelegate = eventDelegate;
}

void LibraryBannerView::ComputeItemSize() {
  // Without a carousel the view's own width stands in, so itemSize still follows the layout.
  itemSize = LibraryMetrics::CarouselItemSize(carousel ? Extensions::Width(carousel->RectFrame()) : RectFrame().Size().x);
}

void LibraryBannerView::SetLayout() {
  ComputeItemSize();
  const LibrairyConfig& config = Facade::librairyConfig();
  if (topBordersTransform) {
    Extensions::SetHeight(*topBordersTransform, config.topBordersHeight());
    topBordersTransform->SetAnchoredPosition({0, 0});
  }
  // Running distance from the top of the view down to the last piece placed; it ends as the view's
  // height. With an item 200 high, a dots margin of 8 and dots 10 high, the dots go at y = -224
  // and the height is 16 + 200 + 8 + 10 = 234. A missing carousel or dots row adds nothing.
  float bottom = kCarouselTop;
  if (carousel) {
    Extensions::SetHeight(carousel->RectFrame(), itemSize.y);
    carousel->RectFrame().SetAnchoredPosition({0, -kCarouselTop});
    bottom += itemSize.y;
  }
  if (dotsContainerTransform) {
    dotsContainerTransform->SetSizeDelta({config.bannerDotsWidth(), config.bannerDotsHeight()});
    dotsContainerTransform->SetAnchoredPosition({0, -(bottom + config.bannerDotsMargin())});
    bottom += config.bannerDotsMargin() + config.bannerDotsHeight();
    PlaceDots();
  }
  Extensions::SetHeight(RectFrame(), bottom);
  UpdateCollectionPadding();
}

void LibraryBannerView::UpdateCollectionPadding() {
  if (!carousel) return;
  // Half of what the item leaves free, so that the first and last items can also sit in the
  // centre. A carousel 1000 wide with an item of 540 gets 230 on each side; one 375 wide with an
  // item of 343 gets 16.
  const int side = static_cast<int>(std::floor((Extensions::Width(carousel->RectFrame()) - itemSize.x) / 2));
  UI::RectOffset padding;
  padding.left = padding.right = side;
  padding.top = padding.bottom = 0;
  carousel->SetPadding(padding);
}

void LibraryBannerView::ResetBannerCollection() {
  // Reset ahead of the early return, so the index goes back to 0 even without a carousel.
  currentActiveDotIndex = 0;
  if (!carousel) return;
  UpdateCollectionPadding();
  carousel->Reload();
  const int count = carousel->dataSource ? carousel->dataSource->NumberOfItemsInSection(*carousel, 0) : 0;
  // Skipped for an empty source, where item 0 does not exist. The padding was refreshed before,
  // because centring the first item needs the side margin.
  if (count > 0) carousel->InstantAnimateTo(UI::IndexPath(0, 0), UI::UICollectionView::TargetPosition::Center);
  ResetDots(count);
  carousel->Reload();
}

void LibraryBannerView::ReloadBannerCollection() {
  if (carousel) carousel->Reload();
}

void LibraryBannerView::ResetDots(int count) {
  // The objects are destroyed before the list drops its references to them. The list is emptied
  // even when there is no container, so no old dots stay in it.
  for (auto& dot : bannerDots)
    if (dot) Engine::Destroy(&dot->GetGameObject());
  bannerDots.clear();
  if (!dotsContainerTransform) return;
  const LibrairyConfig& config = Facade::librairyConfig();
  for (int i = 0; i < count; ++i) {
    auto& rect = TB::At(*dotsContainerTransform, "Dot", {0.5f, 0.5f}, {config.bannerDotsWidth(), config.bannerDotsHeight()});
    // Each dot starts in the off colour, and a later UpdateDot lights one.
    auto& image = TB::AddImage(rect.GetGameObject(), UI::PackagedSprites::Load("UICircle"), dotsColorOff);
    image.SetRaycastTarget(true);
    auto& button = rect.GetGameObject().AddComponent<UI::BetterButton>();
    Engine::Ref<LibraryBannerView> self(this);
    // The index is captured by value, so each dot keeps its own target item.
    button.OnClick += [self, i] {
      if (self && self->carousel) self->carousel->AnimateTo(UI::IndexPath(0, i), UI::UICollectionView::TargetPosition::Center, 0.5f);
    };
    bannerDots.emplace_back(&image);
  }
  PlaceDots();
}

void LibraryBannerView::PlaceDots() {
  const float step = Facade::librairyConfig().bannerDotsWidth() + kDotSpacing;
  // Centres the row on the container's middle: three dots 8 wide give a step of 14 and positions
  // -14, 0 and 14.
  const float first = -step * static_cast<float>(bannerDots.size() - 1) / 2;
  for (size_t i = 0; i < bannerDots.size(); ++i)
    if (bannerDots[i]) bannerDots[i]->GetRectTransform().SetAnchoredPosition({first + step * static_cast<float>(i), 0});
}

void LibraryBannerView::UpdateDot(int activeIndex) {
  // Indices outside the list are ignored, so an active index left from a longer list, or a
  // negative one, paints nothing.
  const auto paint = [this](int index, Engine::Color color) {
    if (index >= 0 && index < static_cast<int>(bannerDots.size()) && bannerDots[static_cast<size_t>(index)])
      bannerDots[static_cast<size_t>(index)]->SetColor(color);
  };
  // Off comes before on, so that passing the index already active leaves its dot lit.
  paint(currentActiveDotIndex, dotsColorOff);
  paint(activeIndex, dotsColorOn);
  currentActiveDotIndex = activeIndex;
}

}  // namespace Velmo::Sparvo
