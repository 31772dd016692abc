#pragma once
// The gem tab's rows: one gem of a cut (GemItemData) and one cut's section (GemShapeListData),
// its gems sorted with the ones revealed in this visit first, then the latest unlocked.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

namespace Velmo::Gems {
class GemInfos;
}

namespace Velmo::Sparvo {

struct GemItemData {
  // An empty date text, or one that does not read as a date, gives 1970-01-01 00:00.
  GemItemData(const Gems::GemInfos* gemInfos, int index, bool isUnlocked, bool isNew, std::string_view unlockedDate);

  const Gems::GemInfos* gemInfos = nullptr;
  bool isUnlocked = false;
  bool isNew = false;  // revealed in this visit
  Engine::DateTime unlockedDate;
  int index = 0;  // 1-based place of the gem in its cut's catalogue order
};

// Whether a stands before b: a new gem before one that is not, else the latest unlocked first
// (locked gems, dated 1970, last).
bool CompareGemItemDatas(const GemItemData& a, const GemItemData& b);

class GemShapeListData {
 public:
  // Sorts the items (equal ones keep their catalogue order) and counts the unlocked and new ones.
  GemShapeListData(std::string shape, std::vector<GemItemData> items);

  const std::string& Shape() const { return shape; }
  const std::vector<GemItemData>& GemItemDatas() const { return gemItemDatas; }
  int UnlockedCount() const { return unlockedCount; }
  int NewUnlockedCount() const { return newUnlockedCount; }

 private:
  std::string shape;  // the cut's name, also its term key
  std::vector<GemItemData> gemItemDatas;
  int unlockedCount = 0;
  int newUnlockedCount = 0;
};

// Whether section a stands before b: more new gems first, then more unlocked, then by name.
bool CompareShapeListDatas(const GemShapeListData& a, const GemShapeListData& b);

}  // namespace Velmo::Sparvo
