#pragma once
// The template "LoadingPopup", built in code: Root (stretched over its parent, its own canvas
// and raycaster, the popup, a CustomizeId) > Loader (canvas group) > Background, SafeArea >
// Square (a rounded box) > Ring (LoadingRing2) > Circle, GemShape; Root > Message > Background
// (canvas group), SafeArea > Card (centred) > CardBackground, Title, Text, Button1Container >
// Button1 (pill) > Label, Button2Container > Button2 (text only) > Label. The configurations
// carry the game's colours and font styles.
#include "engine/core/game_object.h"

namespace Velmo::Components::LoadingPopupTemplate {

void Build(Engine::GameObject& root);

}  // namespace Velmo::Components::LoadingPopupTemplate
