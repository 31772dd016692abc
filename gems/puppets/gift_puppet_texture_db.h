#pragma once
// GiftPuppetTextureDB: the gift character's pictures by name, with their average colour.
//   {"textures": [{"Name": "red", "AverageColor": [0.8, 0.1, 0.1, 1], "Texture": "gift_red"}]}
// A texture is the name of a picture of the "puppets" bundle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {
class Texture;
}

struct GiftPuppetTexture {
  std::string Name;
  Engine::Color AverageColor;
  std::shared_ptr<Engine::Texture> Texture;
};

class GiftPuppetTextureDB : public Engine::Object {
 public:
  std::vector<GiftPuppetTexture> textures;

  // The first entry named exactly `key`; logs an error and gives null when there is none.
  const GiftPuppetTexture* GetTextureInfo(std::string_view key) const;
};
