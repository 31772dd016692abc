/*
 * Sets up a horizontally scrolling list of level cards and sizes it to its content. Init creates
 * the flow layout that SetItemSize then adjusts, so it has to run first. SetItemSize and
 * UpdateScrollable derive gaps and padding from the same two ratios and need the same item size,
 * or the frame would not match the cards laid out in it.
 */
#include "browsing/levels/multiple_sparvo_selection_collection_view.h"

#include <algorithm>
#include <cmath>

#include "browsing/levels/multiple_sparvo_selection_cell.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

// A clear touch area centred in its parent that clips the cards it scrolls horizontally.
const Engine::TemplateRegistration kTemplate("MultipleSparvoSelectionCollectionView", [](Engine::GameObject& root) {
  // The object stays inactive until the scroll directions are set, then gets its former state
  // back.
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({400, 400});
  root.AddComponent<Engine::UI::Image>().SetColor({1, 1, 1, 0});
  root.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = root.AddComponent<UI::VelmoScrollRect>();
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  root.AddComponent<MultipleSparvoSelectionCollectionView>();
  root.SetActive(active);
});

}  // namespace

void MultipleSparvoSelectionCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  SetSnapMode(Mode::SnappingCenter);
  RegisterCellType<MultipleSparvoSelectionCollectionViewCell>();
}

// Cards 250 wide get gaps of 12.5 and a left and right padding of 13, since the padding is whole
// and rounds up.
void MultipleSparvoSelectionCollectionView::SetItemSize(Engine::Vector2 itemSize) {
  auto& layout = *CollectionViewLayout();
  layout.lineSpacing = itemSize.x * spacingRatio;
  layout.interitemSpacing = itemSize.x * spacingRatio;
  const int padding = static_cast<int>(std::ceil(itemSize.x * paddingRatio));
  layout.padding = {padding, padding, 0, 0};
}

void MultipleSparvoSelectionCollectionView::UpdateScrollable(int itemCount, Engine::Vector2 itemSize) {
  // An empty list is measured as one card, which keeps the gap count from going negative.
  const int cards = std::max(itemCount, 1);
  // Three cards 250 wide need 750 + 2 * 12.5 + 2 * 13 = 801; a single one needs 276.
  const float cardsWidth = static_cast<float>(cards) * itemSize.x +
                           static_cast<float>(cards - 1) * itemSize.x * spacingRatio +
                           2 * std::ceil(itemSize.x * paddingRatio);
  const auto* parent = RectFrame().ParentRect();
  // Cards that all fit (on a tablet, say) stand centred and still, like a single one.
  const bool fits = cards == 1 || !parent || cardsWidth <= parent->Size().x;
  // The parent is read only when the cards do not fit, which already implies that there is one.
  UI::Extensions::SetSize(RectFrame(), {fits ? cardsWidth : parent->Size().x, itemSize.y});
  if (auto* scroll = ScrollRect()) scroll->SetHorizontal(!fits);
}

}  // namespace Velmo::Sparvo
