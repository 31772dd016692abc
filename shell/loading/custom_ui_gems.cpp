/*
 * Assembles the data of one logo gem from packaged images and fixed values, and drops the shared
 * instance when the object it refers to is destroyed. A missing image does not stop the assembly:
 * the gem's texture or shadow is then left empty, so callers must expect that.
 */
#include "shell/loading/custom_ui_gems.h"

#include "engine/io/resources.h"
#include "engine/render/texture.h"
#include "gems/catalogue/gem_db.h"

namespace Velmo::Sparvo {
namespace {

std::shared_ptr<Engine::Sprite> PackagedSprite(const char* name) {
  const auto bytes = Engine::Resources::LoadBytes(name);
  auto texture = Engine::Texture2D::Create(1, 1);
  // The 1 by 1 texture is only a starting point for LoadImage. Missing bytes are tested first, so
  // they are never dereferenced.
  if (!bytes || !texture->LoadImage(*bytes)) return nullptr;
  texture->SetName(name);
  auto sprite = Engine::Sprite::FromTexture(texture, 1.0f);
  sprite->SetName(name);
  return sprite;
}

}  // namespace

void CustomUiGems::OnDestroy() {
  // Only the registered object clears the reference; destroying another one leaves it intact.
  if (instance_.Get() == this) instance_ = nullptr;
}

Gems::CustomUIGemData CustomUiGems::PackagedCircleLogoGem() {
  Gems::CustomUIGemData data;
  if (const auto bytes = Engine::Resources::LoadBytes("CircleLogoGem")) {
    data._gemTexture = Engine::Texture2DArray::Decode(*bytes);
    if (data._gemTexture) data._gemTexture->SetName("CircleLogoGem");
  }
  data._shadow = PackagedSprite("CircleLogoGem_shadow");
  data._sparkle = Gems::GemDB::GetSparkleSprite();
  data._key = "brillant-logo";
  data._name = "logo";
  data._pack = "sparvo";
  data._oblongColorTop = {0.98f, 0.14f, 0.43f, 1};
  data._oblongColorBottom = {0.91f, 0.46f, 0.61f, 1};
  data._textColor = Engine::Color::White();
  data._averageColor = {0.91f, 0.46f, 0.61f, 1};
  data._date = "01/01";
  data._shadowOffset = {2, -3};
  data._size = {73, 73};
  // The catalogue brilliant's sparkle places, one per frame of the turn.
  const float sparkles[16][2] = {{18.25f, 14.6f},  {16.86f, 17.39f}, {12.9f, 19.76f},  {6.98f, 21.34f},
                                 {0, 21.9f},       {-6.98f, 21.34f}, {-12.9f, 19.76f}, {-16.86f, 17.39f},
                                 {-18.25f, 14.6f}, {-16.86f, 11.81f}, {-12.9f, 9.44f}, {-6.98f, 7.86f},
                                 {0, 7.3f},        {6.98f, 7.86f},   {12.9f, 9.44f},   {16.86f, 11.81f}};
  // The places run round an ellipse centred on (0, 14.6), with radii 18.25 and 7.3. The names "0"
  // to "15" follow the array's order.
  for (int i = 0; i < 16; ++i) data._sparkles.push_back({std::to_string(i), {sparkles[i][0], sparkles[i][1]}});
  return data;
}

}  // namespace Velmo::Sparvo
