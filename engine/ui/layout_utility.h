#pragma once
// LayoutUtility: the sizes that a rect's layout elements report. Among the enabled elements on
// the rect, those with the highest priority that have an opinion (a value of 0 or more) decide;
// among them the largest value wins. Without an opinion the size is 0.
#include "engine/ui/layout_interfaces.h"

namespace Engine::UI {

class RectTransform;

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
// At least the minimum size.
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetFlexibleWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
float GetFlexibleHeight(const RectTransform& rect);
// For example GetLayoutProperty(rect, &ILayoutElement::MinWidth, 0).
float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const, float defaultValue);

}  // namespace LayoutUtility
}  // namespace Engine::UI
