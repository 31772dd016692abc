/*
 * Registers a template that builds the bar object from its parameter asset, with the shadow strip
 * first and the shared tab bar parts after it. The component attached there then sizes the bar and
 * its item container from the device inset and the main configuration. Items come from the base
 * class and only have their fonts changed here.
 */
#include "shell/tabbar/sparvo_tab_bar_view.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/ui/image.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui/tabbar/badge.h"
#include "ui/tabbar/tab_bar_item.h"
#include "ui/tabbar/tab_bar_templates.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

struct SparvoTabBarViewParams : Engine::EditorAsset {
  Engine::Color backgroundColor = Engine::Color::White();
  // A shadow that fades upwards from the bar's top edge.
  Engine::Color shadowColor{0, 0, 0, 0.08f};
  float shadowHeight = 6;
  float spacing = 0;
  void Read(const Engine::AssetReader& r) override {
    r.Get("backgroundColor", backgroundColor);
    r.Get("shadowColor", shadowColor);
    r.Get("shadowHeight", shadowHeight);
    r.Get("spacing", spacing);
    // Stays last, after the reads above: a new field needs its own Get before this call.
    r.RejectUnread();
  }
};

void Build(Engine::GameObject& root) {
  const auto params = UI::LoadTemplateParams<SparvoTabBarViewParams>("SparvoTabBarView");
  auto& shadowRect = Components::TemplateBuilding::Child(root.GetTransform(), "Shadow");
  // Both anchors lie on the top edge and the pivot is at the strip's bottom, so the shadow grows
  // upwards, outside the bar. The zero width delta keeps it as wide as the bar.
  shadowRect.SetAnchorMin({0, 1});
  shadowRect.SetAnchorMax({1, 1});
  shadowRect.SetPivot({0.5f, 0});
  shadowRect.SetSizeDelta({0, params->shadowHeight});
  // Both ends share the same red, green and blue, so only the opacity changes along the fade.
  auto& shadow = Components::TemplateBuilding::AddRoundedBox(shadowRect, 0, Engine::Color{params->shadowColor.r, params->shadowColor.g, params->shadowColor.b, 0}, params->shadowColor);
  shadow.SetAlphaWidth(0);
  UI::TabBarTemplates::BuildTabBar(root, 56, params->backgroundColor, params->spacing,
                                   [](Engine::GameObject& object) -> UI::TabBarView& {
                                     // Makes the shared builder attach this class, so its
                                     // overrides are the ones that run.
                                     return object.AddComponent<SparvoTabBarView>();
                                   });
}

const Engine::TemplateRegistration kTemplate("SparvoTabBarView", Build);

}  // namespace

void SparvoTabBarView::Init() {
  UI::TabBarView::Init();
  SetLayout();
}

void SparvoTabBarView::SetLayout() {
  UI::TabBarView::SetLayout();
  const MainConfig& main = Facade::mainConfig();
  // With a minimum of 10, an inset of 34 gives 34 and an inset of 0 gives 10.
  const float margin = std::max(Utility::DeviceUtility::SafeAreaInset().bottom, main.tabBarMinMargin);
  UI::Extensions::SetHeight(RectFrame(), main.sectionMenuHeight());
  // The bar's own height is set even while there is no container.
  if (!container) return;
  container->SetAnchorMin({0, 0});
  container->SetAnchorMax({1, 0});
  container->SetPivot({0.5f, 0});
  container->SetSizeDelta({0, main.tabBarItemHeight()});
  container->SetAnchoredPosition({0, margin});
}

UI::TabBarItem& SparvoTabBarView::AddItem(const std::string& label, std::shared_ptr<Engine::Sprite> selected,
                                          std::shared_ptr<Engine::Sprite> unSelected) {
  UI::TabBarItem& item = UI::TabBarView::AddItem(label, std::move(selected), std::move(unSelected));
  if (item.Label()) Loc::LocalisationPackageExtensions::SetFontStyle(*item.Label(), "LinealLight");
  // The coloured style draws in the badge label's own colour: the count is white on the pink badge.
  if (item.badge && item.badge->Label())
    Loc::LocalisationPackageExtensions::SetFontStyle(*item.badge->Label(), "LinealLight_Colored");
  return item;
}

Engine::Vector3 SparvoTabBarView::GetBadgePosition(int index) const {
  UI::TabBarItem* item = GetItem(index);
  if (!item || !item->badge) return {};
  UI::Badge& badge = *item->badge;
  // The offset is in the badge's local space, so scaling counts: a width of 20 gives 10 local
  // units, or 20 world units at a scale of 2.
  const Engine::Vector3 position =
      badge.GetTransform().TransformPoint({0, UI::Extensions::Width(badge.RectFrame()) / 2, 0});
  char text[96];
  std::snprintf(text, sizeof text, "badge position =(%.2f, %.2f, %.2f)", position.x, position.y, position.z);
  Engine::Debug::Log(text, &badge);
  return position;
}

}  // namespace Velmo::Sparvo
