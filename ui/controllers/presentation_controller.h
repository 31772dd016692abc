#pragma once
// PresentationController: how a presented controller is put over the one it covers; the
// plain one puts nothing between them. Subclasses (blurred, coloured) add a backdrop around
// the plain steps. It refers to both controllers weakly (the presenter owns the presented
// controller, which owns its presentation controller).
//
// Present: OnPresentationStart (links set, a temporary catcher over the presenter, the
// presented main view built), presented.ViewWillAppear, presenting.ViewWillDisappear, the
// presented controller appears; when it has: the presenter's own backdrop hidden, the
// presenter hidden, OnPresentationEnd (catchers removed), presenting.ViewDidDisappear,
// presented.ViewDidAppear, callback.
// Dismiss: OnDismissalStart (a temporary catcher over the presenter),
// presenting.ViewWillAppear, its own backdrop and itself shown, presented.ViewWillDisappear,
// the presented controller disappears; then OnDismissalEnd (links cleared, catchers removed),
// presented.ViewDidDisappear, presenting.ViewDidAppear, Unload, callback; then the presented
// controller unloads.
#include <functional>
#include <memory>

#include "engine/core/game_object.h"

namespace Velmo::UI {

class UIViewController;

class PresentationController : public std::enable_shared_from_this<PresentationController> {
 public:
  using Callback = std::function<void()>;
  static constexpr int kBackdropOffset = -50;

  PresentationController(const std::shared_ptr<UIViewController>& presented,
                         const std::shared_ptr<UIViewController>& presenting);
  virtual ~PresentationController() = default;
  PresentationController(const PresentationController&) = delete;
  PresentationController& operator=(const PresentationController&) = delete;

  std::shared_ptr<UIViewController> presented() const { return presented_.lock(); }
  std::shared_ptr<UIViewController> presenting() const { return presenting_.lock(); }
  void SetPresenting(const std::shared_ptr<UIViewController>& presenting) { presenting_ = presenting; }

  virtual void Present(bool animated, Callback callback);
  virtual void OnPresentationStart();
  virtual void OnPresentationEnd();
  virtual void Dismiss(bool animated, Callback callback);
  virtual void OnDismissalStart();
  virtual void OnDismissalEnd();
  // Shows or hides the backdrop (nothing in the plain controller).
  virtual void SetActive(bool /*active*/) {}
  // Destroys the backdrop (nothing in the plain controller).
  virtual void Unload() {}

  // Gives a backdrop object its own canvas (and a raycaster) that overrides sorting on the
  // presented main view canvas's layer at the presented order minus 50.
  void SortSceneObjectForPresentation(Engine::GameObject& object);

 private:
  std::weak_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
};

}  // namespace Velmo::UI
