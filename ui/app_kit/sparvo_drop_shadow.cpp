/*
 * Start finds or creates the shadow object, copies the image's settings and places it. LateUpdate
 * then refreshes the sprite each frame and rebuilds the placement when the image's transform is
 * flagged as changed. The rebuild starts from the image's own placement each time, so offsets do
 * not add up.
 */
#include "ui/app_kit/sparvo_drop_shadow.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/app_kit/shadow_extension.h"

namespace Velmo::UI {

void SparvoDropShadow::Start() {
  image = GetGameObject().GetComponent<Engine::UI::Image>();
  if (!image) return;
  const std::string name = ShadowExtension::GenerateShadowName(*image);
  Engine::GameObject* object = ShadowExtension::GetChildByName(GetGameObject(), name);
  if (object) {
    // A shadow left from before is taken as it is, with its image when it has one.
    shadowImage = object->GetComponent<Engine::UI::Image>();
  } else {
    object = &Engine::UI::CreateUIObject(name, &GetTransform());
    shadowImage = &object->AddComponent<Engine::UI::Image>();
  }
  shadowObject = object;
  ApplySettings();
  UpdateShadowInHierachy();
}

void SparvoDropShadow::SetColor(Engine::Color value) {
  color = value;
  if (shadowImage) shadowImage->SetColor(color);
}

void SparvoDropShadow::ApplySettings() {
  if (!image || !shadowImage) return;
  // The colour is left out because the shadow has its own.
  ShadowExtension::CopyComponent(*image, *shadowImage, {"color", "material"});
  shadowImage->SetColor(color);
}

void SparvoDropShadow::UpdateShadowInHierachy() {
  if (!image || !shadowObject) return;
  auto& shadow = Engine::UI::RequireRectTransform(*shadowObject);
  Engine::Transform& imageTransform = image->GetTransform();
  if (shadow.Parent() != imageTransform.Parent()) shadow.SetParent(imageTransform.Parent(), false);
  const int imageIndex = imageTransform.GetSiblingIndex();
  // Moving the shadow forward shifts the image back by one. With the shadow at 1 and the image at
  // 3, index 2 leaves the image at 3; with the shadow at 5, index 3 pushes the image to 4.
  if (imageIndex != shadow.GetSiblingIndex() + 1)
    shadow.SetSiblingIndex(shadow.GetSiblingIndex() < imageIndex ? imageIndex - 1 : imageIndex);
  ShadowExtension::CopyValues(image->GetRectTransform(), shadow);
}

void SparvoDropShadow::LateUpdate() {
  if (!image || !shadowObject) return;
  if (shadowImage) shadowImage->SetSprite(image->GetSprite());
  Engine::Transform& imageTransform = image->GetTransform();
  // New offsets also wait for this flag before they show.
  if (!imageTransform.HasChanged()) return;
  // Clearing the flag uses it up: code that reads it later in the frame sees no change.
  imageTransform.SetHasChanged(false);
  UpdateShadowInHierachy();
  auto& shadow = Engine::UI::RequireRectTransform(*shadowObject);
  const Engine::Vector3 local = GetTransform().LocalPosition();
  shadow.SetLocalPosition({local.x + shadowOffset.x, local.y + shadowOffset.y, local.z});
  shadow.SetLocalRotation(GetTransform().LocalRotation());
  // Scale 1 comes before SetPivot, whose shift depends on the scale; the centred pivot then makes
  // the shadow grow evenly on both sides.
  shadow.SetLocalScale({1, 1, 1});
  ShadowExtension::SetPivot(shadow, {0.5f, 0.5f});
  const Engine::Vector2 size = image->GetRectTransform().Size();
  // For a width of 100 and an offset of 10 the scale is 1.1, so the shadow is 110 wide. A zero
  // size keeps scale 1 and avoids dividing by zero.
  shadow.SetLocalScale({size.x != 0 ? 1 + scaleOffset.x / size.x : 1, size.y != 0 ? 1 + scaleOffset.y / size.y : 1, 1});
  ApplySettings();
}

void SparvoDropShadow::OnEnable() {
  if (shadowObject) shadowObject->SetActive(true);
}

void SparvoDropShadow::OnDisable() {
  if (shadowObject) shadowObject->SetActive(false);
}

// The shadow is a sibling, not a child, so it would outlive the image's object if not destroyed
// here.
void SparvoDropShadow::OnDestroy() { Engine::Destroy(shadowObject); }

}  // namespace Velmo::UI
