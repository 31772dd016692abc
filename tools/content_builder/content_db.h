#pragma once
// The content database "FullDB": the tables Drawing, ByNumber and SparvoCategory.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content_builder/content_plan.h"

namespace ContentBuilder {

struct ArtworkRow {
  struct Level {
    std::string id;
    bool isDefault = false;
    std::string refGemKey;
  };
  std::string id, category, releaseDate, status;
  int bannerOrder = 0;
  std::vector<Level> levels;
};

// Replaces the file.
void WriteContentDatabase(const std::filesystem::path& file, const std::vector<CategoryRow>& categories,
                          const std::vector<ArtworkRow>& artworks);

}  // namespace ContentBuilder
