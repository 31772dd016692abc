#pragma once
// The builders of the templates "TabBarView" and "TabBarItem" (registered next to their
// classes).
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace Velmo::UI {
class TabBarView;
}

namespace Velmo::UI::TabBarTemplates {

void BuildTabBarView(Engine::GameObject& root);
// The bar's tree for a view type of its own: the background of that colour along the bottom,
// the item container filling it with a horizontal layout of that spacing; `addView` adds the
// view component to the root, and the container is wired into it.
TabBarView& BuildTabBar(Engine::GameObject& root, float height, Engine::Color backgroundColor, float spacing,
                        const std::function<TabBarView&(Engine::GameObject&)>& addView);
void BuildTabBarItem(Engine::GameObject& root);

}  // namespace Velmo::UI::TabBarTemplates
