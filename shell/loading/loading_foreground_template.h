#pragma once
// The builder of the template "LoadingForeground" (registered next to its class).
#include "engine/core/game_object.h"

namespace Velmo::Sparvo::LoadingForegroundTemplate {

void Build(Engine::GameObject& root);

}  // namespace Velmo::Sparvo::LoadingForegroundTemplate
