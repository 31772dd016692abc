/*
 * Answers what size a rect wants by asking the enabled layout elements on its object. Every getter
 * ends in GetLayoutProperty, which picks one value by priority and then by size; the axis versions
 * merely choose between width and height.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI::LayoutUtility {

// With 50 at priority 1, 80 at priority 0 and 60 at priority 1, the result goes 50, stays 50, then
// becomes 60. A value of 0 is an opinion: at priority 2 it would beat all three.
float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const, float defaultValue) {
  float result = defaultValue;
  int priority = std::numeric_limits<int>::min();
  for (const auto& c : rect.GetGameObject().Components()) {
    auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element || !c->IsActiveAndEnabled()) continue;
    const float value = (element->*property)();
    if (value < 0) continue;  // no opinion
    const int p = element->LayoutPriority();
    if (p > priority) {
      priority = p;
      result = value;
    } else if (p == priority && value > result) {
      result = value;
    }
  }
  return result;
}

float GetMinWidth(const RectTransform& rect) { return GetLayoutProperty(rect, &ILayoutElement::MinWidth, 0); }
float GetMinHeight(const RectTransform& rect) { return GetLayoutProperty(rect, &ILayoutElement::MinHeight, 0); }
// Minimum and preferred width are looked up separately and may come from different components. A
// preferred width of 20 with a minimum of 30 gives 30.
float GetPreferredWidth(const RectTransform& rect) {
  return std::max(GetMinWidth(rect), GetLayoutProperty(rect, &ILayoutElement::PreferredWidth, 0));
}
float GetPreferredHeight(const RectTransform& rect) {
  return std::max(GetMinHeight(rect), GetLayoutProperty(rect, &ILayoutElement::PreferredHeight, 0));
}
float GetFlexibleWidth(const RectTransform& rect) { return GetLayoutProperty(rect, &ILayoutElement::FlexibleWidth, 0); }
float GetFlexibleHeight(const RectTransform& rect) { return GetLayoutProperty(rect, &ILayoutElement::FlexibleHeight, 0); }

// Axis 0 is horizontal; any other value is taken as vertical.
float GetMinSize(const RectTransform& rect, int axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }
float GetPreferredSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

}  // namespace Engine::UI::LayoutUtility
