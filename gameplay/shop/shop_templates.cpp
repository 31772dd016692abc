/*
 * Paints the indicator sprites in code and registers the templates from which the tray and its
 * items are built. The sprite painters are registered under names during static initialisation,
 * and the item builder later fetches them by those names through Part. The builders also fill the
 * public part pointers of Shop and ShopItem, which must be set before ShopItem::Initialize or the
 * scrolling code can work.
 */
#include "gameplay/shop/shop_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/world_text.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_item.h"
#include "ui/buttons/sprite_renderer_radial_fill.h"
#include "ui/controllers/packaged_sprites.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

constexpr int kPixelsPerUnit = 4;  // the sprites are painted at four pixels per world unit

// A white picture of `units` world units whose coverage at a point (in units from the centre)
// the function gives; anti-aliased by the function's own soft edge.
template <class Coverage>
std::shared_ptr<Engine::Sprite> Paint(float units, Coverage coverage) {
  // Rounds up to whole pixels so the picture is never smaller than asked: 10.1 units become 41
  // pixels.
  const int size = static_cast<int>(std::ceil(units * kPixelsPerUnit));
  auto texture = Engine::Texture2D::Create(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, measured from the middle of the picture. With 8 pixels, x runs
      // from -0.875 to 0.875 units, so the shape is symmetrical.
      const Engine::Vector2 p{(x + 0.5f - size / 2.0f) / kPixelsPerUnit, (y + 0.5f - size / 2.0f) / kPixelsPerUnit};
      // The colour stays white and the shape lives in the alpha, so the renderer's colour alone
      // decides the tint.
      texture->SetPixel32(x, y, {255, 255, 255, Engine::ToByte(std::clamp(coverage(p), 0.0f, 1.0f))});
    }
  texture->Apply();
  return Engine::Sprite::FromTexture(texture, kPixelsPerUnit);
}

// Coverage of a band of half width `half` around a distance, over one pixel.
float Band(float distance, float half) { return (half - distance) * kPixelsPerUnit + 0.5f; }

float SegmentDistance(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
  const Engine::Vector2 ab = b - a, ap = p - a;
  // Projects the point on the segment and clamps to its ends, which gives strokes round caps. From
  // (0,0) to (4,0), the point (6,0) has t 1.5, clamped to 1, and distance 2. The ends must differ,
  // or this divides by zero.
  const float t = std::clamp(Engine::Vector2::Dot(ap, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
  return (ap - ab * t).Magnitude();
}

// The bool gives the lambda a static initialiser to run in. What is registered is a painting
// function, not a finished sprite.
const bool kSpritesRegistered = [] {
  using Velmo::UI::PackagedSprites;
  PackagedSprites::Register("ShopItemRing", [] {
    const float r = (ShopTemplates::RingDiameter - ShopTemplates::RingStroke) / 2;
    // The extra unit leaves half a unit, two pixels, around the shape so its soft edge is not cut
    // off. Band gives 0.5 exactly on an edge, 1 an eighth of a unit inside and 0 an eighth
    // outside.
    return Paint(ShopTemplates::RingDiameter + 1,
                 [r](Engine::Vector2 p) { return Band(std::abs(p.Magnitude() - r), ShopTemplates::RingStroke / 2); });
  });
  PackagedSprites::Register("ShopItemDot", [] {
    return Paint(ShopTemplates::DotDiameter + 1,
                 [](Engine::Vector2 p) { return Band(p.Magnitude(), ShopTemplates::DotDiameter / 2); });
  });
  // A filled disc with the check cut out of it.
  PackagedSprites::Register("ShopItemCheck", [] {
    const float r = ShopTemplates::CheckSize / 2;
    // The mark's three corners scale with the radius; for radius 10 they are (-4.5, 0), (-1, -3.8)
    // and (5, 3.5).
    const Engine::Vector2 a{-0.45f * r, 0.0f}, b{-0.1f * r, -0.38f * r}, c{0.5f * r, 0.35f * r};
    return Paint(ShopTemplates::CheckSize + 1, [=](Engine::Vector2 p) {
      const float disc = Band(p.Magnitude(), r);
      // The smaller of the two distances joins both strokes into one mark, 0.22 r wide.
      const float mark = Band(std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, c)), 0.11f * r);
      return std::min(disc, 1 - std::clamp(mark, 0.0f, 1.0f));
    });
  });
  return true;
}();

