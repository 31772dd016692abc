#pragma once
// ControllerT: a controller whose appear and disappear animations, their durations and their
// sounds come from a ParamController asset (T) found by name in the ParamControllerBank, which
// must be loaded before any parametrised controller is made.
//
// The animated target is the main view, or, when the main view's first child holds a direct
// child named "ShowHideAnimationContainer" with a canvas and a canvas group, that container
// alone: the whole main view then fades in and out while the container moves.
#include <memory>
#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/layout/rect_frame.h"
#include "ui/typed_views/param_controller.h"
#include "ui/typed_views/param_controller_bank.h"

namespace Velmo::UI {

// What the show and hide animations move and fade.
struct ShowHideAnimationTarget {
  RectFrame* rectFrame = nullptr;
  Engine::UI::CanvasGroup* canvasGroup = nullptr;
  bool container = false;
};

// The part of ControllerT that does not depend on the asset type.
class ParamControllerBase : public UIViewController {
 public:
  static constexpr const char* kContainerName = "ShowHideAnimationContainer";

  float ShowAnimationDuration() override;
  float HideAnimationDuration() override;

  ShowHideAnimationTarget GetShowHideAnimationRectFrame();
  // The sequence that runs; an inert one without parameters (the completion then runs at once).
  Engine::Sequence ParamsShowAnimation(Callback onComplete);
  Engine::Sequence ParamsHideAnimation(Callback onComplete);

 protected:
  explicit ParamControllerBase(std::shared_ptr<ParamController> params);

 private:
  std::shared_ptr<ParamController> paramsBase_;
};

template <class T>
class ControllerT : public ParamControllerBase {
  static_assert(std::is_base_of_v<ParamController, T>);

 public:
  // KeyNotFoundError when the bank has no entry of that name.
  explicit ControllerT(const std::string& paramControllerName)
      : ControllerT(ParamControllerBank::GetParamController<T>(paramControllerName)) {}

  const T* Params() const { return _params.get(); }

 private:
  explicit ControllerT(std::shared_ptr<T> params) : ParamControllerBase(params), _params(std::move(params)) {}
  std::shared_ptr<T> _params;
};

}  // namespace Velmo::UI
