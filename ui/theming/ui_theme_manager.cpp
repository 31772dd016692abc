/*
 * Switches between themes by exchanging one bank for another in CustomizeIdManager's tables, then
 * saves the choice. The static switches end in SetTheme on the registered manager: it finds the
 * theme, gets its bank, takes the old bank out, puts the new one in, and only then updates its own
 * fields and the store. The refusals come before those updates, so a refused theme leaves the
 * earlier one current. The store sits in a service of the running application, apart from the
 * component, so setting it needs no manager.
 */
#include "ui/theming/ui_theme_manager.h"

#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "ui/theming/customize_id_manager.h"

namespace Velmo::UI {
namespace {

Engine::Ref<UIThemeManager> _instance;

struct SavedThemeSlot final : Engine::Service {
  std::shared_ptr<ISavedThemeStore> store;
};

void LogRefused(std::string_view id, std::string_view why) {
  Engine::Debug::LogError("[UIThemeManager] Theme '" + std::string(id) + "' is not applied: " + std::string(why));
}

}  // namespace

void UIThemeManager::Awake() { _instance = Engine::Ref<UIThemeManager>(this); }

void UIThemeManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

UIThemeManager* UIThemeManager::Instance() { return _instance.Get(); }

void UIThemeManager::SetSavedThemeStore(std::shared_ptr<ISavedThemeStore> store) {
  Engine::Application::Current().GetService<SavedThemeSlot>().store = std::move(store);
}

ISavedThemeStore* UIThemeManager::SavedThemeStore() {
  return Engine::Application::Current().GetService<SavedThemeSlot>().store.get();
}

const UIThemesList* UIThemeManager::ThemesList() {
  // A failed load leaves _themesList null, so each later call tries again and logs again.
  if (!_themesList) {
    try {
      _themesList = Engine::EditorAssets::Load<UIThemesList>(ThemesListResource);
    } catch (const Engine::AssetError& e) {
      Engine::Debug::LogError(std::string("[UIThemeManager] No themes list: ") + e.what());
      return nullptr;
    }
  }
  return _themesList.get();
}

bool UIThemeManager::SetTheme(std::string_view id) {
  const UIThemesList* list = ThemesList();
  const UITheme* theme = list ? list->GetTheme(id) : nullptr;
  if (!theme || (_currentTheme && _currentTheme->Id == theme->Id)) return false;
  if (!CustomizeIdManager::Instance()) {
    LogRefused(id, "no CustomizeIdManager is awake");
    return false;
  }
  std::shared_ptr<CustomizeIdBank> bank;
  try {
    // Fetched before the old bank is touched, so an authoring error here leaves nothing to undo.
    bank = theme->GetCustomizeIdBank();
  } catch (const Engine::AssetError& e) {
    LogRefused(id, e.what());
    return false;
  }
  if (!bank) {
    LogRefused(id, "it has no bank");
    return false;
  }
  // The old bank must go first: two themes may override the same id, and AddBank refuses an id
  // that is still in its table.
  if (currentBank_) CustomizeIdManager::RemoveBank(*currentBank_);
  try {
    CustomizeIdManager::AddBank(*bank);
  } catch (const std::invalid_argument& e) {
    if (currentBank_) CustomizeIdManager::AddBank(*currentBank_);  // it went in before, so it goes in again
    LogRefused(id, e.what());
    return false;
  }
  _currentTheme = *theme;
  currentBank_ = std::move(bank);
  // Saved last, so the id of a refused theme does not reach the store.
  if (ISavedThemeStore* store = SavedThemeStore()) store->SetCurrentTheme(id);
  return true;
}

bool UIThemeManager::SetNewTheme(std::string_view id) {
  UIThemeManager* manager = Instance();
  return manager && manager->SetTheme(id);
}

bool UIThemeManager::SetNewThemeUsingCurrentOrDefault() {
  UIThemeManager* manager = Instance();
  if (!manager) return false;
  const std::optional<std::string> saved = GetCurrentThemeFromSave();
  return manager->SetTheme(saved ? *saved : manager->_defaultThemeId);
}

bool UIThemeManager::SetStartupTheme(std::string_view remoteDefaultThemeId) {
  // With nothing saved and an unknown remote id, SetNewTheme gives false and the default id is
  // tried next. With a saved theme the || stops before the remote id is looked at.
  if (IsAThemeAlreadySaved() || !SetNewTheme(remoteDefaultThemeId)) return SetNewThemeUsingCurrentOrDefault();
  return true;
}

std::optional<std::string> UIThemeManager::GetCurrentThemeFromSave() {
  const ISavedThemeStore* store = SavedThemeStore();
  std::string saved = store ? store->GetCurrentTheme() : std::string();
  if (saved.empty()) return std::nullopt;
  return saved;
}

bool UIThemeManager::ThemeExists(std::string_view id) {
  if (id.empty()) return false;
  UIThemeManager* manager = Instance();
  const UIThemesList* list = manager ? manager->ThemesList() : nullptr;
  return list && list->GetTheme(id) != nullptr;
}

bool UIThemeManager::IsAThemeAlreadySaved() { return GetCurrentThemeFromSave().has_value(); }

const UITheme* UIThemeManager::GetCurrentTheme() {
  UIThemeManager* manager = Instance();
  return manager && manager->_currentTheme ? &*manager->_currentTheme : nullptr;
}

}  // namespace Velmo::UI
