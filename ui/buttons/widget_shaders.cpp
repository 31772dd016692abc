/*
 * Hands the three widget shaders to the engine's registry.
 */
#include "ui/buttons/widget_shaders.h"

#include <memory>
#include <mutex>

#include "ui/buttons/image_gradient_shader.h"
#include "ui/buttons/oblong_shader.h"
#include "ui/buttons/radial_fill_shader.h"

namespace Velmo::UI {

void RegisterWidgetShaders() {
  // Shared by all callers: if several threads call first together, one registers and the others
  // wait until it has finished.
  static std::once_flag once;
  std::call_once(once, [] {
    Engine::Shader::Register(std::make_unique<OblongShader>());
    Engine::Shader::Register(std::make_unique<ImageGradientShader>());
    Engine::Shader::Register(std::make_unique<RadialFillShader>());
  });
}

}  // namespace Velmo::UI
