#pragma once
// MyGemsGemCountViewCell: the last cell of the gem tab's list: "all gems", a line, and the
// count of unlocked gems over all gems of the main pack.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Sparvo {

class MyGemsGemCountViewCell : public UI::UICollectionViewCell {
 public:
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> counter;
  Engine::Ref<Engine::UI::Image> line;
  std::string counterTemplate = "{0} / {1}";

  void Init() override;
  void SetValues(int unlockGemCount, int totalGemCount);
  void SetLayout() override;

  int totalPicsDone = 0;
  int totalPics = 0;
};

}  // namespace Velmo::Sparvo
