#pragma once
// CustomUIGemData: an editor-described gem that is not in the catalogue (the loading screen's
// logo gem): its texture array, shadow and sparkle pictures and the values of a catalogue
// record. CustomUIGemImpl draws one as a UI gem with a material of its own.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture_array.h"
#include "gems/views/ui_gem_impl.h"

namespace Velmo::Gems {

struct SparkleEntry {
  std::string Key;
  std::vector<float> Values;
};

class CustomUIGemData {
 public:
  std::shared_ptr<Engine::Texture2DArray> _gemTexture;
  std::shared_ptr<Engine::Sprite> _shadow, _sparkle;
  std::string _key, _name;
  bool _primaryForDate = false;
  std::string _pack;
  Engine::Color _oblongColorTop, _oblongColorBottom, _textColor, _averageColor;
  std::string _colorPalette, _date;
  std::vector<float> _shadowOffset, _size;
  std::vector<SparkleEntry> _sparkles;

  const std::shared_ptr<Engine::Texture2DArray>& GemTexture() const { return _gemTexture; }
  const std::shared_ptr<Engine::Sprite>& Shadow() const { return _shadow; }
  const std::shared_ptr<Engine::Sprite>& Sparkle() const { return _sparkle; }
  const std::string& Key() const { return _key; }
  // "#" and the colour's red, green and blue as six upper-case hexadecimal digits; made once.
  const std::string& OblongColorTopHex();
  const std::string& OblongColorBottomHex();
  const std::string& TextColorHex();
  const std::string& AverageColorHex();
  // Each entry's key to its values, built once; two entries of one key throw
  // std::invalid_argument.
  const std::map<std::string, std::vector<float>>& Sparkles();
  // The record, built once.
  const Gems::GemInfos& GemInfos();

 private:
  std::optional<std::string> _oblongColorTopCache, _oblongColorBottomCache, _textColorCache, _averageColorCache;
  std::optional<std::map<std::string, std::vector<float>>> _sparklesCache;
  std::optional<Gems::GemInfos> _gemInfosCache;
};

class CustomUIGemImpl : public UIGemImpl {
 public:
  static CustomUIGemImpl& Instantiate(CustomUIGemData& data, Engine::Transform* parentTransform);
  static CustomUIGemImpl& Instantiate(const std::string& gemID, const std::shared_ptr<Engine::Texture2DArray>& gemTexture,
                                      const std::shared_ptr<Engine::Sprite>& shadow,
                                      const std::shared_ptr<Engine::Sprite>& sparkle, const Gems::GemInfos& gemInfos,
                                      Engine::Transform* parentTransform);

 protected:
  void LoadGemData(const std::string&) override {}
  void CleanMaterialReferences() override;

 private:
  // The record the gem shows (the catalogue does not hold it).
  std::optional<Gems::GemInfos> ownInfos;
};

}  // namespace Velmo::Gems
