#pragma once
// A rect frame is a UI element's rectangle (the engine's RectTransform).
#include "engine/ui/rect_transform.h"

namespace Velmo::UI {

using RectFrame = Engine::UI::RectTransform;

}  // namespace Velmo::UI
