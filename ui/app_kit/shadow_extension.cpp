/*
 * Stateless helpers that let one image's object act as a copy of another: they name and find the
 * copy, give it the same placement, and transfer the image settings. They keep no link between the
 * two, so a caller has to run them again after the source changes.
 */
#include "ui/app_kit/shadow_extension.h"

#include <algorithm>

namespace Velmo::UI {

std::string ShadowExtension::GenerateShadowName(const Engine::UI::Image& image) {
  return "Shadow-GENERATED-" + image.GetGameObject().Name();
}

Engine::GameObject* ShadowExtension::GetChildByName(const Engine::GameObject& object, std::string_view childName) {
  for (Engine::Transform* child : object.GetTransform().Children())
    if (child->GetGameObject().Name() == childName) return &child->GetGameObject();
  return nullptr;
}

// These values are relative to the parent, so the target lands on the rectangle only when both
// have the same parent.
void ShadowExtension::CopyValues(const Engine::UI::RectTransform& rectangle, Engine::UI::RectTransform& targetTransform) {
  targetTransform.SetAnchorMin(rectangle.AnchorMin());
  targetTransform.SetAnchorMax(rectangle.AnchorMax());
  targetTransform.SetAnchoredPosition(rectangle.AnchoredPosition());
  targetTransform.SetSizeDelta(rectangle.SizeDelta());
  targetTransform.SetPivot(rectangle.Pivot());
  targetTransform.SetLocalScale(rectangle.LocalScale());
  targetTransform.SetLocalRotation(rectangle.LocalRotation());
}

void ShadowExtension::SetPivot(Engine::UI::RectTransform& rectangle, Engine::Vector2 pivot) {
  const Engine::Vector2 old = rectangle.Pivot();
  const Engine::Vector2 size = rectangle.Size();
  const Engine::Vector3 scale = rectangle.LocalScale();
  // How far the old pivot lies from the new one, scaled and turned with the rectangle. Moving the
  // pivot from (0, 0) to (0.5, 0.5) on an unrotated 100 by 40 rectangle at scale 1 gives (-50,
  // -20), and subtracting it below moves the position by (50, 20).
  const Engine::Vector3 delta =
      rectangle.Rotation() * Engine::Vector3{(old.x - pivot.x) * size.x * scale.x, (old.y - pivot.y) * size.y * scale.y, 0};
  // Read before the pivot changes, so the result rests on the old position whatever setting the
  // pivot does to it.
  const Engine::Vector3 local = rectangle.LocalPosition();
  rectangle.SetPivot(pivot);
  rectangle.SetLocalPosition(local - delta);
}

void ShadowExtension::CopyComponent(const Engine::UI::Image& source, Engine::UI::Image& target,
                                    std::vector<std::string> withoutProperties) {
  withoutProperties.push_back("name");
  // A setting is copied unless its exact, case-sensitive name is in the list; a listed name that
  // is not tested below has no effect.
  const auto copies = [&](std::string_view name) {
    return std::find(withoutProperties.begin(), withoutProperties.end(), name) == withoutProperties.end();
  };
  if (copies("sprite")) target.SetSprite(source.GetSprite());
  if (copies("overrideSprite")) target.SetOverrideSprite(source.OverrideSprite());
  if (copies("type")) target.SetType(source.GetType());
  if (copies("preserveAspect")) target.SetPreserveAspect(source.PreserveAspect());
  if (copies("fillCenter")) target.SetFillCenter(source.FillCenter());
  if (copies("fillMethod")) target.SetFillMethod(source.GetFillMethod());
  if (copies("fillAmount")) target.SetFillAmount(source.FillAmount());
  if (copies("fillClockwise")) target.SetFillClockwise(source.FillClockwise());
  if (copies("fillOrigin")) target.SetFillOrigin(source.FillOrigin());
  if (copies("pixelsPerUnitMultiplier")) target.SetPixelsPerUnitMultiplier(source.PixelsPerUnitMultiplier());
  if (copies("raycastTarget")) target.SetRaycastTarget(source.RaycastTarget());
  if (copies("raycastPadding")) target.SetRaycastPadding(source.RaycastPadding());
  if (copies("color")) target.SetColor(source.Color());
  if (copies("enabled")) target.SetEnabled(source.Enabled());
}

}  // namespace Velmo::UI
