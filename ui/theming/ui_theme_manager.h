#pragma once
// UIThemeManager: switches the UI theme and remembers the choice in the saved-theme store that
// the player data sets at start-up (the device-local progression record). A switch puts exactly
// the new theme's bank into the CustomizeIdManager's tables and sends no notice: elements built
// or refreshed after it show it. Until a store is set, nothing is saved and no theme reads as
// saved.
//
// A theme whose bank cannot be read (an authoring error such as an id given twice) is not
// applied: the switch logs the error, naming the id, and returns false; the current theme, the
// tables and the saved id stay as they were.
//
// A scene service: the component registers itself when it wakes; the statics act on it. Its
// themes list is the packaged "Themes/UIThemesList" unless one is set before the first switch.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "ui/theming/saved_theme_store.h"
#include "ui/theming/ui_theme.h"

namespace Velmo::UI {

class UIThemeManager : public Engine::Component {
 public:
  static constexpr std::string_view ThemesListResource = "Themes/UIThemesList";

  std::shared_ptr<UIThemesList> _themesList;
  std::string _defaultThemeId = "Default";

  void Awake() override;
  void OnDestroy() override;
  static UIThemeManager* Instance();

  // Applies the theme and saves its id. False, with nothing changed or saved, for an unknown id,
  // the current theme's id, or a theme whose bank is refused.
  bool SetTheme(std::string_view id);
  static bool SetNewTheme(std::string_view id);
  // The saved theme, or _defaultThemeId when none is saved.
  static bool SetNewThemeUsingCurrentOrDefault();
  // The start-up choice: a saved theme wins; on a first launch the remote default theme when it
  // is a known one, else _defaultThemeId.
  static bool SetStartupTheme(std::string_view remoteDefaultThemeId);

  // The store of the running application's saved theme (none: nothing is saved).
  static void SetSavedThemeStore(std::shared_ptr<ISavedThemeStore> store);
  static ISavedThemeStore* SavedThemeStore();

  // The saved theme id; none when it is empty.
  static std::optional<std::string> GetCurrentThemeFromSave();
  static bool ThemeExists(std::string_view id);
  static bool IsAThemeAlreadySaved();
  // The current theme of the registered manager; null before the first switch.
  static const UITheme* GetCurrentTheme();

 private:
  const UIThemesList* ThemesList();

  // A copy, so that a list changed or replaced later never leaves it dangling.
  std::optional<UITheme> _currentTheme;
  std::shared_ptr<CustomizeIdBank> currentBank_;
};

}  // namespace Velmo::UI
