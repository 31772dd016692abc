/*
 * Builds and fills the list's closing cell. Init sets fonts and the line's colour, SetValues
 * stores the counts and writes the counter, and SetLayout then measures both labels and stretches
 * the line across the gap between them. The texts have to be in place before they are measured.
 */
#include "gem_collection/my_gems/my_gems_gem_count_view_cell.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "gem_collection/my_gems/my_gems_sprites.h"
#include "engine/ui/layout_rebuilder.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "engine/core/dotnet_format.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
namespace TB = Components::TemplateBuilding;

// Anchor and pivot both sit at the middle of the left edge, so x is the distance from the parent's
// left side to the child's own left side.
Engine::UI::RectTransform& MiddleLeft(Engine::Transform& parent, const std::string& name, float x) {
  auto& rect = TB::Child(parent, name);
  rect.SetAnchorMin({0, 0.5f});
  rect.SetAnchorMax({0, 0.5f});
  rect.SetPivot({0, 0.5f});
  rect.SetAnchoredPosition({x, 0});
  return rect;
}

// Cell (top-left anchored) > Title (left), Line (a thin bar), Counter (right).
const Engine::TemplateRegistration kTemplate("MyGemsGemCountViewCell", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({360, 100});
  auto& cell = root.AddComponent<MyGemsGemCountViewCell>();
  cell.title = &TB::AddLabel(MiddleLeft(root.GetTransform(), "Title", 16).GetGameObject(), 22, MyGemsSprites::kTextColor);
  cell.line = &TB::AddImage(MiddleLeft(root.GetTransform(), "Line", 0).GetGameObject(), nullptr, MyGemsSprites::kTextColor);
  auto& counter = TB::Child(root.GetTransform(), "Counter");
  counter.SetAnchorMin({1, 0.5f});
  counter.SetAnchorMax({1, 0.5f});
  counter.SetPivot({1, 0.5f});
  // The counter hangs from the cell's right edge, so its x is negative; SetLayout relies on this
  // when it adds x to the cell's width.
  counter.SetAnchoredPosition({-16, 0});
  cell.counter = &TB::AddLabel(counter.GetGameObject(), 22, MyGemsSprites::kTextColor);
});

}  // namespace

void MyGemsGemCountViewCell::Init() {
  UICollectionViewCell::Init();
  const auto style = FontStyleName(FontStyle::ScriptLargeOutline_Colored);
  if (title) LocalisationPackageExtensions::SetFontStyle(*title, style);
  if (counter) LocalisationPackageExtensions::SetFontStyle(*counter, style);
  // Replaces the text colour the template gave the line.
  if (line) line->SetColor(Facade::mainConfig().sparvoPinkColor);
}

void MyGemsGemCountViewCell::SetValues(int unlockGemCount, int totalGemCount) {
  totalPicsDone = unlockGemCount;
  totalPics = totalGemCount;
  if (counter) counter->SetText(Engine::DotNet::Format(counterTemplate, totalPicsDone, totalPics));
  // Runs after the counter's text is set, because a longer count needs a wider label and leaves a
  // shorter line.
  SetLayout();
}

// Title and counter at their own sizes; the line from 10 right of the title to 10 before the
// counter.
void MyGemsGemCountViewCell::SetLayout() {
  if (!title || !counter || !line) return;
  LocalisationPackageExtensions::SetLocalizedContent(*title, "all.gems");
  auto& titleRect = UI::Extensions::GetRectFrame(*title);
  auto& counterRect = UI::Extensions::GetRectFrame(*counter);
  UI::Extensions::SetSize(titleRect, title->GetPreferredValues());
  UI::Extensions::SetSize(counterRect, counter->GetPreferredValues());
  // The labels get their new sizes and the cell is rebuilt before the widths below are read.
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectFrame());
  auto& lineRect = UI::Extensions::GetRectFrame(*line);
  const float from = titleRect.AnchoredPosition().x + UI::Extensions::Width(titleRect) + 10;
  // In a cell 360 wide, a title 90 wide at x 16 gives from = 116, and a counter 60 wide at x -16
  // gives to = 360 - 16 - 60 - 10 = 274, so the line is 158 long.
  const float to = UI::Extensions::Width(RectFrame()) + counterRect.AnchoredPosition().x - UI::Extensions::Width(counterRect) - 10;
  lineRect.SetAnchoredPosition({from, 0});
  // When the labels leave no gap, the length stops at 0 instead of going negative.
  UI::Extensions::SetSize(lineRect, std::max(0.0f, to - from), 2);
}

}  // namespace Velmo::Sparvo
