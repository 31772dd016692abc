#pragma once
// WeekBarCollectionView: the daily tab's paging strip of week bars, one week at a time,
// centred. It keeps the chosen day across pages: a swipe keeps the weekday, brought back
// into the days that can be chosen (2024-11-01 to today).
#include <vector>

#include "browsing/daily/week_bar_cell.h"
#include "engine/core/date_time.h"
#include "ui/collection/ui_collection_view.h"

namespace Velmo::Sparvo {

class WeekBarCollectionView : public UI::UICollectionView,
                              public UI::IUICollectionViewDataSource,
                              public UI::IUICollectionViewDelegate,
                              public WeekBarCell::IActionDelegate {
 public:
  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnDaySelected(const Engine::DateTime& date) = 0;
    virtual void OnProgressUpdateStart() = 0;
    virtual void OnProgressUpdateEnd(bool completed) = 0;
  };

  static constexpr float MinLineSpacing = 40;

  void Init() override;
  void SetLayout() override;
  // The weeks in ascending order.
  void SetData(std::vector<WeekBarCellData> weeks);
  const std::vector<WeekBarCellData>& Data() const { return cellsData; }

  // Index of the date's week in the list (may lie outside it).
  int TryGetCellIndexFromDate(const Engine::DateTime& date) const;
  void SelectDay(const Engine::DateTime& date, bool scrollToDay, bool animated);
  bool TryUpdateCurrentSelectedWeekProgress();
  // Ends the check animations of the shown bars; each reports OnProgressUpdateEnd(false).
  void KillProgressUpdates();
  const Engine::DateTime& SelectedDate() const { return selectedDate; }
  Engine::Vector2 ItemSize() const { return itemSize; }
  float LineSpacing() const { return lineSpacing; }
  WeekBarCell* VisibleWeekBar(int index) const;

  // The day chosen after a swipe from selected's week to the page's: the same weekday, kept
  // between the first daily artwork and today.
  static Engine::DateTime DateAfterSnap(const Engine::DateTime& selected, int pageWeek, const Engine::DateTime& today);

  // IUICollectionViewDataSource
  int32_t NumberOfSections(UI::UICollectionView& collection) override;
  Engine::Vector2 ItemSizeFor(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  int32_t NumberOfItemsInSection(UI::UICollectionView& collection, int32_t sectionIndex) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  // IUICollectionViewDelegate
  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView& collection, const UI::IndexPath& snapIndexPath) override;
  // WeekBarCell::IActionDelegate
  void OnDaySelected(DayCircleView& circle) override;

  IActionDelegate* ActionDelegate = nullptr;

 private:
  void ComputeItemSizeAndSpacing();
  void RememberSelectedCircle(DayCircleView& circle);

  std::vector<WeekBarCellData> cellsData;
  Engine::Vector2 itemSize{};
  float lineSpacing = MinLineSpacing;
  Engine::DateTime selectedDate;
  Engine::Ref<DayCircleView> selectedDayCircle;
  Engine::DateTime selectedDayCircleDate;
};

}  // namespace Velmo::Sparvo
