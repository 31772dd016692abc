/*
 * Serves the theme colours from a per-application service, which copies the light and dark colours
 * from the main layout configuration once. The text colours are not copied: ButtonColor reads them
 * from the configuration on every call.
 */
#include "foundation/config/color_theme.h"

#include "engine/core/application.h"
#include "foundation/config/layout_facade.h"

namespace Velmo::Sparvo {
namespace {

struct ColorThemeState final : Engine::Service {
  bool copied = false;
  Engine::Color light;
  Engine::Color dark;
};

ColorThemeState& State() {
  auto& state = Engine::Application::Current().GetService<ColorThemeState>();
  // Once this flag is set, a later change to the configuration's two colours no longer shows here.
  if (!state.copied) {
    const MainConfig& config = Facade::mainConfig();
    state.light = config.themeLightColor;
    state.dark = config.themeDarkColor;
    state.copied = true;
  }
  return state;
}

bool SameColor(Engine::Color a, Engine::Color b) {
  const Engine::Color d = a - b;
  // Compares squares, so no root is needed: one channel off by 0.001 gives 1e-6 and counts as
  // different.
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.9999994e-11f;
}

}  // namespace

Engine::Color ColorTheme::light() { return State().light; }
Engine::Color ColorTheme::dark() { return State().dark; }

bool ColorTheme::IsLight(Engine::Color color) { return SameColor(color, light()); }

Engine::Color ColorTheme::ButtonColor(Engine::Color color) {
  const MainConfig& config = Facade::mainConfig();
  return IsLight(color) ? config.themeLightTextColor : config.themeDarkTextColor;
}

}  // namespace Velmo::Sparvo
