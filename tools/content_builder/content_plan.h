#pragma once
// What the content build makes: the categories, the regular artworks (from
// content/artworks/artworks.json), one daily artwork per day and the tutorial artwork, each
// with its layout, levels and release; and the stress boards outside the library.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "tools/content_builder/layout.h"
#include "tools/content_builder/painting.h"

namespace ContentBuilder {

struct CategoryRow {
  std::string id;
  bool banner = false;
  std::optional<std::string> hexColor;
  int numToUnlock = 0;
  int catOrder = 0;
  bool calendarMode = false;
  std::string startEndDate;
};

enum class LayoutKind { Mosaic, Rings, Grid, CompactGrid };

struct ArtworkPlan {
  std::string id;
  std::string category;
  std::string status = "FREE";
  std::string releaseDate;  // "yyyy-MM-dd HH:mm"
  int bannerOrder = 0;
  std::string source;       // "emoji:<hex>" or "proc:<kind>"
  uint32_t codepoint = 0;
  uint32_t seed = 0;
  LayoutKind layout = LayoutKind::Mosaic;
  std::vector<int> cuts;
  Rotation rotation = Rotation::Random;
  float spacing = 24;
  int gridSize = 0;         // cells a side for the grid layouts
  Rgb background{0.97f, 0.95f, 0.90f};
  std::vector<PaintOptions> levels;
  int picturePixels = 256;
  bool offline = false;     // shipped in "offline_drawings_data" too
};

struct ContentPlan {
  std::vector<CategoryRow> categories;
  std::vector<std::string> collections;
  std::vector<ArtworkPlan> artworks;  // regular, the mode samples, tutorial, then the daily artworks by date
  // Boards of 10,000 and 40,000 slots for benchmarks and tests: no row of the library, no
  // category, never shipped to players.
  std::vector<ArtworkPlan> stress;
};

// Throws std::runtime_error for a broken sources document. The daily artworks take their
// pictures from the emoji code points given, in a seeded order.
ContentPlan MakePlan(const Engine::Json::Value& sources, const std::vector<uint32_t>& dailyEmoji);

// The level ids of an artwork: "<id>_l1", "<id>_l2", ...
std::string LevelId(const std::string& artworkId, size_t level);

}  // namespace ContentBuilder
