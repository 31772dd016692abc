#pragma once
// What a scroll rect needs of a scrollbar control: its handle size and value (both 0..1), the
// event it raises when the player moves it, and its rect frame. The scrollbar is a component;
// VelmoScrollRect keeps it by reference and reads it through this interface.
#include "engine/core/event.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI {

class IScrollbarControl {
 public:
  virtual ~IScrollbarControl() = default;
  virtual float size() const = 0;
  virtual void SetSize(float size) = 0;
  virtual float value() const = 0;
  virtual void SetValue(float value) = 0;
  virtual Engine::Event<float>& onValueChanged() = 0;
  virtual Velmo::UI::RectFrame& ScrollbarRectFrame() = 0;
};

}  // namespace Velmo::UI
