#pragma once
// AnalyticsContext: the launch context that the library and level-selection screens set before
// they launch an artwork, and that the game screen reads when it logs level_start and
// level_end. Values belong to the running application.
#include <string>

namespace Velmo::Analytics {

class AnalyticsContext {
 public:
  // The index of the level last chosen in a level selection; a negative index is kept as 0.
  static int LevelIndex();
  static void SetLevelIndex(int index);
  // The analytics id of the library category in view.
  static const std::string& CategoryId();
  static void SetCategoryId(std::string id);
  // The id of the collection last opened from a library banner.
  static const std::string& CollectionId();
  static void SetCollectionId(std::string id);
};

}  // namespace Velmo::Analytics
