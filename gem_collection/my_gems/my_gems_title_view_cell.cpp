/*
 * Shows a section header: the name of a gem shape and, beside it, a badge counting newly unlocked
 * gems. SetData fills both texts and then calls SetLayout, which measures them, so the sizes
 * follow the current words. The badge is a child of the title label and hangs from its right edge,
 * so it moves along when the title's width changes.
 */
#include "gem_collection/my_gems/my_gems_title_view_cell.h"

#include "engine/core/templates.h"
#include "gem_collection/my_gems/my_gems_sprites.h"
#include "engine/ui/layout_rebuilder.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "gem_collection/my_gems/gem_item_data.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
namespace TB = Components::TemplateBuilding;

// Cell (top-left anchored) > ShapeText (left, bottom), NewCounter (a pink pill with its text,
// right of the title).
const Engine::TemplateRegistration kTemplate("MyGemsTitleViewCell", [](Engine::GameObject& root) {
  // Registers the component sprites before "UIRoundedBar" is loaded below.
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({360, 60});
  auto& cell = root.AddComponent<MyGemsTitleViewCell>();
  auto& shape = TB::Child(root.GetTransform(), "ShapeText");
  shape.SetAnchorMin({0, 0});
  shape.SetAnchorMax({0, 0});
  shape.SetPivot({0, 0});
  shape.SetAnchoredPosition({16, 4});
  cell.shapeText = &TB::AddLabel(shape.GetGameObject(), 24, MyGemsSprites::kTextColor);
  cell.shapeText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Bottom);
  auto& badge = TB::Child(shape, "NewCounter");
  // Both anchors sit on the title's bottom right corner and the pivot on the badge's bottom left,
  // so the badge grows away from the title.
  badge.SetAnchorMin({1, 0});
  badge.SetAnchorMax({1, 0});
  badge.SetPivot({0, 0});
  cell.newCounter = &TB::AddImage(badge.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), Engine::Color::White());
  // Slicing keeps the rounded ends in shape while the badge stretches to its text.
  cell.newCounter->SetType(Engine::UI::Image::Type::Sliced);
  cell.newCounterText = &TB::AddLabel(TB::Stretched(badge, "Text").GetGameObject(), 14, Engine::Color::White());
});

}  // namespace

void MyGemsTitleViewCell::Init() {
  UICollectionViewCell::Init();
  if (shapeText) LocalisationPackageExtensions::SetFontStyle(*shapeText, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  if (newCounterText) LocalisationPackageExtensions::SetFontStyle(*newCounterText, FontStyleName(FontStyle::ScriptLarge));
  if (newCounter) newCounter->SetColor(Facade::mainConfig().sparvoPinkColor);
}

void MyGemsTitleViewCell::SetData(const GemShapeListData& data, int /*section*/) {
  if (!shapeText || !newCounter || !newCounterText) return;
  shapeText->SetText(LocalisationPackageExtensions::Localized(data.Shape()));
  const int count = data.NewUnlockedCount();
  // With a count of 0 or less the badge is hidden and its old text stays as it was.
  newCounter->GetGameObject().SetActive(count > 0);
  if (count > 0)
    newCounterText->SetText(LocalisationPackageExtensions::Localized(
        count == 1 ? "collection.new.singular" : "collection.new.plural", count));
  // The new texts have new sizes, so the layout must be redone after they are set.
  SetLayout();
}

// The title at its own size; the badge as high as its text, as wide as the text plus that
// height, its middle level with the title's.
void MyGemsTitleViewCell::SetLayout() {
  if (!shapeText || !newCounter || !newCounterText) return;
  auto& shapeRect = UI::Extensions::GetRectFrame(*shapeText);
  // The rebuild and the mesh update come before measuring, so that the preferred size belongs to
  // the current text.
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(shapeRect);
  shapeText->ForceMeshUpdate();
  UI::Extensions::SetSize(shapeRect, shapeText->GetPreferredValues());
  const Engine::Vector2 badgeText = newCounterText->GetPreferredValues();
  auto& badge = UI::Extensions::GetRectFrame(*newCounter);
  // The extra width equals the height, half of it at either end for the round caps: a text of 40
  // by 18 gives a badge of 58 by 18.
  UI::Extensions::SetSize(badge, badgeText.x + badgeText.y, badgeText.y);
  // Starts 7 right of the title and is raised by half the difference in height: a title 30 high
  // and a badge of 18 give 6.
  badge.SetAnchoredPosition({7, (UI::Extensions::Height(shapeRect) - badgeText.y) / 2});
}

}  // namespace Velmo::Sparvo
