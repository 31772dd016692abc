#pragma once
// CustomizeIdBank: the overrides of one theme, an editor-authored asset:
//
//   {
//     "_stringOverrides":   [{"Description": "...", "_override": "LinealBold", "_ids": ["LoadingPopup.message_titleFontStyle"]}],
//     "_colorOverrides":    [{"_override": "#1C1C1E", "_ids": ["LoadingPopup.message_popupBackground"]}],
//     "_spriteOverrides":   [{"_override": "Themes/Sprites/close_dark.png", "_ids": ["CloseButton.icon"]}],
//     "_textureOverrides":  [],
//     "_templateOverrides": [{"_override": "DarkTabBarItem", "_ids": ["TabBarView.item"]}]
//   }
//
// Within one kind a full id may stand in one entry only: a bank that gives an id twice is an
// authoring error (Engine::AssetError naming the id), so a theme switch never applies half a
// bank. A null or absent "_override" is a missing value: lookups then give the caller's default.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/editor_asset.h"
#include "ui/theming/override_entries.h"

namespace Velmo::UI {

using StringTable = std::unordered_map<std::string, std::optional<std::string>>;
using ColorTable = std::unordered_map<std::string, Engine::Color>;
using SpriteTable = std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>>;
using TextureTable = std::unordered_map<std::string, std::shared_ptr<Engine::Texture>>;
using TemplateTable = std::unordered_map<std::string, std::string>;

class CustomizeIdBank : public Engine::EditorAsset {
 public:
  std::vector<StringOverride> _stringOverrides;
  std::vector<ColorOverride> _colorOverrides;
  std::vector<SpriteOverride> _spriteOverrides;
  std::vector<TextureOverride> _textureOverrides;
  std::vector<TemplateOverride> _templateOverrides;

  void Read(const Engine::AssetReader& reader) override;

  // The bank's own lookups: the value of the first entry of the kind whose ids hold the id,
  // compared ignoring case; none for an empty id. (The running game reads the manager's tables.)
  std::optional<std::string> GetStringOverride(std::string_view overrideId) const;
  std::shared_ptr<Engine::Sprite> GetSpriteOverride(std::string_view overrideId) const;
  std::shared_ptr<Engine::Texture> GetTextureOverride(std::string_view overrideId) const;
  std::optional<std::string> GetTemplateOverride(std::string_view overrideId) const;
  // White and false when no entry matches.
  bool GetColorOverride(std::string_view overrideId, Engine::Color& color) const;

  // Adds every id of every entry of the kind, in order, with the entry's value (an id already
  // in the table throws std::invalid_argument), or removes them all (remove true).
  void FillCacheString(StringTable& table, bool remove) const;
  void FillCacheColor(ColorTable& table, bool remove) const;
  void FillCacheSprite(SpriteTable& table, bool remove) const;
  void FillCacheTexture(TextureTable& table, bool remove) const;
  void FillCacheTemplate(TemplateTable& table, bool remove) const;
};

}  // namespace Velmo::UI
