#pragma once
// PackagedSprites: the framework's sprites found by name. Each is painted in code by the
// painter registered under its name, once per run, and shared by everyone who asks. The
// framework registers "BlurEffectViewCloseButton", a white cross that its image tints.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace Velmo::UI {

class PackagedSprites {
 public:
  using Painter = std::function<std::shared_ptr<Engine::Sprite>()>;

  static void Register(std::string name, Painter painter);
  // The sprite of that name (named so); null for a name nobody registered.
  static std::shared_ptr<Engine::Sprite> Load(std::string_view name);
};

}  // namespace Velmo::UI
