/*
 * Shows the gem tab's title in a band across the top of the screen. The template builds the band
 * and hangs the label from its bottom edge; Init lays it out at once, and SetLayout sets height,
 * text and font together.
 */
#include "gem_collection/my_gems/my_gems_title_view.h"

#include "engine/core/templates.h"
#include "gem_collection/my_gems/my_gems_sprites.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;

// A band across the top of the screen holding the title.
const Engine::TemplateRegistration kTemplate("MyGemsTitleView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 60});
  auto& view = root.AddComponent<MyGemsTitleView>();
  auto& title = Child(root.GetTransform(), "Title");
  // Anchored along the bottom edge over the full width, so only the height is left for SetLayout
  // to set.
  title.SetAnchorMin({0, 0});
  title.SetAnchorMax({1, 0});
  title.SetPivot({0.5f, 0});
  view._title = &AddLabel(title.GetGameObject(), 22, MyGemsSprites::kTextColor);
});

}  // namespace

void MyGemsTitleView::Init() {
  UIView::Init();
  SetLayout();
}

void MyGemsTitleView::SetLayout() {
  UIView::SetLayout();
  // Without a label there is nothing to place, but the base layout has already run.
  if (!_title) return;
  auto& rect = UI::Extensions::GetRectFrame(*_title);
  // The height comes from the configuration, not from the band's 60.
  UI::Extensions::SetHeight(rect, Facade::mainConfig().titleContainerHeight);
  UI::Extensions::MoveToBottomMargin(rect, 0);
  LocalisationPackageExtensions::SetLocalizedContent(*_title, "my.gems");
  LocalisationPackageExtensions::SetFontStyle(*_title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
}

}  // namespace Velmo::Sparvo
