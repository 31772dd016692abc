#pragma once
// LoadingView: a full-screen loading curtain (a background, a logo and a text) on the topmost
// sorting layer at order 10000, tagged "UILoadingView". Template "LoadingView".
#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class LoadingView : public UIView {
 public:
  static constexpr const char* TAG = "UILoadingView";
  static constexpr const char* kFadeTweenId = "LoadingViewFade";
  static constexpr int kSortingOrder = 10000;

  // Editor-set (the template wires them).
  Engine::Ref<Engine::UI::Image> backgroundImage;
  Engine::Ref<Engine::UI::Image> logoImage;
  Engine::Ref<Engine::UI::Label> textComponent;

  Engine::UI::Label* TextComponent() const { return textComponent.Get(); }

  // A new curtain under the root canvas, with its own canvas and raycaster.
  static LoadingView& AddView();
  // Destroys every object tagged "UILoadingView", whoever made it.
  static void RemoveViews();

  // The canvas group's alpha from 0 to 1 over the duration, then the callback.
  Engine::Tween AnimateShow(float duration, std::function<void()> callback);
  // From the current alpha to 0.
  Engine::Tween AnimateHide(float duration, std::function<void()> callback);
};

}  // namespace Velmo::UI
