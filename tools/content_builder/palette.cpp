/*
 * The constructor builds the whole gem list once from fixed colour tables, and the other methods
 * only read it. A gem's place in that list decides its key number, its birthday and its position
 * in the catalogue, so reordering or inserting colours changes existing keys and dates. A second
 * list per cut points into the first and holds the gems that slots may be painted with. The two
 * JSON methods share gem names and palette colour names, which lets their documents be joined.
 */
#include "tools/content_builder/palette.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/content_builder/cuts.h"

namespace ContentBuilder {

namespace {

struct BaseColour {
  std::string name;  // gem name
  Rgb colour;
};

// Twelve hues in three shades, greys and earth tones: 48 colours.
std::vector<BaseColour> BaseColours() {
  // The three tables run in parallel: index i is the same hue in each, so jade, amazonite and
  // verdelite at index 6 all get hue 0.5.
  static const std::array<const char*, 12> vivid = {"ruby",      "carnelian", "amber",    "citrine",
                                                    "peridot",   "emerald",   "jade",     "aquamarine",
                                                    "sapphire",  "iolite",    "amethyst", "rhodolite"};
  static const std::array<const char*, 12> light = {"morganite", "sunstone",   "imperialtopaz", "heliodor",
                                                    "prehnite",  "chrysoprase", "amazonite",    "larimar",
                                                    "bluetopaz", "tanzanite",  "kunzite",       "pinkspinel"};
  static const std::array<const char*, 12> dark = {"garnet",     "fireopal",  "tigereye",  "goldberyl",
                                                   "tsavorite",  "malachite", "verdelite", "indicolite",
                                                   "lapis",      "sodalite",  "charoite",  "spinel"};
  std::vector<BaseColour> colours;
  for (int i = 0; i < 12; ++i) {
    const float h = i / 12.0f;
    // Each hue adds three entries in a row, so entry 3 * i + shade belongs to hue i. Entry 28 is 3
    // * 9 + 1, the light shade of hue 9, tanzanite. The twelve others follow from entry 36.
    colours.push_back({vivid[i], FromHsv(h, 0.85f, 0.92f)});
    colours.push_back({light[i], FromHsv(h, 0.38f, 0.98f)});
    colours.push_back({dark[i], FromHsv(h, 0.85f, 0.52f)});
  }
  const std::array<std::pair<const char*, Rgb>, 12> others = {{
      {"diamond", {0.97f, 0.97f, 0.96f}},   {"pearl", {0.92f, 0.89f, 0.82f}},   {"moonstone", {0.78f, 0.79f, 0.82f}},
      {"quartz", {0.58f, 0.58f, 0.60f}},    {"hematite", {0.36f, 0.36f, 0.38f}}, {"onyx", {0.10f, 0.10f, 0.11f}},
      {"topaz", {0.96f, 0.80f, 0.62f}},     {"agate", {0.85f, 0.62f, 0.45f}},    {"jasper", {0.66f, 0.40f, 0.25f}},
      {"smokyquartz", {0.45f, 0.30f, 0.20f}}, {"obsidian", {0.24f, 0.16f, 0.12f}}, {"coral", {0.98f, 0.55f, 0.48f}},
  }};
  for (const auto& [name, colour] : others) colours.push_back({name, colour});
  return colours;
}

struct NamedColour {
  const char* name;
  Rgb colour;
};

// Both the gems' palette names and the "color" table of CommonProperties come from this list, so
// each name a gem refers to has an entry there.
const std::vector<NamedColour>& PaletteNames() {
  static const std::vector<NamedColour> names = {
      {"red", {0.86f, 0.12f, 0.15f}},   {"orange", {0.96f, 0.52f, 0.10f}}, {"yellow", {0.97f, 0.88f, 0.20f}},
      {"lime", {0.60f, 0.85f, 0.20f}},  {"green", {0.15f, 0.62f, 0.25f}},  {"teal", {0.10f, 0.55f, 0.55f}},
      {"cyan", {0.30f, 0.80f, 0.90f}},  {"blue", {0.15f, 0.35f, 0.85f}},   {"indigo", {0.30f, 0.20f, 0.60f}},
      {"violet", {0.60f, 0.30f, 0.80f}}, {"magenta", {0.85f, 0.20f, 0.65f}}, {"pink", {0.97f, 0.65f, 0.78f}},
      {"brown", {0.50f, 0.32f, 0.18f}}, {"beige", {0.93f, 0.85f, 0.70f}},  {"white", {0.97f, 0.97f, 0.97f}},
      {"grey", {0.55f, 0.55f, 0.57f}},  {"black", {0.08f, 0.08f, 0.09f}},
  };
  return names;
}

// The name list is never empty, so best is set by the first entry. On equal distances the earlier
// name stays.
std::string NearestPaletteName(Rgb c) {
  const Lab lab = ToLab(c);
  const NamedColour* best = nullptr;
  float bestD = 0;
  for (const NamedColour& named : PaletteNames()) {
    const float d = Distance2(lab, ToLab(named.colour));
    if (!best || d < bestD) best = &named, bestD = d;
  }
  return best->name;
}

// Pads to three digits, 7 becoming "007", so that keys of one cut sort as text in number order up
// to 999. The closing digit is also where BareKey stops stripping.
std::string Version(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

Rgb Lighter(Rgb c, float t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, float t) { return Mix(c, {0, 0, 0}, t); }

}  // namespace

Palette::Palette() : paint_(kCutCount) {
  const std::vector<BaseColour> base = BaseColours();
  const std::vector<BaseColour> special = {{"goldenbyl", {0.95f, 0.76f, 0.25f}}, {"starsilver", {0.80f, 0.84f, 0.90f}}};
  // Each of these gems exists in one cut only and is left out of painting, unlike the base and
  // special colours, which every cut has.
  const std::vector<std::pair<std::string, BaseColour>> others = {
      {"fusion", {"fusionite", {0.40f, 0.75f, 0.95f}}},   {"fusion", {"fusionrose", {0.95f, 0.45f, 0.70f}}},
      {"fusionSpecial", {"prismite", {0.75f, 0.55f, 0.98f}}}, {"ktzWhite", {"whitejade", {0.95f, 0.95f, 0.92f}}},
      {"ktzWhite", {"snowquartz", {0.90f, 0.92f, 0.95f}}}, {"ktzBlack", {"blackspinel", {0.12f, 0.12f, 0.14f}}},
      {"ktzBlack", {"jet", {0.05f, 0.05f, 0.06f}}},
  };
  // The next free number of each cut, carried on through the three rounds below: base colours take
  // 000 to 047, the special ones 048 and 049, and the others start at 050.
  std::array<int, kCutCount> versions{};
  auto add = [&](int cut, const std::string& pack, const BaseColour& colour) {
    GemSpec gem;
    gem.cut = cut;
    gem.key = std::string(CutName(cut)) + "-" + Version(versions[static_cast<size_t>(cut)]++);
    gem.pack = pack;
    gem.name = colour.name;
    gem.colour = colour.colour;
    gem.lab = ToLab(colour.colour);
    gem.palette = NearestPaletteName(colour.colour);
    gems_.push_back(gem);
  };
  // Colour by colour within each cut, so that brillant-028 is the 29th base colour in brillant.
  for (int cut = 0; cut < kCutCount; ++cut)
    for (const BaseColour& colour : base) add(cut, "sparvo", colour);
  // This is a round of its own, so the special gems come after the base gems of all cuts in the
  // list. Merging the loops would keep the keys but shift birthdays and catalogue order.
  for (int cut = 0; cut < kCutCount; ++cut)
    for (const BaseColour& colour : special) add(cut, "sparvoSpecial", colour);
  for (size_t i = 0; i < others.size(); ++i) add(static_cast<int>(i * 5 % kCutCount), others[i].first, others[i].second);

  // Birthdays run through the leap year 2020; the first gem of each day is its birth-date gem.
  static const std::array<int, 12> monthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::map<std::pair<int, int>, bool> taken;
  for (size_t i = 0; i < gems_.size(); ++i) {
    // 7 and 366 share no factor, so the first 366 gems fall on different days and later ones
    // repeat them. Gem 10 gets day 70: minus 31 and 29 leaves 10 in the third month, so 11 March.
    int dayOfYear = static_cast<int>((i * 7) % 366);
    int month = 0;
    while (dayOfYear >= monthDays[static_cast<size_t>(month)]) dayOfYear -= monthDays[static_cast<size_t>(month++)];
    gems_[i].month = month + 1;
    gems_[i].day = dayOfYear + 1;
    // Looking up a new day inserts false, which makes its first gem primary; the next line then
    // marks the day as taken.
    gems_[i].primary = !taken[{gems_[i].month, gems_[i].day}];
    taken[{gems_[i].month, gems_[i].day}] = true;
  }
  // Pointers are taken only now that the list is complete, since an earlier push_back could have
  // moved the gems. Base colours precede special ones in each cut's list, so Nearest prefers them
  // on equal distance.
  for (const GemSpec& gem : gems_)
    if (gem.pack == "sparvo" || gem.pack == "sparvoSpecial") paint_[static_cast<size_t>(gem.cut)].push_back(&gem);
}

// Expects a key without suffix letters and gives null for an unknown one. The pointer refers to
// the palette's own list, so it must not outlive the palette.
const GemSpec* Palette::Find(const std::string& key) const {
  for (const GemSpec& gem : gems_)
    if (gem.key == key) return &gem;
  return nullptr;
}

Engine::Json::Value Palette::GemsDatabase() const {
  using Engine::Json::Value;
  // The array records the catalogue order explicitly, so readers need not depend on the member
  // order of the gemInfos object.
  Value order = Value::array();
  Value infos = Value::object();
  for (const GemSpec& gem : gems_) {
    order.push_back(gem.key);
    const Point size = CutSize(gem.cut);
    Value record = Value::object();
    record["key"] = gem.key;
    record["name"] = gem.name;
    record["primary_for_date"] = gem.primary;
    record["pack"] = gem.pack;
    record["color_oblong1"] = Hex(Lighter(gem.colour, 0.25f));
    record["color_oblong2"] = Hex(Darker(gem.colour, 0.25f));
    record["color_text"] = Luminance(gem.colour) > 0.45f ? "#262626" : "#FFFFFF";
    record["computed_avg_color"] = Hex(gem.colour);
    record["palette_color"] = gem.palette;
    char date[8];
    // Day comes first: 11 March is written "11/03".
    std::snprintf(date, sizeof date, "%02d/%02d", gem.day, gem.month);
    record["date"] = date;
    record["shadowOffset"] = Value::array({2.0, -3.0});
    record["size"] = Value::array({std::round(size.x * 100) / 100, std::round(size.y * 100) / 100});
    // A sparkle on 16 rotation frames, circling the upper half of the gem.
    Value sparkles = Value::object();
    // The point moves on an ellipse around (0, 0.2 of the height), reaching a quarter of the width
    // sideways and a tenth of the height up and down. Frame 0 gives (0.25 w, 0.2 h) and frame 4
    // gives (0, 0.3 h), rounded to hundredths.
    for (int frame = 0; frame < 16; ++frame) {
      const double a = frame / 16.0 * 2 * 3.14159265358979;
      sparkles[std::to_string(frame)] = Value::array({std::round(std::cos(a) * size.x * 25) / 100,
                                                      std::round((0.2 + 0.1 * std::sin(a)) * size.y * 100) / 100});
    }
    record["sparkles"] = sparkles;
    infos[gem.key] = record;
  }
  Value document = Value::object();
  document["order"] = order;
  document["gemInfos"] = infos;
  return document;
}

Engine::Json::Value Palette::CommonProperties() const {
  using Engine::Json::Value;
  static const std::array<const char*, 8> symbolisms = {"love", "courage", "wisdom", "serenity",
                                                        "joy",  "hope",    "luck",   "protection"};
  static const std::array<const char*, 6> species = {"corundum", "beryl", "quartz", "garnet", "feldspar", "spinel"};
  static const std::array<const char*, 10> origins = {"br", "co", "lk", "mm", "mg", "za", "au", "in", "tz", "ru"};
  Value names = Value::object();
  size_t i = 0;
  for (const GemSpec& gem : gems_) {
    // A name recurs in many cuts but gets one entry, and i advances only for new names. Properties
    // therefore follow the order of first appearance: tigereye, the ninth name, has i = 8 and gets
    // love, quartz and tz. The three cycles together repeat after 120 names.
    if (names.contains(gem.name)) continue;
    Value entry = Value::object();
    entry["symbolism"] = symbolisms[i % symbolisms.size()];
    entry["species"] = species[i % species.size()];
    entry["origin"] = origins[i % origins.size()];
    names[gem.name] = entry;
    ++i;
  }
  Value colours = Value::object();
  for (const NamedColour& named : PaletteNames()) colours[named.name] = Hex(named.colour);
  Value document = Value::object();
  document["name"] = names;
  document["color"] = colours;
  return document;
}

}  // namespace ContentBuilder
