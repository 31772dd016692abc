#pragma once
// TabBarView: the bar of tab items, laid out side by side in `container` by a horizontal
// layout group. Selecting an index selects that item and unselects the others, and clears
// and hides the selected item's badge. A pointer down on an item raises OnIndexSelected with
// the index and whether it was already selected.
//
// Template "TabBarView": a bar along the bottom of its parent with a background and the item
// container; items come from "TabBarItem" unless `itemTemplate` names another template.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class TabBarItem;

class TabBarView : public UIView {
 public:
  // Label tints of selected and unselected items; the shell's start-up sets them from the
  // layout configuration before the bar is built.
  static Engine::Color selectedTextTintColor;
  static Engine::Color unselectedTextTintColor;

  Engine::Event<int, bool> OnIndexSelected;

  // Editor-set (the template wires them). Without an item template, "TabBarItem" is used.
  Engine::Ref<Velmo::UI::RectFrame> container;
  std::string itemTemplate;

  void Init() override;

  int selectedIndex() const { return _selectedIndex; }
  void SetSelectedIndex(int index);
  int Count() const { return static_cast<int>(items_.size()); }
  // A new item at the end of the container, initialised with its index; the container's
  // layout is rebuilt at once.
  virtual TabBarItem& AddItem(const std::string& label, std::shared_ptr<Engine::Sprite> selected,
                              std::shared_ptr<Engine::Sprite> unSelected);
  // Ignored for a negative index and one past the last item.
  void SetBadgeOn(int index, int value);
  // Null past the end.
  TabBarItem* GetItem(int index) const;

 private:
  void Item_OnSelected(int index);

  int _selectedIndex = -1;
  std::vector<Engine::Ref<TabBarItem>> items_;
};

}  // namespace Velmo::UI
