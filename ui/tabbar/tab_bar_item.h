#pragma once
// TabBarItem: one item of the tab bar: a label, an image showing the selected or unselected
// sprite (tinted like the label), and a badge. A pointer down on it raises OnSelected with its index.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class Badge;

class TabBarItem : public UIView {
 public:
  Engine::Event<int> OnSelected;

  // Editor-set (the template wires them).
  Engine::Ref<Engine::UI::Label> _label;
  Engine::Ref<Engine::UI::Image> _image;
  Engine::Ref<Velmo::UI::Badge> badge;

  // Discovers its subviews, stores the index, shows the label and the state's sprite and
  // tint, hides the badge (value 0), and raises OnSelected on pointer down.
  void Init(int index, const std::string& label, std::shared_ptr<Engine::Sprite> selected,
            std::shared_ptr<Engine::Sprite> unSelected);
  using UIView::Init;

  // The badge shows the value, and is shown when it is not 0 and hidden when it is.
  void SetBadgeOn(int value);
  bool isSelected() const { return _isSelected; }
  // Both store a changed state and refresh the sprite and the tint.
  void SetIsSelected(bool selected) { SetStates(selected); }
  void SetStates(bool state);
  int index() const { return _index; }
  Engine::UI::Label* Label() const { return _label.Get(); }

  // The cascade, then the badge's own layout.
  void SetLayout() override;

 private:
  void UpdateState();

  std::shared_ptr<Engine::Sprite> _selectedSprite;
  std::shared_ptr<Engine::Sprite> _unselectedSprite;
  int _index = 0;
  bool _isSelected = false;
};

}  // namespace Velmo::UI
