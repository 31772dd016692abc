#pragma once
// MyGemsTitleViewCell: a cut's title in the gem tab's list, with a "new" badge counting the
// gems of that cut revealed in this visit.
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Sparvo {

class GemShapeListData;

class MyGemsTitleViewCell : public UI::UICollectionViewCell {
 public:
  Engine::Ref<Engine::UI::Label> shapeText;
  Engine::Ref<Engine::UI::Image> newCounter;
  Engine::Ref<Engine::UI::Label> newCounterText;

  void Init() override;
  void SetData(const GemShapeListData& data, int section);
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
