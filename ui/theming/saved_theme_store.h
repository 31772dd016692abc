#pragma once
// ISavedThemeStore: where the UI theme manager keeps the id of the player's theme between runs.
// The UI framework owns the interface; the player data fills it at start-up
// (UIThemeManager::SetSavedThemeStore), so the framework never reaches the data layer.
#include <string>
#include <string_view>

namespace Velmo::UI {

class ISavedThemeStore {
 public:
  virtual ~ISavedThemeStore() = default;
  // The saved theme id; empty when none is saved.
  virtual std::string GetCurrentTheme() const = 0;
  virtual void SetCurrentTheme(std::string_view id) = 0;
};

}  // namespace Velmo::UI
