/*
 * Turns one catalogue record into a GemInfos. FromJson takes the members out of the JSON and
 * passes them to the constructor, which splits the id into cut and version, checks size and date,
 * and lays out the sparkle frames. The common properties are not stored here: each call looks them
 * up in GemDB by the gem's name, so reading one can make the catalogue on first use.
 */
#include "gems/catalogue/gem_infos.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/color_utility.h"
#include "gems/catalogue/gem_db.h"

namespace Velmo::Gems {

namespace {

Engine::Color ParseColor(std::string_view text) {
  Engine::Color color;
  Engine::ColorUtility::TryParseHtmlString(text, color);
  return color;
}

// A decimal integer frame number; anything else counts as 0.
int FrameNumber(std::string_view name) {
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // Both tests are needed: from_chars reads "12a" as 12 without an error, and only the end
  // position shows the text left over. "-3" passes and comes back negative.
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return value;
}

std::vector<float> Floats(const Engine::Json::Value& record, std::string_view key) {
  const Engine::Json::Value& array = Engine::Json::Required(record, key);
  if (!array.is_array()) throw Engine::JsonError("Expected an array for '" + std::string(key) + "'.");
  std::vector<float> values;
  for (const auto& item : array) values.push_back(Engine::Json::ToFloat(item));
  return values;
}

}  // namespace

GemInfos::GemInfos(std::string key_, std::string name_, bool primary, std::string pack_, std::string_view color_oblong1,
                   std::string_view color_oblong2, std::string_view color_text, std::string_view computed_avg_color,
                   std::string palette, std::string_view date, std::vector<float> shadow, std::vector<float> size_,
                   const Engine::Json::Value& sparkles)
    : key(std::move(key_)),
      pack(std::move(pack_)),
      shadowOffset(std::move(shadow)),
      palette_color(std::move(palette)),
      name(std::move(name_)),
      primary_for_date(primary) {
  // key_ has been moved from by now, so the body reads the member key.
  const size_t dash = key.find('-');
  if (dash == std::string::npos) throw std::invalid_argument("Gem id '" + key + "' has no version.");
  const auto cut = ParseShapeType(std::string_view(key).substr(0, dash));
  if (!cut) throw std::invalid_argument("Gem id '" + key + "' does not start with a cut name.");
  shape = *cut;
  const size_t next = key.find('-', dash + 1);
  // For "brillant-028-x" dash is 8 and next is 12, so 3 characters from 9 give "028"; without a
  // second dash the rest of the id is taken.
  version = key.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);

  if (size_.size() < 2) throw std::invalid_argument("Gem '" + key + "' needs a width and a height.");
  size = {size_[0], size_[1]};

  // The array starts with the text colour, while the parameters start with the oblongs. All are
  // string views, so a swap would still compile.
  colors = {ParseColor(color_text), ParseColor(color_oblong1), ParseColor(color_oblong2)};
  avgColor = ParseColor(computed_avg_color);

  // Day stands before month: "14/07" becomes "2020/14/07", the 14th of July.
  const auto day = Engine::DateTime::TryParseExact("2020/" + std::string(date), "yyyy/dd/MM");
  if (!day) throw std::invalid_argument("Gem '" + key + "' has the date '" + std::string(date) + "', not dd/MM.");
  birthday = *day;

  if (sparkles.is_object()) {
    // Frames count from 0, so keys "3" and "12" need 13 entries. Starting at -1 makes an empty
    // object ask for 0 frames, which leaves the gem without a sparkle.
    int largest = -1;
    for (const auto& [frame, _] : sparkles.items()) largest = std::max(largest, FrameNumber(frame));
    sparklesInfos = SparkleInfos(largest + 1);
    for (const auto& [frame, position] : sparkles.items()) {
      const int number = FrameNumber(frame);
      // Negative keys never raise largest, so with nothing else in the object there is no vector
      // to write to.
      if (number < 0 || !sparklesInfos.Frames) continue;
      if (!position.is_array() || position.size() < 2)
        throw std::invalid_argument("Gem '" + key + "' has a sparkle without x and y.");
      (*sparklesInfos.Frames)[static_cast<size_t>(number)] = {Engine::Json::ToFloat(position[0]),
                                                              Engine::Json::ToFloat(position[1])};
    }
  }
}

GemInfos GemInfos::FromJson(const Engine::Json::Value& record) {
  using namespace Engine::Json;
  // The one optional member: without it an empty object is passed, which gives no sparkle frames.
  const Value* sparkles = Find(record, "sparkles");
  return GemInfos(Required<std::string>(record, "key"), Required<std::string>(record, "name"),
                  Required<bool>(record, "primary_for_date"), Required<std::string>(record, "pack"),
                  Required<std::string>(record, "color_oblong1"), Required<std::string>(record, "color_oblong2"),
                  Required<std::string>(record, "color_text"), Required<std::string>(record, "computed_avg_color"),
                  Required<std::string>(record, "palette_color"), Required<std::string>(record, "date"),
                  Floats(record, "shadowOffset"), Floats(record, "size"), sparkles ? *sparkles : Value::object());
}

const std::string& GemInfos::symbolism() const { return GemDB::CommonProperties(name).symbolism; }
const std::string& GemInfos::species() const { return GemDB::CommonProperties(name).species; }
const std::string& GemInfos::origin() const { return GemDB::CommonProperties(name).origin; }

std::string GemInfos::MonthKey() const {
  static constexpr std::array<std::string_view, 12> months = {"january", "february", "march",     "april",
                                                              "may",     "june",     "july",      "august",
                                                              "september", "october", "november", "december"};
  // Months count from 1 and the table from 0: 29/02 reads index 1, "february".
  return "geminfo.month." + std::string(months[static_cast<size_t>(birthday.Month() - 1)]);
}

}  // namespace Velmo::Gems
