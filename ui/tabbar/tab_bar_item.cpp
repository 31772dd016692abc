/*
 * Drives the look of one tab item and turns a press into an event. Init comes first: it stores the
 * index and sprites, paints them and attaches the press handler. A press only raises OnSelected;
 * the new look arrives when the item's owner answers with SetStates.
 */
#include "ui/tabbar/tab_bar_item.h"

#include "engine/ui/event_trigger.h"
#include "engine/core/templates.h"
#include "ui/tabbar/badge.h"
#include "ui/tabbar/tab_bar_templates.h"
#include "ui/tabbar/tab_bar_view.h"

namespace Velmo::UI {
namespace {
const Engine::TemplateRegistration kTemplate("TabBarItem", TabBarTemplates::BuildTabBarItem);
}  // namespace

void TabBarItem::Init(int index, const std::string& label, std::shared_ptr<Engine::Sprite> selected,
                      std::shared_ptr<Engine::Sprite> unSelected) {
  AutoAddSubViews(*this, GetTransform());
  _index = index;
  SetInitialized(true);
  if (_label) _label->SetText(label);
  _selectedSprite = std::move(selected);
  _unselectedSprite = std::move(unSelected);
  UpdateState();
  SetBadgeOn(0);
  // The handler tests this reference before use, so a press on an item that is gone does nothing.
  Engine::Ref<TabBarItem> self(this);
  auto* trigger = GetGameObject().GetComponent<Engine::UI::EventTrigger>();
  if (!trigger) trigger = &GetGameObject().AddComponent<Engine::UI::EventTrigger>();
  trigger->AddEntry(Engine::UI::EventKind::PointerDown, [self](Engine::UI::BaseEventData&) {
    if (self) self->OnSelected.Invoke(self->_index);
  });
}

void TabBarItem::SetBadgeOn(int value) {
  if (!badge) return;
  badge->SetStringValue(std::to_string(value));
  // Show and Hide run only on a change: going from 2 to 5 just replaces the text.
  if (value != 0 && !badge->Visible())
    badge->Show();
  else if (value == 0 && badge->Visible())
    badge->Hide();
}

void TabBarItem::SetStates(bool state) {
  // Init calls UpdateState itself because _isSelected starts false, so SetStates(false) would
  // return here with nothing painted.
  if (state == _isSelected) return;
  _isSelected = state;
  UpdateState();
}

void TabBarItem::UpdateState() {
  // The icons are white shapes: they take the label's tint.
  const Engine::Color tint = _isSelected ? TabBarView::selectedTextTintColor : TabBarView::unselectedTextTintColor;
  if (_image) {
    const auto& sprite = _isSelected ? _selectedSprite : _unselectedSprite;
    _image->SetSprite(sprite);
    _image->SetColor(tint);
    _image->SetEnabled(sprite != nullptr);  // an item without an icon shows no blank square
  }
  if (_label) _label->SetColor(tint);
}

void TabBarItem::SetLayout() {
  UIView::SetLayout();
  if (badge) badge->SetBadgeLayout();
}

}  // namespace Velmo::UI
