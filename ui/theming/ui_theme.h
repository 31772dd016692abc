#pragma once
// UITheme and UIThemesList: the themes the game ships, an editor-authored asset:
//
//   {"Themes": [{"Id": "Default", "CustomizeIdBank": "Themes/DefaultCustomizeIdBank"},
//               {"Id": "Dark",    "CustomizeIdBank": "Themes/DarkCustomizeIdBank"}]}
//
// A theme's bank is checked to exist when the list is read and is read itself when the theme is
// first applied, so that one bad bank keeps only its own theme from being applied. Two themes
// with one id are an authoring error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/editor_asset.h"
#include "ui/theming/customize_id_bank.h"

namespace Velmo::UI {

class UITheme : public Engine::EditorObject {
 public:
  UITheme() = default;
  // A theme with a bank made in code.
  UITheme(std::string id, std::shared_ptr<CustomizeIdBank> bank) : Id(std::move(id)), bank_(std::move(bank)) {}

  std::string Id;
  // The bank's resource name (empty for a bank made in code).
  std::string CustomizeIdBankName;

  // The theme's bank, read on first use; an authoring error in it throws Engine::AssetError
  // (and is tried again at the next use).
  std::shared_ptr<CustomizeIdBank> GetCustomizeIdBank() const;

 private:
  mutable std::shared_ptr<CustomizeIdBank> bank_;
};

class UIThemesList : public Engine::EditorAsset {
 public:
  std::vector<UITheme> Themes;

  // The first theme whose id equals the id exactly; null when there is none.
  const UITheme* GetTheme(std::string_view id) const;

  void Read(const Engine::AssetReader& reader) override;
};

}  // namespace Velmo::UI
