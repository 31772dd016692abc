/*
 * Builds and drives a paged row of picture tiles with indicator dots below. Four templates,
 * registered as static objects, describe a cell, the collection, a dot and the whole view; the
 * view's Init creates the collection inside its container, and ResetDots instantiates dots by
 * template name. A layout pass sets the line spacing and reloads: the data source's item count
 * decides how many dots are made, then the collection lays itself out. Dots take their colours
 * from the data given to SetData, so that must come before the reload.
 */
#include "accounts/account_carousel_view.h"

#include <cmath>

#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/collection/collection_template.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;
using namespace Components::TemplateBuilding;

constexpr float kTitleHeight = 26;
constexpr float kTextHeight = 40;

// The cell's top-left corner is its anchor: Image on top, Title and Text under it.
const Engine::TemplateRegistration kCellTemplate("AccountCarouselCollectionViewCell", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({280, 240});
  auto& cell = root.AddComponent<AccountCarouselCollectionViewCell>();
  cell.image = &AddImage(AccountTemplates::Part(root.GetTransform(), "Image", {280, 160}).GetGameObject(), nullptr,
                         Engine::Color::White(), true);
  cell.title = &AccountTemplates::Text(root.GetTransform(), "Title", 18, Engine::Color::White());
  cell.text = &AccountTemplates::Text(root.GetTransform(), "Text", 14, Engine::Color::White());
});

const Engine::TemplateRegistration kCollectionTemplate("AccountCarouselCollectionView", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  UI::AddScrollingListParts(root);
  root.AddComponent<AccountCarouselCollectionView>();
});

const Engine::TemplateRegistration kDotTemplate("CarouselDot", [](Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetSizeDelta({8, 8});
  auto& dot = root.AddComponent<CarouselDot>();
  dot.image = &AddImage(root, UI::PackagedSprites::Load("UICircle"), Engine::Color::White(), true);
});

// CollectionContainer (the collection fills it), DotsContainer along the bottom.
const Engine::TemplateRegistration kViewTemplate("AccountCarouselView", [](Engine::GameObject& root) {
  AccountTemplates::FullRoot(root);
  auto& view = root.AddComponent<AccountCarouselView>();
  auto& collection = Stretched(root.GetTransform(), "CollectionContainer");
  // Lifts the collection's bottom edge 18 units: 8 for the dots row below and a gap of 10.
  collection.SetOffsetMin({0, 18});
  view.collectionContainer = &collection;
  auto& dots = Child(root.GetTransform(), "DotsContainer");
  dots.SetAnchorMin({0, 0});
  dots.SetAnchorMax({1, 0});
  dots.SetPivot({0.5f, 0});
  dots.SetSizeDelta({0, 8});
  dots.SetAnchoredPosition({0, 0});
  view.dotsContainer = &dots;
});

}  // namespace

void AccountCarouselCollectionViewCell::SetStyles(const std::string& titleFontStyle, const std::string& textFontStyle) {
  Loc::LocalisationPackageExtensions::SetFontStyle(*title, titleFontStyle);
  Loc::LocalisationPackageExtensions::SetFontStyle(*text, textFontStyle);
}

void AccountCarouselCollectionViewCell::SetData(const AccountCarouselTileData& tile) {
  image->SetSprite(tile.Sprite);
  title->SetText(tile.Title);
  title->SetColor(tile.TitleColor);
  text->SetText(tile.Text);
  text->SetColor(tile.TextColor);
  // Comes last because the text's measured height, and with it the picture's, depends on the text
  // just set.
  SetLayout();
}

