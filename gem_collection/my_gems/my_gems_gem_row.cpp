/*
 * Builds a cut's row from three nested parts. The list's cell creates the horizontal row once and
 * passes it the section's data; the row keeps its own copy of the items and acts as its own data
 * source, filling a gem cell for each request. Tap handling comes from outside through
 * SetDelegate, while scroll position and focus are forwarded to the row.
 */
#include "gem_collection/my_gems/my_gems_gem_row.h"

#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "gems/catalogue/gem_db.h"
#include "gems/views/gem.h"
#include "ui/collection/velmo_nested_scroll_rect.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
namespace TB = Components::TemplateBuilding;

// With anchors and pivot in the parent's top-left corner, positions count from that corner and a
// larger size grows right and down. TryGetGemWorldPosition depends on this pivot for gem cells.
void TopLeftAnchored(Engine::UI::RectTransform& rect, Engine::Vector2 size) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(size);
}

// Cell > GemContainer (inset) > GemIcon (the silhouette, centred); NewCorner (a pink band
// across the top-right corner with its text).
const Engine::TemplateRegistration kGemCellTemplate("MyGemsVroskCollectionViewCell", [](Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  TopLeftAnchored(rect, {100, 100});
  auto& cell = root.AddComponent<MyGemsVroskCollectionViewCell>();
  auto& container = TB::Stretched(root.GetTransform(), "GemContainer");
  // On a stretched rect the negative size is an inset: a cell of 100 leaves a container of 92.
  container.SetSizeDelta({-8, -8});
  TB::AddImage(container.GetGameObject(), UI::PackagedSprites::Load("UICircle"), {1, 1, 1, 0.65f}, true);
  cell.gemContainer = &container;
  auto& icon = TB::At(container, "GemIcon", {0.5f, 0.5f}, {50, 50});
  cell.gemIcon = &TB::AddImage(icon.GetGameObject(), nullptr, Engine::Color::White(), true);
  auto& corner = TB::At(root.GetTransform(), "NewCorner", {1, 1}, {44, 18});
  corner.SetAnchoredPosition({-4, -6});
  TB::AddImage(corner.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), {0.91f, 0.46f, 0.61f, 1})
      .SetType(Engine::UI::Image::Type::Sliced);
  cell.newCornerText = &TB::AddLabel(TB::Stretched(corner, "Text").GetGameObject(), 11, Engine::Color::White());
  cell.newCorner = &corner.GetGameObject();
  // Hidden until SetData gets a new gem.
  corner.GetGameObject().SetActive(false);
});

// A clear strip that scrolls its gems horizontally, handing vertical drags to the list.
const Engine::TemplateRegistration kRowTemplate("MyGemsGemCollectionView", [](Engine::GameObject& root) {
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({0, 0});
  root.AddComponent<Engine::UI::Image>().SetColor({1, 1, 1, 0});
  root.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = root.AddComponent<UI::VelmoNestedScrollRect>();
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  root.AddComponent<MyGemsGemCollectionView>();
  root.SetActive(active);
});

const Engine::TemplateRegistration kCategoryCellTemplate("MyGemsCategoryCollectionViewCell", [](Engine::GameObject& root) {
  TopLeftAnchored(Engine::UI::RequireRectTransform(root), {360, 100});
  root.AddComponent<MyGemsCategoryCollectionViewCell>();
});

}  // namespace

// ---- one gem

void MyGemsVroskCollectionViewCell::Init() {
  UICollectionViewCell::Init();
  if (!newCornerText) return;
  LocalisationPackageExtensions::SetLocalizedContent(*newCornerText, "thumbnail.new");
  LocalisationPackageExtensions::SetFontStyle(*newCornerText, FontStyleName(FontStyle::ScriptThinOutline_Colored));
}

// Can be called again with another gem, so each branch undoes what the other shows. Without an
// icon or gem infos it returns after the corner is set, leaving the picture and layout as they
// were.
void MyGemsVroskCollectionViewCell::SetData(const GemItemData& item) {
  data = item;
  hasData = true;
  if (newCorner) newCorner->SetActive(item.isNew);
  if (!gemIcon || !item.gemInfos) return;
  if (item.isUnlocked) {
    // Disables just the image, not its game object: the gem is a child of the icon and would
    // disappear with it.
    gemIcon->SetEnabled(false);
    if (!gem) {
      Gems::Gem& made = Gems::Gem::Instantiate(item.gemInfos->key, &gemIcon->GetTransform());
      made.SetEnableSparkle(false);
      // The gem's images stop taking touches, so that they do not cover the cell for taps and
      // drags.
      for (Engine::GameObject* part : made.GraphicComponents())
        if (part)
          for (auto* image : part->GetComponentsInChildren<Engine::UI::Image>(true)) image->SetRaycastTarget(false);
      gem = &made;
    } else if (gem->ID() != item.gemInfos->key) {
      // An existing gem is switched to the new key instead of making a second one.
      gem->SetGemData(item.gemInfos->key);
    }
    gem->GetGameObject().SetActive(true);
  } else {
    // The gem is hidden but kept, ready for when this cell shows an unlocked gem again.
    if (gem) gem->GetGameObject().SetActive(false);
    auto silhouette = Gems::GemDB::GetGemEmbossSprite(item.gemInfos->key, "");
    // A gem without its own silhouette gets the general icon, in the same tint.
    gemIcon->SetSprite(silhouette ? silhouette : UI::PackagedSprites::Load("IconGem"));
    gemIcon->SetColor(item.gemInfos->colors[0]);
    gemIcon->SetEnabled(true);
  }
  SetLayout();
}

