#pragma once
// LibraryHeaderView: the library's title bar (the title and the settings button); its
// background also covers the status bar above it. It stays on top of everything that scrolls.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class LibraryCollectionScrollingFollower;

class LibraryHeaderView : public UI::UIView {
 public:
  Engine::Ref<Engine::UI::Image> background;
  Engine::Ref<UI::BetterButton> settingsButton;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Event<> OnSettingsClick;

  void Init() override;
  void SetLayout() override;
  LibraryCollectionScrollingFollower* ScrollingFollower();
};

void BuildLibraryHeaderView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
