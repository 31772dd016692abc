/*
 * Turns the parsed source list and the daily emoji into a ContentPlan, all in memory. The groups
 * are built in turn: categories, collections, regular artworks, stress boards, samples, the
 * tutorial and the daily artworks. Much of an artwork follows from its position in the list, such
 * as seed, layout, release date, status and level count. Inserting or moving a regular artwork
 * therefore changes the ones after it, while appending at the end leaves the earlier ones alone.
 */
#include "tools/content_builder/content_plan.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/date_time.h"

namespace ContentBuilder {

namespace {

using Engine::Json::Value;

constexpr int kMosaicLayouts = 8;

// Sets only what differs from the defaults of ArtworkPlan, so it expects a freshly made plan.
// Variants repeat after eight: artwork 10 gets the same layout as artwork 2.
void ApplyLayout(ArtworkPlan& art, int variant) {
  switch (variant % kMosaicLayouts) {
    case 0: art.cuts = {1, 8, 9}, art.rotation = Rotation::Random, art.spacing = 22; break;
    case 1: art.cuts = {2, 0, 4}, art.rotation = Rotation::Steps, art.spacing = 24; break;
    case 2: art.layout = LayoutKind::Rings, art.cuts = {7, 6, 9, 8}, art.spacing = 26; break;
    case 3: art.layout = LayoutKind::Grid, art.gridSize = 36; break;
    case 4: art.cuts = {3, 11, 5}, art.rotation = Rotation::Radial, art.spacing = 24; break;
    case 5: art.cuts = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, art.rotation = Rotation::Random, art.spacing = 26; break;
    case 6: art.cuts = {1}, art.rotation = Rotation::Upright, art.spacing = 20; break;
    default: art.cuts = {10, 5, 7}, art.rotation = Rotation::Random, art.spacing = 22; break;
  }
}

std::string DateText(int year, int month, int day, const char* time) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %s", year, month, day, time);
  return text;
}

// Throws when the text does not start with a hex number, which stops the build.
uint32_t ParseHex(const std::string& text) { return static_cast<uint32_t>(std::stoul(text, nullptr, 16)); }

}  // namespace

// Levels count from 0 in the code and from 1 in the ids: level 0 of "x" is "x_l1".
std::string LevelId(const std::string& artworkId, size_t level) { return artworkId + "_l" + std::to_string(level + 1); }

