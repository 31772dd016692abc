#pragma once
// UIBackgroundView: a view with a full-size background graphic. Every controller's main view
// is one, and so is the touch catcher. Template "UIBackgroundView": a rect stretched over its
// parent with a canvas group and a background image that takes touches; its colour comes
// from the template's parameters (opaque white when none are packaged).
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class UIBackgroundView : public UIView {
 public:
  // The graphic on the view's object (an image is added when there is none); cached.
  Engine::UI::Image& Background();
  Engine::Color BackgroundColor() { return Background().Color(); }
  void SetBackgroundColor(Engine::Color color) { Background().SetColor(color); }
  // Whether the background graphic is enabled (drawn and hit).
  bool BackgroundActive() { return Background().Enabled(); }
  void SetBackgroundActive(bool active) { Background().SetEnabled(active); }

  void Awake() override;

 private:
  Engine::Ref<Engine::UI::Image> cachedBackground_;
};

}  // namespace Velmo::UI
