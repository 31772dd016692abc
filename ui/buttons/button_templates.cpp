/*
 * Draws the ring and dot pictures in code and assembles two object trees that use them. The
 * pictures are computed pixel by pixel from distance functions and held by one application
 * service, which the sprite accessors read. Each builder switches its root off, adds and wires the
 * components, and then restores the root's former active state, so that no component wakes up half
 * wired. The button builder runs the ring builder on a child while its own root is still inactive.
 */
#include "ui/buttons/button_templates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/loading_ring.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"

namespace Velmo::UI::ButtonTemplates {

namespace {

constexpr int kPictureSize = 128;
constexpr float kRingWidth = 12;  // pixels of the 128
constexpr float kDotRadius = 9;
const Engine::Color kPink{0.90588236f, 0.4627451f, 0.6117647f, 1};
const Engine::Color kDeepPink{0.8f, 0.33f, 0.5f, 1};

// A white picture whose alpha is the coverage of a shape given by its signed distance
// (pixels, negative inside) at each pixel centre.
template <class Distance>
std::shared_ptr<Engine::Sprite> Picture(Distance distance) {
  auto texture = Engine::Texture2D::Create(kPictureSize, kPictureSize);
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x) {
      // Gives a soft edge one pixel wide: a distance of -0.5 or less is fully opaque, 0 is half
      // covered, and 0.5 or more is transparent.
      const float coverage = Engine::Mathf::Clamp01(0.5f - distance(x + 0.5f, y + 0.5f));
      texture->SetPixel32(x, y, {255, 255, 255, Engine::ToByte(coverage)});
    }
  texture->Apply();
  return Engine::Sprite::FromTexture(texture);
}

float FromCentre(float x, float y) {
  const float c = kPictureSize / 2.0f;
  return std::hypot(x - c, y - c);
}

struct Pictures final : Engine::Service {
  std::shared_ptr<Engine::Sprite> ring = Picture([](float x, float y) {
    const float outer = kPictureSize / 2.0f, inner = outer - kRingWidth, r = FromCentre(x, y);
    // The larger of the two distances is negative only between the circles. With outer 64 and
    // inner 52, r = 58 gives max(-6, -6) = -6, inside; r = 40 gives max(-24, 12) = 12, outside.
    return std::max(r - outer, inner - r);
  });
  // The dot sits on the ring's middle line, at the top.
  std::shared_ptr<Engine::Sprite> dot = Picture([](float x, float y) {
    // cy is 128 - 6 = 122, which lies 58 from the picture's centre, halfway between the radii 52
    // and 64. A copy turned about that centre therefore stays on the ring's middle line.
    const float c = kPictureSize / 2.0f, cy = kPictureSize - kRingWidth / 2;
    return std::hypot(x - c, y - cy) - kDotRadius;
  });
};

Engine::UI::RectTransform& Child(Engine::GameObject& parent, const char* name) {
  return Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject(name, &parent.GetTransform()));
}

void Stretch(Engine::UI::RectTransform& rect) {
  // Anchors on the parent's corners with a zero size delta make the rect follow the parent's size.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

Engine::UI::Image& Picture(Engine::GameObject& parent, const char* name, const std::shared_ptr<Engine::Sprite>& sprite) {
  Engine::UI::RectTransform& rect = Child(parent, name);
  Stretch(rect);
  auto& image = rect.GetGameObject().AddComponent<Engine::UI::Image>();
  image.SetSprite(sprite);
  image.SetPreserveAspect(true);
  // The pictures take no pointer hits, so that they do not cover the button's own image for
  // touches.
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

// One service holds both sprites as members, so the two are made together.
const std::shared_ptr<Engine::Sprite>& RingSprite() { return Engine::Application::Current().GetService<Pictures>().ring; }
const std::shared_ptr<Engine::Sprite>& DotSprite() { return Engine::Application::Current().GetService<Pictures>().dot; }

void BuildLoadingRing(Engine::GameObject& root) {
  // Remembered so that a root handed over inactive is still inactive afterwards.
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  Engine::UI::RequireRectTransform(root).SetSizeDelta({40, 40});
  auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
  auto& ring = root.AddComponent<LoadingRing>();
  ring.SetRectFrame(&Engine::UI::RequireRectTransform(root));
  ring.SetCanvasGroup(&group);
  // The children are created from back to front: the progress arc lies over the full circle, and
  // the dots lie over both.
  ring.backgroundCircleImage = &Picture(root, "Background", RingSprite());
  ring.progressCircleImage = &Picture(root, "Progress", RingSprite());
  ring.progressCircleImage->SetType(Engine::UI::Image::Type::Filled);
  ring.progressCircleImage->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
  ring.progressCircleImage->SetFillOrigin(static_cast<int>(Engine::UI::Image::Origin360::Top));
  ring.staticDotImage = &Picture(root, "StaticDot", DotSprite());
  ring.movingDotImage = &Picture(root, "MovingDot", DotSprite());
  root.SetActive(active);
  ring.SetColors(Engine::Color::White(), Engine::Color{1, 1, 1, 0.3f});
}

void BuildVelmoButton(Engine::GameObject& root) {
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  Engine::UI::RequireRectTransform(root).SetSizeDelta({200, 50});
  auto& image = root.AddComponent<Engine::UI::Image>();
  auto& oblong = root.AddComponent<Oblong>();
  oblong.SetImage(&image);
  oblong.SetTopColor(kPink);
  oblong.SetBottomColor(kDeepPink);

  Engine::UI::RectTransform& labelRect = Child(root, "Label");
  labelRect.SetAnchorMin({0, 0.5f});
  labelRect.SetAnchorMax({0, 0.5f});
  labelRect.SetPivot({0, 0.5f});
  auto& label = labelRect.GetGameObject().AddComponent<Engine::UI::Label>();
  label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
  label.SetEnableWordWrapping(false);
  label.SetRaycastTarget(false);

  Engine::UI::RectTransform& iconRect = Child(root, "Icon");
  iconRect.SetAnchorMin({0, 0.5f});
  iconRect.SetAnchorMax({0, 0.5f});
  auto& icon = iconRect.GetGameObject().AddComponent<Engine::UI::Image>();
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);

  Engine::UI::RectTransform& ringRect = Child(root, "LoadingRing");
  // The ring builder sets its root's size to 40 x 40 but leaves the anchors alone, so they are set
  // here, to the same left middle point as the label's and the icon's.
  BuildLoadingRing(ringRect.GetGameObject());
  ringRect.SetAnchorMin({0, 0.5f});
  ringRect.SetAnchorMax({0, 0.5f});

  // The button comes last because it refers to the parts above. Its fields must be filled in
  // before the root is activated again, since the target graphic and touch size are used at
  // wake-up.
  auto& button = root.AddComponent<VelmoButton>();
  button.SetTargetGraphic(&image);
  button.SetTransition(Engine::UI::Selectable::Transition::None);
  button.oblong = &oblong;
  button.label = &label;
  button.icon = &icon;
  button.loadingRing = ringRect.GetGameObject().GetComponent<LoadingRing>();
  root.SetActive(active);
}

}  // namespace Velmo::UI::ButtonTemplates
