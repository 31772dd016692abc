/*
 * Keeps the row of items and the selected index. A press goes from the item's OnSelected to
 * Item_OnSelected, which updates the selection and then raises OnIndexSelected; SetSelectedIndex
 * called from code raises no event. Init must run before AddItem unless an item template was set,
 * since it fills in the default one.
 */
#include "ui/tabbar/tab_bar_view.h"

#include "engine/core/templates.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui/controllers/ui_factory.h"
#include "engine/core/templates.h"
#include "ui/tabbar/badge.h"
#include "ui/tabbar/tab_bar_templates.h"
#include "ui/tabbar/tab_bar_item.h"

namespace Velmo::UI {
namespace {
const Engine::TemplateRegistration kTemplate("TabBarView", TabBarTemplates::BuildTabBarView);
}  // namespace

Engine::Color TabBarView::selectedTextTintColor{1, 1, 1, 1};
Engine::Color TabBarView::unselectedTextTintColor{0.5764706f, 0.5529412f, 0.5529412f, 1};

void TabBarView::Init() {
  if (itemTemplate.empty()) itemTemplate = UIFactory::Load<TabBarItem>();
  UIView::Init();
}

TabBarItem& TabBarView::AddItem(const std::string& label, std::shared_ptr<Engine::Sprite> selected,
                                std::shared_ptr<Engine::Sprite> unSelected) {
  Engine::Transform* parent = container ? static_cast<Engine::Transform*>(container.Get()) : &GetTransform();
  Engine::GameObject& object = Engine::Templates::Instantiate(itemTemplate, parent);
  auto* item = object.GetComponent<TabBarItem>();
  if (!item) {
    // Destroyed before the throw, so no stray object stays in the container.
    Engine::DestroyImmediate(&object);
    throw std::runtime_error("Template '" + itemTemplate + "' has no TabBarItem on its root");
  }
  // Count() is read before the item is stored, so the third item gets index 2, its position in
  // items_, as GetItem expects.
  item->Init(Count(), label, std::move(selected), std::move(unSelected));
  Engine::Ref<TabBarView> self(this);
  item->OnSelected.Subscribe([self](int index) {
    if (self) self->Item_OnSelected(index);
  });
  items_.emplace_back(item);
  if (container) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
  return *item;
}

void TabBarView::Item_OnSelected(int index) {
  if (index == _selectedIndex) {
    OnIndexSelected.Invoke(index, true);
    return;
  }
  // Selected before the event is raised, so listeners that read selectedIndex() see the new tab.
  SetSelectedIndex(index);
  OnIndexSelected.Invoke(index, false);
}

void TabBarView::SetSelectedIndex(int index) {
  // An index no item has, such as -1, unselects all items.
  _selectedIndex = index;
  for (const auto& ref : items_)
    if (TabBarItem* item = ref.Get()) item->SetStates(item->index() == index);
  SetBadgeOn(index, 0);
}

void TabBarView::SetBadgeOn(int index, int value) {
  if (TabBarItem* item = GetItem(index)) item->SetBadgeOn(value);
}

TabBarItem* TabBarView::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].Get();
}

}  // namespace Velmo::UI
