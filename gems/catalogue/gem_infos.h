#pragma once
// GemInfos: one gem kind of the catalogue, built from its record in "gems_database".
//
// The id is a cut name, '-' and a version ("brillant-028"); further '-' parts are ignored. The
// birthday is in the year 2020 so that 29/02 is a valid day.
#include <array>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/io/json.h"
#include "gems/catalogue/pack.h"
#include "gems/catalogue/shape_type.h"
#include "gems/catalogue/sparkle_infos.h"

namespace Velmo::Gems {

class GemInfos {
 public:
  // The record's values; sparkles is the record's "sparkles" object (frame number -> [x, y]).
  // Throws std::invalid_argument for an id whose first part is no cut name, and for a date
  // that is not "dd/MM". A colour text that does not parse is no error (it reads as transparent
  // black).
  GemInfos(std::string key, std::string name, bool primary_for_date, std::string pack, std::string_view color_oblong1,
           std::string_view color_oblong2, std::string_view color_text, std::string_view computed_avg_color,
           std::string palette_color, std::string_view date, std::vector<float> shadowOffset,
           std::vector<float> size, const Engine::Json::Value& sparkles);

  // A record of "gems_database"; a missing member or one of the wrong kind throws
  // Engine::JsonError naming it.
  static GemInfos FromJson(const Engine::Json::Value& record);

  bool InPack(PACK pack) const { return this->pack == PackName(pack); }

  // The common properties of the gem's name (the catalogue must hold the name).
  const std::string& symbolism() const;
  const std::string& species() const;
  const std::string& origin() const;

  // Localisation keys.
  std::string SymbolicKey() const { return "geminfo.symbolic." + symbolism(); }
  std::string OriginKey() const { return "geminfo.origin." + origin(); }
  std::string CountryKey() const { return "country." + origin(); }
  std::string SpeciesKey() const { return "geminfo.species." + species(); }
  std::string HistoryKey() const { return name + ".history"; }
  // "geminfo.month." and the English month name of the birthday in lower case.
  std::string MonthKey() const;

  std::string key;
  std::string pack;
  std::string version = "0";
  std::vector<float> shadowOffset;
  std::string palette_color;
  std::string name;
  ShapeType shape = ShapeType::assher;
  Engine::Vector2 size;
  SparkleInfos sparklesInfos;
  bool primary_for_date = false;
  Engine::Color avgColor;
  Engine::DateTime birthday;
  // Text colour, oblong top colour, oblong bottom colour.
  std::array<Engine::Color, 3> colors;
};

}  // namespace Velmo::Gems
