/*
 * Polls the orientation and, once the screen size has caught up, resizes the scene cameras and
 * raises the change event. Awake records the starting orientation without raising it.
 */
#include "foundation/device/screen_orientation_observer.h"

#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "foundation/device/on_start_scene_initializer.h"

namespace Velmo::Utility {
namespace {
Engine::Ref<ScreenOrientationObserver> instance;
}

ScreenOrientationObserver* ScreenOrientationObserver::Instance() { return instance.Get(); }

void ScreenOrientationObserver::Awake() {
  instance = this;
  orientation_ = DeviceUtility::Orientation();
}

void ScreenOrientationObserver::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void ScreenOrientationObserver::Update() {
  if (!orientationAndSizeAreIncoherent_) {
    const auto current = DeviceUtility::Orientation();
    if (current == orientation_) return;
    orientation_ = current;
  }
  const int width = Engine::Screen::Width();
  const int height = Engine::Screen::Height();
  // When 1080 by 2400 turns to landscape, a frame still at that size sets the flag; later frames
  // then skip the comparison and test only the size, until it reads 2400 by 1080.
  orientationAndSizeAreIncoherent_ =
      orientation_ == DeviceUtility::DeviceOrientation::LANDSCAPE ? width < height : height < width;
  if (orientationAndSizeAreIncoherent_) return;
  OnStartSceneInitializer::UpdateOrthographicSize();
  OnOrientationDidChanged.Invoke(orientation_);
}

}  // namespace Velmo::Utility
