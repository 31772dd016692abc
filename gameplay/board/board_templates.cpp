/*
 * Describes the board's objects in code and bakes its paper texture. Register stores builder
 * functions by name, and each one dresses the root object it is given when its template is used.
 * PaperSprite is independent of them and computes its pixels on demand.
 */
#include "gameplay/board/board_templates.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/world_text.h"
#include "gameplay/board/board_slot.h"
#include "gameplay/board/board_view.h"
#include "gameplay/gestures/game_gesture_collider.h"

namespace Velmo::Gameplay::Sparvo {

void BoardTemplates::Register() {
  // The five templates are registered together, so the first name stands for them all.
  if (Engine::Templates::Has("BoardView")) return;
  Engine::Templates::Register("BoardView", [](Engine::GameObject& root) {
    auto& paper = root.AddComponent<Engine::SpriteRenderer>();
    paper.SetSortingOrder(-9);
    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    // With no gravity and no angular drag the board does not fall, and a spin does not die away by
    // itself.
    body.SetGravityScale(0);
    body.SetAngularDrag(0);
    // Added last, so the renderer and the body that BoardView looks up are already on the root.
    root.AddComponent<BoardView>();
  });
  Engine::Templates::Register("BoardSlot", [](Engine::GameObject& root) { root.AddComponent<BoardSlot>(); });
  Engine::Templates::Register("BoardSlotNumber", [](Engine::GameObject& root) {
    auto& text = root.AddComponent<Engine::WorldText>();
    text.SetFontSize(NumberFontSize);
    text.SetSortingOrder(2);  // above the embosses (order 1)
    text.SetColor({0.35f, 0.33f, 0.31f, 1});
  });
  Engine::Templates::Register("boardSlotSelectionOverlay", [](Engine::GameObject& root) {
    auto& overlay = root.AddComponent<Engine::SpriteRenderer>();
    overlay.SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
  });
  Engine::Templates::Register("GameGestureCollider", [](Engine::GameObject& root) {
    root.AddComponent<GameGestureCollider>();
    root.AddComponent<Engine::BoxCollider2D>().SetIsTrigger(true);
  });
}

std::shared_ptr<Engine::Sprite> BoardTemplates::PaperSprite() {
  // The weak pointer does not keep the sprite alive: once its last user lets go, the next call
  // bakes it again.
  static std::weak_ptr<Engine::Sprite> made;
  if (auto sprite = made.lock()) return sprite;
  // A warm off-white with a faint fibre grain; the pattern wraps at the edges so it tiles.
  constexpr int kSize = 128;
  auto texture = Engine::Texture2D::Create(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Both angles make one full turn over 128 pixels. The sines below use whole multiples of
      // them, which is what makes opposite edges meet.
      const float a = 6.2831853f * static_cast<float>(x) / kSize, b = 6.2831853f * static_cast<float>(y) / kSize;
      const float grain = 0.5f * std::sin(3 * a + 5 * b) + 0.3f * std::sin(11 * a - 7 * b + 1.3f) +
                          0.2f * std::sin(17 * b + 2 * a + 0.4f);
      // The three weights add up to 1, so v stays within 0.012 either way and the brightest
      // channel reaches at most 0.967.
      const float v = 0.012f * grain;
      texture->SetPixel(x, y, {0.955f + v, 0.94f + v, 0.915f + v, 1});
    }
  texture->Apply();
  // One tile covers a whole drawing (1024 units), so the paper shows no seams.
  auto sprite = Engine::Sprite::FromTexture(texture, kSize / 1024.0f);
  made = sprite;
  return sprite;
}

}  // namespace Velmo::Gameplay::Sparvo
