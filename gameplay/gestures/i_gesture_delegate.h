#pragma once
// IGestureDelegate: the low-level gesture handler the GestureManager forwards its recognizers'
// state changes to (the game's only one is GameGestureAdapter).
namespace Engine {
class TapGestureRecognizer;
class LongPressGestureRecognizer;
class PanGestureRecognizer;
class ScaleGestureRecognizer;
class RotateGestureRecognizer;
}  // namespace Engine

namespace Velmo::Gameplay::Sparvo {

class IGestureDelegate {
 public:
  virtual ~IGestureDelegate() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void OnLongPress(const Engine::LongPressGestureRecognizer& gesture) = 0;
  virtual void OnTap(const Engine::TapGestureRecognizer& gesture) = 0;
  virtual void OnPanStart(const Engine::PanGestureRecognizer& gesture) = 0;
  virtual void OnPan(const Engine::PanGestureRecognizer& gesture) = 0;
  virtual void OnPanEnded(const Engine::PanGestureRecognizer& gesture) = 0;
  virtual void OnScale(const Engine::ScaleGestureRecognizer& gesture) = 0;
  virtual void OnScaleEnded(const Engine::ScaleGestureRecognizer& gesture) = 0;
  virtual void OnRotate(const Engine::RotateGestureRecognizer& gesture) = 0;
};

}  // namespace Velmo::Gameplay::Sparvo