Engine::SpriteRenderer& Part(const char* name, Engine::Transform& parent, const char* sprite, Engine::Vector3 at,
                             int order) {
  auto& object = Engine::GameObject::Create(name, &parent);
  object.GetTransform().SetLocalPosition(at);
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  // With a null name the renderer starts without a sprite, as for the emboss, which gets its
  // sprite in ShopItem::Initialize.
  if (sprite) renderer.SetSprite(Velmo::UI::PackagedSprites::Load(sprite));
  renderer.SetSortingOrder(order);
  return renderer;
}

}  // namespace

void ShopTemplates::Register() {
  // The two templates are registered together, so finding the first is enough to make a repeated
  // call do nothing.
  if (Engine::Templates::Has("Shop")) return;
  Engine::Templates::Register("Shop", [](Engine::GameObject& root) {
    auto& shop = root.AddComponent<Shop>();
    auto& collider = root.AddComponent<Engine::BoxCollider2D>();
    collider.SetIsTrigger(true);
    shop._collider = collider;
    shop._content = &Engine::GameObject::Create("Content", &root.GetTransform()).GetTransform();
  });
  Engine::Templates::Register("ShopItem", [](Engine::GameObject& root) {
    auto& item = root.AddComponent<ShopItem>();
    auto& collider = root.AddComponent<Engine::BoxCollider2D>();
    collider.SetIsTrigger(true);
    item.collider = collider;
    // Visuals hang under their own child while the collider sits on the root, so a shake moves the
    // picture but not the touch area.
    Engine::Transform& visual = Engine::GameObject::Create("Visual", &root.GetTransform()).GetTransform();
    item._visualContainer = &visual;
    item.emboss = Part("Emboss", visual, nullptr, {}, 0);
    // Radius of the middle of the ring's stroke, the same as in the painted ring, so the dots sit
    // centred on the line. Diameter 40 and stroke 4 give 18.
    const float ringRadius = (RingDiameter - RingStroke) / 2;
    item.progressCircleBackground = Part("ProgressBackground", visual, "ShopItemRing", {}, 1);
    auto& ring = Part("Progress", visual, "ShopItemRing", {}, 2);
    item.progressCircle = ring;
    item.progressCircleRadialFill = ring.GetGameObject().AddComponent<Velmo::UI::SpriteRendererRadialFill>();
    item.progressCircleStartingDot = Part("StartDot", visual, "ShopItemDot", {0, ringRadius, 0}, 3);
    // The pivot stays at the ring's centre with the end dot one radius above it, so turning the
    // pivot moves the dot round the ring. At progress 0 it covers the start dot.
    Engine::Transform& pivot = Engine::GameObject::Create("EndDotPivot", &visual).GetTransform();
    item.progressCircleEndingDotPivot = &pivot;
    item.progressCircleEndingDot = Part("EndDot", pivot, "ShopItemDot", {0, ringRadius, 0}, 3);
    for (auto* dot : {&item.progressCircleStartingDot, &item.progressCircleEndingDot}) {
      // Shrinks the shared dot sprite to the ring's dot size: a ring dot of 3 from a dot of 6
      // would need scale 0.5.
      const float s = RingDotDiameter / DotDiameter;
      (*dot)->GetTransform().SetLocalScale({s, s, 1});
    }
    item.check = Part("Check", visual, "ShopItemCheck", {18, -18, 0}, 4);
    item.dot = Part("Dot", visual, "ShopItemDot", {0, DotY, 0}, 4);
    auto& number = Engine::GameObject::Create("Number", &visual);
    number.GetTransform().SetLocalPosition({0, NumberY, 0});
    auto& text = number.AddComponent<Engine::WorldText>();
    text.SetFontSize(NumberFontSize);
    // Same order as the check and the selection dot, above the ring and its dots.
    text.SetSortingOrder(4);
    item.number = text;
  });
}

}  // namespace Velmo::Gameplay::Sparvo