ContentPlan MakePlan(const Value& sources, const std::vector<uint32_t>& dailyEmoji) {
  using namespace Engine::Json;
  ContentPlan plan;
  for (const Value& c : Required(sources, "categories")) {
    CategoryRow row;
    row.id = Required<std::string>(c, "id");
    row.banner = Required<bool>(c, "banner");
    row.hexColor = Optional<std::string>(c, "hexColor");
    row.numToUnlock = Required<int32_t>(c, "numToUnlock");
    row.catOrder = Required<int32_t>(c, "catOrder");
    row.calendarMode = Required<bool>(c, "calendarMode");
    row.startEndDate = Required<std::string>(c, "startEndDate");
    plan.categories.push_back(row);
  }
  for (const Value& id : Required(sources, "collections")) plan.collections.push_back(ToString(id));

  // Regular artworks: released every five days from June 2024, a few still to come.
  Engine::DateTime release = Engine::DateTime(2024, 6, 1, 9, 0, 0);
  std::string previousCategory;
  int inCategory = 0, index = 0;
  for (const Value& a : Required(sources, "artworks")) {
    ArtworkPlan art;
    art.id = Required<std::string>(a, "id");
    art.category = Required<std::string>(a, "category");
    art.source = Required<std::string>(a, "source");
    // True only when the source starts with "emoji:"; the six characters are skipped, so
    // "emoji:1F600" gives the code point 0x1F600.
    if (art.source.rfind("emoji:", 0) == 0) art.codepoint = ParseHex(art.source.substr(6));
    art.seed = static_cast<uint32_t>(index * 7919 + 17);
    // Counts within a run of neighbours of the same category. The artworks of a category must
    // stand together in the list, or the count, and with it the banner order, starts again at 0.
    inCategory = art.category == previousCategory ? inCategory + 1 : 0;
    previousCategory = art.category;
    art.bannerOrder = inCategory;
    ApplyLayout(art, index);
    art.releaseDate = release.ToString("yyyy-MM-dd HH:mm");
    // From the fourth spring artwork on, the date is fixed: position 3 gives 4 April 2027. The
    // regular date still advances below, so later artworks keep their places in the schedule.
    if (art.category == "calendar.spring" && inCategory >= 3) art.releaseDate = DateText(2027, 4, 1 + inCategory, "09:00");
    release = release.AddDays(5);
    // The first match wins, so a premium artwork stays premium whatever its index.
    if (art.category == "sparvo.premium") art.status = "PREMIUM";
    else if (index % 9 == 4) art.status = "FREE_WITHOUT_AD";
    else if (index == 17) art.status = "LOCKED_FOR_CHINA";
    int levels = 1;
    if (index % 7 == 3 || (art.category == "brindlo" && inCategory == 0)) levels = 2;
    // Comes last so that it overrides the two levels above: index 31 matches both rules and gets
    // three.
    if (index % 13 == 5) levels = 3;
    for (int level = 0; level < levels; ++level) {
      PaintOptions options;
      // Each further level has fewer colours: 10, 8, then 6.
      options.maxColours = 10 - 2 * level;
      options.magic = index % 3 == 0 && level == 0;
      // Tested before the rule for every fourth artwork, so index 13, which fits both, gets "CM".
      if (index % 11 == 2) options.lastSuffix = "CM";
      else if (index % 4 == 1) options.lastSuffix = "C";
      art.levels.push_back(options);
    }
    plan.artworks.push_back(std::move(art));
    ++index;
  }

  // The stress boards: one compact grid each, one level.
  for (const Value& a : Required(sources, "stress")) {
    ArtworkPlan art;
    art.id = Required<std::string>(a, "id");
    art.source = Required<std::string>(a, "source");
    if (art.source.rfind("emoji:", 0) == 0) art.codepoint = ParseHex(art.source.substr(6));
    // The position among the stress boards gives each its own seed: 4242, 12161 and so on.
    art.seed = static_cast<uint32_t>(plan.stress.size() * 7919 + 4242);
    art.layout = LayoutKind::CompactGrid;
    const std::string layout = Required<std::string>(a, "layout");
    if (layout != "grid100" && layout != "grid200") throw std::runtime_error(art.id + ": unknown layout " + layout);
    art.gridSize = layout == "grid200" ? 200 : 100;
    art.picturePixels = 400;
    art.releaseDate = "2024-01-01 00:00";
    art.levels.push_back(PaintOptions{});
    plan.stress.push_back(std::move(art));
  }

  // Samples of the game's modes in the library: number colouring on a board of many slots
  // (its steps' keys distinct, as every level's are), free painting on a few cuts.
  for (const Value& a : Required(sources, "samples")) {
    ArtworkPlan art;
    art.id = Required<std::string>(a, "id");
    art.category = Required<std::string>(a, "category");
    art.source = Required<std::string>(a, "source");
    art.releaseDate = Required<std::string>(a, "release");
    // The count of artworks so far continues the index of the regular ones, so the same formula
    // gives seeds they have not used.
    art.seed = static_cast<uint32_t>(plan.artworks.size() * 7919 + 17);
    for (const Value& cut : Required(a, "cuts")) art.cuts.push_back(To<int32_t>(cut));
    art.rotation = Rotation::Random;
    art.spacing = Required<float>(a, "spacing");
    PaintOptions options;
    options.maxColours = Required<int32_t>(a, "colours");
    art.levels.push_back(options);
    plan.artworks.push_back(std::move(art));
  }

  // The tutorial: a heart of a few large gems in four colours, shipped offline as well.
  {
    const Value& t = Required(sources, "tutorial");
    ArtworkPlan tutorial;
    tutorial.id = Required<std::string>(t, "id");
    tutorial.category = Required<std::string>(t, "category");
    tutorial.releaseDate = Required<std::string>(t, "release");
    tutorial.source = "proc:tutoheart";
    tutorial.cuts = {1};
    tutorial.rotation = Rotation::Upright;
    tutorial.spacing = 70;
    tutorial.offline = true;
    PaintOptions options;
    options.maxColours = 5;
    tutorial.levels.push_back(options);
    plan.artworks.push_back(std::move(tutorial));
  }

  // One daily artwork for every day from 2024-11-01 to 2027-12-31, released at midnight.
  if (dailyEmoji.empty()) throw std::runtime_error("no emoji for the daily artworks");
  int day = 0;
  // Covers both end dates, 1156 days in all; day counts from 0 and drives every cycle below.
  for (Engine::DateTime date(2024, 11, 1); date <= Engine::DateTime(2027, 12, 31); date = date.AddDays(1), ++day) {
    ArtworkPlan art;
    const std::string stamp = date.ToString("yyyyMMdd");
    art.id = (day % 9 == 8 ? "mysterious_" : "daily_") + stamp;
    art.category = "daily.sparvo";
    art.status = day % 5 == 2 ? "PREMIUM" : "FREE";
    art.releaseDate = date.ToString("yyyy-MM-dd") + " 00:00";
    // Starts over when the emoji run out, which is why an empty list is refused above.
    art.codepoint = dailyEmoji[static_cast<size_t>(day) % dailyEmoji.size()];
    char source[16];
    // Fits the buffer in every case: six characters, at most eight hex digits and the terminator.
    std::snprintf(source, sizeof source, "emoji:%X", art.codepoint);
    art.source = source;
    // Daily seeds start at 100000 and stay below 101156, leaving room for the offsets of the extra
    // artworks below.
    art.seed = static_cast<uint32_t>(100000 + day);
    art.layout = LayoutKind::CompactGrid;
    // Grid sizes cycle through 28, 36 and 44.
    art.gridSize = 28 + (day % 3) * 8;
    art.picturePixels = 192;
    // A pale background that goes round the colour wheel in twelve days.
    art.background = FromHsv(static_cast<float>(day % 12) / 12.0f, 0.12f, 0.98f);
    PaintOptions options;
    options.maxColours = 8;
    options.magic = day % 4 == 0;
    art.levels.push_back(options);
    // Copied rather than moved, because the extra artworks below are made from art.
    plan.artworks.push_back(art);
    // Now and then a second artwork of the same midnight, and one released later that day.
    if (day % 30 == 29) {
      ArtworkPlan twin = art;
      twin.id = "daily_" + stamp + "b";
      twin.status = "FREE";
      twin.seed += 50000;
      // An offset of 500 days in the emoji cycle; the picture differs from the day's own unless
      // the list's length divides 500.
      twin.codepoint = dailyEmoji[static_cast<size_t>(day + 500) % dailyEmoji.size()];
      std::snprintf(source, sizeof source, "emoji:%X", twin.codepoint);
      twin.source = source;
      plan.artworks.push_back(twin);
      // Copied from the twin, so it keeps the twin's picture; its seed ends up 100000 above that
      // of the day's first artwork.
      ArtworkPlan noon = twin;
      noon.id = "daily_" + stamp + "_noon";
      noon.releaseDate = date.ToString("yyyy-MM-dd") + " 12:00";
      noon.seed += 50000;
      plan.artworks.push_back(noon);
    }
  }
  return plan;
}

}  // namespace ContentBuilder
