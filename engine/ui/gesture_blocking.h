#pragma once
// The gesture facility's UI hit test: the front UI object under a screen point, through the
// event system's raycasters. Installed once by whoever lists UI types that stop touches
// (Engine::Gestures::AddTouchStopper).
namespace Engine::UI {

void InstallGestureHitTest();

}  // namespace Engine::UI
