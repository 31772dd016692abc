/*
 * Reads the themes list, finds a theme by exact id, and loads a theme's bank on first request,
 * keeping it for later ones.
 */
#include "ui/theming/ui_theme.h"

#include <set>

namespace Velmo::UI {

std::shared_ptr<CustomizeIdBank> UITheme::GetCustomizeIdBank() const {
  // A copy of the theme made after the load shares the bank; one made before it loads for itself.
  if (!bank_ && !CustomizeIdBankName.empty())
    bank_ = Engine::EditorAssets::Load<CustomizeIdBank>(CustomizeIdBankName);
  return bank_;
}

const UITheme* UIThemesList::GetTheme(std::string_view id) const {
  for (const UITheme& theme : Themes)
    if (theme.Id == id) return &theme;
  return nullptr;
}

void UIThemesList::Read(const Engine::AssetReader& r) {
  // Cleared first, so a read that throws leaves just the themes that came before the bad one.
  Themes.clear();
  std::set<std::string, std::less<>> ids;
  for (const Engine::AssetReader& t : r.Elements("Themes")) {
    UITheme theme;
    t.Require("Id", theme.Id);
    if (!ids.insert(theme.Id).second) t.Fail("Id", "duplicate theme id '" + theme.Id + "'");
    auto bank = t.ReferenceName("CustomizeIdBank");
    if (!bank) t.Fail("CustomizeIdBank", "missing required value");
    theme.CustomizeIdBankName = *bank;
    t.RejectUnread();
    Themes.push_back(std::move(theme));
  }
  r.RejectUnread();
}

}  // namespace Velmo::UI
