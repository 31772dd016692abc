/*
 * Turns hand-entered gem data into a catalogue-style record and builds a UI gem from it. The
 * colour strings, the sparkle map and the record are worked out on first demand and kept, the
 * record pulling in the others. Instantiate then fills in the fields that a catalogue gem gets
 * from LoadGemData, which is empty for this class, and runs the common Init last.
 */
#include "gems/views/custom_ui_gem.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/ui/ui_behaviour.h"
#include "gems/catalogue/gem_shader.h"

namespace Velmo::Gems {

namespace {

// The eight characters hold the hash sign, six digits and the closing zero. Red 255, green 128 and
// blue 0 give "#FF8000"; alpha is dropped.
std::string Hex(Engine::Color c) {
  const Engine::Color32 b = Engine::ToColor32(c);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", b.r, b.g, b.b);
  return text;
}

// A colour changed after the first call no longer affects the text, because a filled cache is
// returned without a comparison.
const std::string& Cached(std::optional<std::string>& cache, Engine::Color c) {
  if (!cache) cache = Hex(c);
  return *cache;
}

}  // namespace

const std::string& CustomUIGemData::OblongColorTopHex() { return Cached(_oblongColorTopCache, _oblongColorTop); }
const std::string& CustomUIGemData::OblongColorBottomHex() { return Cached(_oblongColorBottomCache, _oblongColorBottom); }
const std::string& CustomUIGemData::TextColorHex() { return Cached(_textColorCache, _textColor); }
const std::string& CustomUIGemData::AverageColorHex() { return Cached(_averageColorCache, _averageColor); }

const std::map<std::string, std::vector<float>>& CustomUIGemData::Sparkles() {
  if (!_sparklesCache) {
    std::map<std::string, std::vector<float>> map;
    for (const SparkleEntry& entry : _sparkles)
      if (!map.emplace(entry.Key, entry.Values).second)
        throw std::invalid_argument("CustomUIGemData '" + _key + "': the sparkle key '" + entry.Key + "' stands twice.");
    // Stored only once every entry is in, so a duplicate key leaves the cache empty and the next
    // call throws again.
    _sparklesCache = std::move(map);
  }
  return *_sparklesCache;
}

const GemInfos& CustomUIGemData::GemInfos() {
  if (!_gemInfosCache) {
    Engine::Json::Value sparkles = Engine::Json::Value::object();
    for (const auto& [key, values] : Sparkles()) {
      Engine::Json::Value list = Engine::Json::Value::array();
      for (float v : values) list.push_back(v);
      sparkles[key] = std::move(list);
    }
    _gemInfosCache.emplace(_key, _name, _primaryForDate, _pack, OblongColorTopHex(), OblongColorBottomHex(),
                           TextColorHex(), AverageColorHex(), _colorPalette, _date, _shadowOffset, _size, sparkles);
  }
  return *_gemInfosCache;
}

CustomUIGemImpl& CustomUIGemImpl::Instantiate(CustomUIGemData& data, Engine::Transform* parentTransform) {
  const Gems::GemInfos& infos = data.GemInfos();
  return Instantiate(infos.key, data.GemTexture(), data.Shadow(), data.Sparkle(), infos, parentTransform);
}

CustomUIGemImpl& CustomUIGemImpl::Instantiate(const std::string& gemID,
                                              const std::shared_ptr<Engine::Texture2DArray>& gemTexture,
                                              const std::shared_ptr<Engine::Sprite>& shadow,
                                              const std::shared_ptr<Engine::Sprite>& sparkle,
                                              const Gems::GemInfos& gemInfos, Engine::Transform* parentTransform) {
  Engine::GameObject& object = Engine::UI::CreateUIObject("CustomGem");
  CustomUIGemImpl& gem = object.AddComponent<CustomUIGemImpl>();
  object.GetTransform().SetParent(parentTransform, false);
  gem.shadowSprite = shadow;
  gem.sparkleSprite = sparkle;
  // Registration comes first because the material is created from a shader name.
  RegisterGemShaders();
  gem.gemMaterial = Engine::Material::Create(GemShader::ShaderName);
  gem.gemMaterial->SetTexture(GemShader::TextureProperty, gemTexture);
  // The gem keeps its own copy, so gemInfos points into the component and does not depend on the
  // caller's record living on.
  gem.ownInfos = gemInfos;
  gem.gemSpriteSize = gemInfos.size;
  gem.shadowSpriteSize = TextureUnits(shadow.get());
  gem.sparkleSpriteSize = TextureUnits(sparkle.get());
  gem.gemInfos = &*gem.ownInfos;
  // Init applies the pictures and lays them out, so the sprites, sizes, material and gemInfos must
  // be set by now.
  gem.Init(gemID);
  return gem;
}

void CustomUIGemImpl::CleanMaterialReferences() {
  if (gemImage) gemImage->SetMaterial(nullptr);
  gemMaterial.reset();
}

}  // namespace Velmo::Gems
