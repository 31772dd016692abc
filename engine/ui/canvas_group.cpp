#include "engine/ui/canvas_group.h"

#include "engine/core/math.h"

namespace Engine::UI {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

}  // namespace Engine::UI
