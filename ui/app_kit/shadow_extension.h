#pragma once
// ShadowExtension: the helpers of the drop shadow.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::UI {

class ShadowExtension {
 public:
  // "Shadow-GENERATED-" and the image object's name.
  static std::string GenerateShadowName(const Engine::UI::Image& image);
  // The first direct child with exactly that name; null when none.
  static Engine::GameObject* GetChildByName(const Engine::GameObject& object, std::string_view childName);
  // The target takes the rectangle's anchors, anchored position, size, pivot, local scale and
  // local rotation.
  static void CopyValues(const Engine::UI::RectTransform& rectangle, Engine::UI::RectTransform& targetTransform);
  // Moves the pivot without moving the rectangle.
  static void SetPivot(Engine::UI::RectTransform& rectangle, Engine::Vector2 pivot);
  // Copies the image's settings by name ("sprite", "overrideSprite", "type",
  // "preserveAspect", "fillCenter", "fillMethod", "fillAmount", "fillClockwise",
  // "fillOrigin", "pixelsPerUnitMultiplier", "raycastTarget", "raycastPadding", "color",
  // "enabled"), leaving out the names listed.
  static void CopyComponent(const Engine::UI::Image& source, Engine::UI::Image& target,
                            std::vector<std::string> withoutProperties = {});
};

}  // namespace Velmo::UI
