#pragma once
// The theme services as the start-up makes them, for tests that check what a shipped theme
// gives a view: the saved theme kept for the test's run, the customisation and theme managers
// on a services object. Use(theme) switches to a shipped theme; the store goes with the helper.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "ui/theming/customize_id_manager.h"
#include "ui/theming/saved_theme_store.h"
#include "ui/theming/ui_theme_manager.h"

namespace Testing {

class ShippedThemes {
 public:
  ShippedThemes() {
    Velmo::UI::UIThemeManager::SetSavedThemeStore(std::make_shared<Kept>());
    auto& services = Engine::GameObject::Create("Services");
    services.AddComponent<Velmo::UI::CustomizeIdManager>();
    services.AddComponent<Velmo::UI::UIThemeManager>();
  }
  ~ShippedThemes() { Velmo::UI::UIThemeManager::SetSavedThemeStore(nullptr); }
  bool Use(const char* theme) { return Velmo::UI::UIThemeManager::SetNewTheme(theme); }

 private:
  struct Kept final : Velmo::UI::ISavedThemeStore {
    std::string GetCurrentTheme() const override { return id; }
    void SetCurrentTheme(std::string_view theme) override { id = theme; }
    std::string id;
  };
};

}  // namespace Testing