// Icon and gem get the same size, so locked and unlocked gems match: a container of 92 gives 92 *
// 0.58 = 53.36. SetData calls this last, so a gem just made is sized too.
void MyGemsVroskCollectionViewCell::SetLayout() {
  if (!gemContainer || !gemIcon) return;
  const Engine::Vector2 size = UI::Extensions::Size(*gemContainer) * kGemSizeRatio;
  UI::Extensions::SetSize(UI::Extensions::GetRectFrame(*gemIcon), size);
  if (gem) gem->SetSize(size);
}

// ---- the row

void MyGemsGemCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  RegisterCellType<MyGemsVroskCollectionViewCell>();
  // The row supplies its own cells; its eventDelegate is left for SetDelegate to fill.
  dataSource = this;
}

// The items are copied, so the row does not depend on the caller's data afterwards. They must be
// in place before Reload, as the item count and the cells come from them.
void MyGemsGemCollectionView::SetDatas(const GemShapeListData& data) {
  _gemItemDatas = data.GemItemDatas();
  Reload();
}

// Looks at the item number alone, since the row has one section; a number out of range throws.
const GemItemData& MyGemsGemCollectionView::GetData(const UI::IndexPath& indexPath) const {
  return _gemItemDatas.at(static_cast<size_t>(indexPath.Item));
}

UI::UICollectionViewCell& MyGemsGemCollectionView::CellForItemAt(UI::UICollectionView& collection,
                                                                 const UI::IndexPath& indexPath) {
  // The sound goes with each request for a cell, not with a scroll event.
  AudioManagerExtensions::Play(AudioEventID::Scroll, 0, 1);
  auto& cell = collection.DequeueCell<MyGemsVroskCollectionViewCell>(indexPath);
  cell.SetData(GetData(indexPath));
  return cell;
}

// ---- the list's cell

void MyGemsCategoryCollectionViewCell::Init() {
  UICollectionViewCell::Init();
  // A repeated Init keeps the row already made, with its data and delegate.
  if (collection) return;
  auto& row = UI::UIFactory::Create<MyGemsGemCollectionView>(nullptr);
  AddSubView(row);
  collection = &row;
}

void MyGemsCategoryCollectionViewCell::SetData(const GemShapeListData& data) {
  category = data.Shape();
  if (collection) collection->SetDatas(data);
}

// Has no effect before Init has made the row.
void MyGemsCategoryCollectionViewCell::SetDelegate(UI::IUICollectionViewDelegate* rowDelegate) {
  if (collection) collection->eventDelegate = rowDelegate;
}

// Gives 0 when there is no row or scroll rect; otherwise the value can be handed back to
// SetScrollPos.
float MyGemsCategoryCollectionViewCell::GetScrollPos() const {
  auto* scroll = collection ? collection->ScrollRect() : nullptr;
  return scroll ? scroll->horizontalNormalizedPosition() : 0;
}

void MyGemsCategoryCollectionViewCell::SetScrollPos(float position) {
  auto* scroll = collection ? collection->ScrollRect() : nullptr;
  if (!scroll) return;
  scroll->SetHorizontalNormalizedPosition(position);
  // The position was set directly, so the shown cells are brought up to date here.
  collection->UpdateCells();
}

// A duration of 0.3 animates and hands the callback to the animation; 0 or less jumps and runs the
// callback before returning. Without a row nothing happens and the callback is not run.
void MyGemsCategoryCollectionViewCell::FocusOnItemAt(const UI::IndexPath& indexPath, float duration,
                                                     std::function<void()> callback) {
  if (!collection) return;
  if (duration > 0) {
    collection->AnimateTo(indexPath, UI::UICollectionView::TargetPosition::Front, duration, std::move(callback));
    return;
  }
  collection->InstantAnimateTo(indexPath, UI::UICollectionView::TargetPosition::Front);
  if (callback) callback();
}

bool MyGemsCategoryCollectionViewCell::TryGetGemWorldPosition(const UI::IndexPath& indexPath,
                                                              Engine::Vector3& position) const {
  if (collection)
    if (auto* cell = collection->VisibleCellAt(indexPath)) {
      auto& rect = cell->RectFrame();
      const Engine::Vector2 size = UI::Extensions::Size(rect);
      // The pivot is the cell's top-left corner, so the centre lies half a width right and half a
      // height down: (50, -50) for a cell of 100 by 100.
      position = rect.TransformPoint({size.x / 2, -size.y / 2, 0});
      return true;
    }
  // The position is written in this case too, measured from the row cell's own origin: a width of
  // 400 gives a local x of 480. RectFrame is not called through const here, hence the cast.
  position = const_cast<MyGemsCategoryCollectionViewCell*>(this)->RectFrame().TransformPoint(
      {1.2f * static_cast<float>(Utility::DeviceUtility::Width()), 0, 0});
  return false;
}

void MyGemsCategoryCollectionViewCell::SetSize(Engine::Vector2 size) {
  UICollectionViewCell::SetSize(size);
  if (collection) {
    // Gems are squares as high as the row, so a cell of 360 by 100 gets items of 100 by 100. The
    // item size is set first, so ItemSizeFor already returns it when the row is resized.
    collection->itemSize = {size.y, size.y};
    UI::Extensions::SetSize(collection->RectFrame(), size);
  }
}

}  // namespace Velmo::Sparvo
