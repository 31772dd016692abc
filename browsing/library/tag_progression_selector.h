#pragma once
// The library's tag row: the chip row of the components with a small completion gauge on every
// chip that is not selected, and the chip's icon (a tick) once its category is complete. The
// completion is read from the chip's counter source lazily: marked out of date at construction
// and by SetProgressOutdated, recomputed when the chip is next sized or styled.
#include <memory>

#include "data/library/library_data.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui/layout/rect_frame.h"
#include "ui_components/controls/horizontal_tag_selector.h"

namespace Velmo::Sparvo {

class HorizontalTagProgressionSelectorCellData : public Components::HorizontalTagSelectorCellData {
 public:
  std::shared_ptr<Sparvo::CounterDataSource> CounterDataSource;
  bool GaugeProgressOutdated = true;

  // The completed fraction, recomputed first when out of date (NaN for a tag of no levels).
  float GaugeProgress();
  // Stores the fraction; the icon shows from 1 on.
  void SetGaugeProgress(float value);
  void UpdateGaugeProgress();

 private:
  float gaugeProgress = 0;
};

class HorizontalTagProgressionSelectorCell : public Components::HorizontalTagSelectorCell {
 public:
  Engine::Ref<UI::RectFrame> gaugeContainer;
  Engine::Ref<Engine::UI::Image> gaugeForeground;

  void SetState(Components::HorizontalTagSelectorState newState) override;
  void UpdateGaugeDisplay();
};

class HorizontalTagProgressionSelectorCollectionView : public Components::HorizontalTagSelectorCollectionView {
 public:
  void Init() override;
  void SetProgressOutdated();
  void SetProgressOutdated(int cellIndex);

  Engine::Vector2 ItemSizeFor(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
};

// The templates "HorizontalTagProgressionSelectorCollectionView" (its asset in Templates/) and
// "HorizontalTagProgressionSelectorCell".
void BuildTagProgressionSelectorRow(Engine::GameObject& root);
void BuildTagProgressionSelectorCell(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
