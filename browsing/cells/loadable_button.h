#pragma once
// LoadableButton: a VelmoButton as the loading indicator of a launch: its loading state starts
// and ends with the load. A button destroyed meanwhile is skipped, and the completion still
// runs.
#include <functional>

#include "browsing/launcher/loading_indicator.h"
#include "engine/core/object.h"
#include "ui/buttons/velmo_button.h"

namespace Velmo::Sparvo {

class LoadableButton final : public ILoadingIndicator {
 public:
  explicit LoadableButton(UI::VelmoButton& button) : _button(&button) {}

  void StartLoading() override;
  void StopLoading(std::function<void()> onComplete) override;

 private:
  Engine::Ref<UI::VelmoButton> _button;
};

}  // namespace Velmo::Sparvo
