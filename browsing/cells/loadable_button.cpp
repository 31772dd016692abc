/*
 * Passes a launch's loading state on to a button, and runs the completion directly when the button
 * is gone.
 */
#include "browsing/cells/loadable_button.h"

namespace Velmo::Sparvo {

void LoadableButton::StartLoading() {
  if (_button) _button->StartLoading();
}

void LoadableButton::StopLoading(std::function<void()> onComplete) {
  if (!_button) {
    if (onComplete) onComplete();
    return;
  }
  _button->StopLoading([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

}  // namespace Velmo::Sparvo
