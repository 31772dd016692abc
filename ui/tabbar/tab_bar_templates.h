#pragma once
// The builders of the templates "TabBarView" and "TabBarItem" (registered next to their
// classes).
#include "engine/core/game_object.h"

namespace Velmo::UI::TabBarTemplates {

void BuildTabBarView(Engine::GameObject& root);
void BuildTabBarItem(Engine::GameObject& root);

}  // namespace Velmo::UI::TabBarTemplates
