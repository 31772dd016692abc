/*
 * Reads the completion view's look from a named asset; a margin left out keeps its default of 20.
 */
#include "game_screen/complete/game_complete_view_config.h"

#include "game_screen/complete/complete_sprites.h"
#include "ui_components/controls/component_assets.h"

namespace Velmo::Sparvo {

void GameCompleteViewConfig::Read(const Engine::AssetReader& r) {
  CompleteSprites::Register();
  // Checks all three sprite keys before loading any picture.
  for (const char* key : {"configButtonSprite", "androidShareSprite", "iOSShareSprite"})
    if (!r.Has(key)) r.Fail(key, "missing required value");
  Components::Assets::GetSprite(r, "configButtonSprite", configButtonSprite);
  r.Require("configButtonSize", configButtonSize);
  r.Get("configButtonMargin", configButtonMargin);
  Components::Assets::GetSprite(r, "androidShareSprite", androidShareSprite);
  Components::Assets::GetSprite(r, "iOSShareSprite", iOSShareSprite);
  // Comes last, so that keys no line above has read are rejected.
  r.RejectUnread();
}

std::shared_ptr<GameCompleteViewConfig> GameCompleteViewConfig::TryLoad(std::string_view name) {
  // A missing name gives null instead of reaching the loader.
  if (!Engine::EditorAssets::Exists(name)) return nullptr;
  return Engine::EditorAssets::Load<GameCompleteViewConfig>(name);
}

}  // namespace Velmo::Sparvo
