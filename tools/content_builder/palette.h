#pragma once
// The gem catalogue of the sample content: every colour of the base palette in each of the
// twelve cuts (pack "sparvo"), a few special colours in every cut ("sparvoSpecial") and a few
// gems of the other packs. Writes the "gems_database" and "common_properties" resources.
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "tools/content_builder/colour.h"

namespace ContentBuilder {

struct GemSpec {
  std::string key;      // "<cut>-<version>"
  int cut = 0;
  std::string pack;
  std::string name;     // gem name (common properties)
  std::string palette;  // palette colour name
  Rgb colour;
  Lab lab;
  int day = 1, month = 1;
  bool primary = false;
};

class Palette {
 public:
  Palette();
  const std::vector<GemSpec>& Gems() const { return gems_; }
  // The gems of the two packs artworks are painted with, for one cut.
  const std::vector<const GemSpec*>& PaintGems(int cut) const { return paint_[static_cast<size_t>(cut)]; }
  const GemSpec* Find(const std::string& key) const;

  Engine::Json::Value GemsDatabase() const;
  Engine::Json::Value CommonProperties() const;

 private:
  std::vector<GemSpec> gems_;
  std::vector<std::vector<const GemSpec*>> paint_;
};

}  // namespace ContentBuilder