void AccountCarouselCollectionViewCell::SetLayout() {
  const Engine::Vector2 size = Extensions::Size(RectFrame());
  auto& titleRect = static_cast<UI::RectFrame&>(title->GetTransform());
  auto& textRect = static_cast<UI::RectFrame&>(text->GetTransform());
  // The text is measured at the cell's width, with 1e9 as a height it will not reach. A measured
  // 34 is kept, while 60 is cut to 40.
  const float textHeight = std::min(kTextHeight, text->GetPreferredValues(size.x, 1e9f).y);
  Extensions::SetSize(titleRect, size.x, kTitleHeight);
  Extensions::SetSize(textRect, size.x, textHeight);
  auto& imageRect = static_cast<UI::RectFrame&>(image->GetTransform());
  // The 12 is the two gaps used below, 8 and 4. In a 280 by 240 cell with a 34-high text the
  // picture gets 240 - 26 - 34 - 12 = 168; a cell too short for the rest gives 0 instead of a
  // negative height.
  Extensions::SetSize(imageRect, size.x, std::max(0.0f, size.y - kTitleHeight - textHeight - 12));
  Extensions::MoveToTopMargin(imageRect, 0);
  Extensions::MoveUnder(titleRect, imageRect, 8);
  Extensions::MoveUnder(textRect, titleRect, 4);
}

void AccountCarouselCollectionView::Init() {
  UICollectionView::Init();
  // SetPadding and SetLineSpacing write through this layout object, so neither may be called
  // before Init.
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  collectionViewLayout->MovementType = UI::VelmoScrollRect::MovementType::Elastic;
  RegisterCellType<AccountCarouselCollectionViewCell>();
  SetSnapMode(Mode::Paging);
}

void AccountCarouselCollectionView::SetPadding(int paddingX) {
  collectionViewLayout->padding = {paddingX, paddingX, 0, 0};
}

void AccountCarouselCollectionView::SetLineSpacing(float spacing) { collectionViewLayout->lineSpacing = spacing; }

void AccountCarouselView::Init() {
  UIView::Init();
  collection = &UI::UIFactory::Create<AccountCarouselCollectionView>(collectionContainer.Get());
  LinkSubView(*collection);
}

void AccountCarouselView::SetLayout() {
  collection->SetLineSpacing(10);
  ReloadCollection();
}

void AccountCarouselView::ReloadCollection() {
  // Without a data source the count is 0, so old dots are removed and none are made.
  const int count = collection->dataSource ? collection->dataSource->NumberOfItemsInSection(*collection, 0) : 0;
  ResetDots(count);
  collection->SetLayout();
}

// Destroys and remakes the dots, each starting in the off colour. The index returns to 0, which is
// a valid start for UpdateDot even when count is 0, since it checks the range.
void AccountCarouselView::ResetDots(int count) {
  for (auto& dot : dots)
    if (dot) Engine::Destroy(dot->GetGameObject());
  dots.clear();
  currentActiveDotIndex = 0;
  const float side = Extensions::Height(*dotsContainer);
  for (int i = 0; i < count; ++i) {
    auto& made = Engine::Templates::Instantiate("CarouselDot", dotsContainer.Get());
    auto* dot = made.GetComponent<CarouselDot>();
    auto& rect = Engine::UI::RequireRectTransform(made);
    Extensions::SetSize(rect, side, side);
    // Centres the row with one dot's width between neighbours. With side 8 and three dots x is
    // -16, 0 and 16; with four it is -24, -8, 8 and 24.
    rect.SetAnchoredPosition({(i - (count - 1) / 2.0f) * 2 * side, 0});
    dot->image->SetColor(data.DotsColorOff);
    dots.push_back(dot);
  }
}

// Turns the previous dot off before the new one on, so calling it twice with the same index leaves
// that dot lit.
void AccountCarouselView::UpdateDot(int index) {
  if (currentActiveDotIndex >= 0 && currentActiveDotIndex < static_cast<int>(dots.size()) && dots[currentActiveDotIndex])
    dots[currentActiveDotIndex]->image->SetColor(data.DotsColorOff);
  if (index >= 0 && index < static_cast<int>(dots.size()) && dots[index]) dots[index]->image->SetColor(data.DotsColorOn);
  currentActiveDotIndex = index;
}

// The layout's padding is in whole units, so the fraction is dropped: 20.7 becomes 20.
void AccountCarouselView::SetCarouselPadding(float paddingX) { collection->SetPadding(static_cast<int>(paddingX)); }

}  // namespace Velmo::Connect
