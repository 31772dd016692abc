#pragma once
// GameCompleteViewConfig: the completion view's look per visualize preset: the mode-specific
// button's sprite, size and top margin, and the share button's sprite. Packaged as
// "GameCompleteViewConfigDefault" (replay) and "GameCompleteViewConfigFree" (back to the game).
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/io/editor_asset.h"
#include "engine/render/sprite.h"

namespace Velmo::Sparvo {

class GameCompleteViewConfig : public Engine::EditorAsset {
 public:
  static constexpr std::string_view kDefault = "GameCompleteViewConfigDefault";
  static constexpr std::string_view kFree = "GameCompleteViewConfigFree";

  std::shared_ptr<Engine::Sprite> configButtonSprite;
  Engine::Vector2 configButtonSize{40, 40};
  float configButtonMargin = 20;
  std::shared_ptr<Engine::Sprite> androidShareSprite;
  std::shared_ptr<Engine::Sprite> iOSShareSprite;

  // Every sprite is required.
  void Read(const Engine::AssetReader& r) override;
  // The packaged configuration of that name; none when there is no such resource.
  static std::shared_ptr<GameCompleteViewConfig> TryLoad(std::string_view name);
};

}  // namespace Velmo::Sparvo
