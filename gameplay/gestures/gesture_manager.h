#pragma once
// GestureManager: the game's five gesture recognizers (tap, long press, pan, scale, rotation)
// on the engine's gesture facility, and the one low-level handler their state changes go to:
//
//   tap ended -> OnTap; long press began -> OnLongPress; pan began -> OnPanStart, executing
//   -> OnPan, ended or failed -> OnPanEnded; scale executing -> OnScale, ended ->
//   OnScaleEnded; rotation executing -> OnRotate. Other states are ignored.
//
// Settings: long press and pan move 0.1 cm before they count, scale too; pan tracks one or two
// fingers, scale and rotation exactly two. Long press runs with pan; pan, scale and rotation
// run together. Touches that begin over a BetterButton or VelmoButton never reach them.
#include <memory>

#include "engine/core/math.h"

namespace Engine {
class GameObject;
class GestureRecognizer;
class TapGestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class ScaleGestureRecognizer;
class RotateGestureRecognizer;
}  // namespace Engine

namespace Velmo::Gameplay::Sparvo {

class IGestureDelegate;

class GestureManager {
 public:
  GestureManager();
  ~GestureManager();
  GestureManager(const GestureManager&) = delete;
  GestureManager& operator=(const GestureManager&) = delete;

  void InitGestures();
  // Disables the installed handler (if any), installs the new one (null allowed) and enables it.
  void SetGestureDelegate(std::shared_ptr<IGestureDelegate> handler);
  const std::shared_ptr<IGestureDelegate>& GetGestureDelegate() const { return gestureDelegate; }
  bool HasGestureDelegate() const { return gestureDelegate != nullptr; }
  void Enable();
  void Disable();
  void Destroy();
  bool IsEnabled() const { return enabled_; }

  // The scene object of the collider under the gesture's focus (main camera, depth 0).
  static Engine::GameObject* GetTouchedObject(const Engine::GestureRecognizer& gesture);
  // The vertical distance since the start is larger in magnitude than the horizontal one.
  static bool IsVertical(const Engine::GestureRecognizer& gesture);
  // Ends every gesture under way.
  static void Reset();

  std::shared_ptr<IGestureDelegate> gestureDelegate;
  std::unique_ptr<Engine::TapGestureRecognizer> tapGesture;
  std::unique_ptr<Engine::LongPressGestureRecognizer> longPressGesture;
  std::unique_ptr<Engine::PanGestureRecognizer> panGesture;
  std::unique_ptr<Engine::ScaleGestureRecognizer> scaleGesture;
  std::unique_ptr<Engine::RotateGestureRecognizer> rotateGesture;

 private:
  void OnStateChanged(Engine::GestureRecognizer& gesture);
  template <class F>
  void ForEach(F&& f);

  bool enabled_ = false;
};

}  // namespace Velmo::Gameplay::Sparvo
