#pragma once
// SparvoTabBarView: the main tab bar's view. It sits on the bottom edge, as high as the main
// configuration's `sectionMenuHeight` (the item height plus the larger of the bottom safe-area
// inset and `tabBarMinMargin`); its items stand that larger margin above the bottom, as high as
// `tabBarItemHeight`. Item labels take the font style "LinealLight", badges
// "LinealLight_Colored".
//
// Template "SparvoTabBarView": a white bar with a soft shadow along its top edge; its values
// come from "Templates/SparvoTabBarView".
#include <string>

#include "engine/core/math.h"
#include "ui/tabbar/tab_bar_view.h"

namespace Velmo::Sparvo {

class SparvoTabBarView final : public UI::TabBarView {
 public:
  void Init() override;
  void SetLayout() override;
  UI::TabBarItem& AddItem(const std::string& label, std::shared_ptr<Engine::Sprite> selected,
                          std::shared_ptr<Engine::Sprite> unSelected) override;
  // The world position half the badge's width above the badge's origin.
  Engine::Vector3 GetBadgePosition(int index) const;
};

}  // namespace Velmo::Sparvo
