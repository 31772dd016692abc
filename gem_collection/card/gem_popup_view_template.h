#pragma once
// The gem card's object tree, shared by the templates of GemPopupView and its subclasses: each
// registers its own template, puts its view on the root and has the tree built under it.
#include "engine/core/game_object.h"
#include "gem_collection/card/gem_popup_view.h"

namespace Velmo::Glyptar {

// The root's rect must exist before the view is added (RequireRectTransform).
void BuildGemPopupView(Engine::GameObject& root, GemPopupView& view);

}  // namespace Velmo::Glyptar
