/*
 * Turns stencil settings into clip rectangles instead of writing a stencil buffer. Enabled masks
 * list themselves in a service of the running application. For a draw, the comparison is worked
 * out for the two area values 1 and 0, the first listed mask that covers its sorting position
 * gives a screen rectangle, and the draw comes back as zero to four copies of its state. Mask
 * rectangles and material stencil tests are kept between draws and made again when what they were
 * read from has changed.
 */
#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace Engine {

namespace {

// A material's stencil test as it read at a version of the material (by instance id: ids are
// never given twice).
struct MaterialStencil {
  // The lowest id marks an empty place, so the first lookup there misses and fills it.
  long long material = std::numeric_limits<long long>::min();
  long long version = 0;
  StencilMasks::Compare compare = StencilMasks::Compare::Disabled;
  int reference = 0;
};

// The enabled masks of the running application, in the order they were enabled, and the stencil
// tests of the materials drawn (every draw asks; its material's names would be looked up).
struct SpriteMasks final : Service {
  std::vector<SpriteMask*> masks;
  bool warnedSeveral = false;
  std::array<MaterialStencil, 256> stencils;  // a board draws a hundred or so materials
};

// The reference stands on the left, as in a GPU's test: reference 1 with LessEqual passes the
// value 1 (1 <= 1) and fails the value 0 (1 <= 0).
bool Passes(StencilMasks::Compare compare, int reference, int value) {
  using C = StencilMasks::Compare;
  switch (compare) {
    case C::Never: return false;
    case C::Less: return reference < value;
    case C::Equal: return reference == value;
    case C::LessEqual: return reference <= value;
    case C::Greater: return reference > value;
    case C::NotEqual: return reference != value;
    case C::GreaterEqual: return reference >= value;
    case C::Disabled:
    case C::Always: return true;
  }
  return true;
}

// The layer decides first and the order counts on a tie: layer 1, order 9 comes before layer 2,
// order 0.
bool LessOrSame(int layerA, int orderA, int layerB, int orderB) {
  return layerA != layerB ? layerA < layerB : orderA <= orderB;
}

}  // namespace

// The service holds raw pointers, so a mask must leave the list before it dies. It may die when no
// application is current, which is why that is asked first.
SpriteMask::~SpriteMask() {
  if (Application::HasCurrent())
    if (auto* s = Application::Current().FindService<SpriteMasks>()) std::erase(s->masks, this);
}

// The place in the list decides which mask wins, so a mask that is already listed keeps its place
// and is not added twice.
void SpriteMask::OnEnable() {
  auto& masks = Application::Current().GetService<SpriteMasks>().masks;
  if (std::find(masks.begin(), masks.end(), this) == masks.end()) masks.push_back(this);
}

void SpriteMask::OnDisable() {
  if (auto* s = Application::Current().FindService<SpriteMasks>()) std::erase(s->masks, this);
}

// The back end is exclusive and the front end inclusive. With back (0, 5) and front (0, 10), order
// 5 is not covered while 6 to 10 are. A back at or after the front covers nothing.
bool SpriteMask::Covers(int layerId, int order) const {
  if (!customRange_) return true;
  const bool afterBack = !LessOrSame(layerId, order, back_.layer, back_.order);
  return afterBack && LessOrSame(layerId, order, front_.layer, front_.order);
}

std::optional<Render::PixelRect> SpriteMask::ScreenRect() const {
  const Camera* camera = Camera::Main();
  if (!sprite_ || !camera) return std::nullopt;
  // The inputs are gathered first and compared with those of the last call. The sprite is not
  // among them because SetSprite clears the memo's valid flag instead.
  ScreenRectMemo now;
  now.valid = true;
  now.camera = camera;
  now.cameraPose = camera->GetTransform().PoseVersion();
  now.pose = GetTransform().PoseVersion();
  now.orthographicSize = camera->OrthographicSize();
  now.width = camera->PixelWidth();
  now.height = camera->PixelHeight();
  const ScreenRectMemo& was = screenRect_;
  if (was.valid && was.camera == now.camera && was.cameraPose == now.cameraPose && was.pose == now.pose &&
      was.orthographicSize == now.orthographicSize && was.width == now.width && was.height == now.height)
    return was.rect;
  now.rect = MakeScreenRect(*camera);
  screenRect_ = now;
  return now.rect;
}

// Needs a sprite, which ScreenRect has checked. The four corners are projected and enclosed by
// their extremes.
Render::PixelRect SpriteMask::MakeScreenRect(const Camera& camera) const {
  const Vector2 size = sprite_->Size();
  const Vector2 pivot = sprite_->NormalizedPivot();
  // The pivot is the local origin: a 2 by 1 sprite with its pivot at (0.5, 0.5) spans x -1 to 1
  // and y -0.5 to 0.5.
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
  const Matrix4x4 toScreen = camera.WorldToScreenMatrix() * GetTransform().LocalToWorldMatrix();
  const Vector3 corners[4] = {toScreen.MultiplyPoint({x0, y0, 0}), toScreen.MultiplyPoint({x1, y0, 0}),
                              toScreen.MultiplyPoint({x0, y1, 0}), toScreen.MultiplyPoint({x1, y1, 0})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vector3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // Square to the screen when each edge keeps one of x or y.
  const bool square = (std::fabs(corners[0].y - corners[1].y) < 0.01f || std::fabs(corners[0].x - corners[1].x) < 0.01f);
  if (!square && !warnedTurned_) {
    const_cast<SpriteMask*>(this)->warnedTurned_ = true;
    Debug::LogWarning("[SpriteMask] \"" + GetGameObject().Name() +
                      "\" is turned on screen; it masks by the rectangle enclosing it.");
  }
  // Pixel centres inside the rectangle.
  const int left = static_cast<int>(std::lround(minX)), bottom = static_cast<int>(std::lround(minY));
  const int right = static_cast<int>(std::lround(maxX)), top = static_cast<int>(std::lround(maxY));
  return Render::PixelRect{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

namespace StencilMasks {

Stencil StencilOf(const Material& material) {
  auto& stencils = Application::Current().GetService<SpriteMasks>().stencils;
  const long long id = material.InstanceId();
  // The multiplication spreads neighbouring ids over the top bits. Two materials that share a
  // place push each other out, which costs a new read but cannot return the wrong test, as the id
  // is compared below.
  const std::uint64_t hash = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull;
  MaterialStencil& kept = stencils[hash >> 56];  // the top 8 bits: one of 256 places
  // Clamping keeps the cast within the enum: 12 reads as 8 (Always), -1 as 0 (Disabled).
  if (kept.material != id || kept.version != material.Version())
    kept = {id, material.Version(),
            static_cast<Compare>(std::clamp(material.GetInt("_StencilComp"), 0, 8)), material.GetInt("_Stencil")};
  return {kept.compare, kept.reference};
}

void ClipsFor(const Material& material, const Render::DrawState& state, int targetWidth, int targetHeight,
              std::vector<Render::DrawState>& out) {
  const Stencil stencil = StencilOf(material);
  ClipsFor(stencil.compare, stencil.reference, state, targetWidth, targetHeight, out);
}

void ClipsFor(Compare compare, int reference, const Render::DrawState& state, int targetWidth, int targetHeight,
              std::vector<Render::DrawState>& out) {
  out.clear();
  const bool inside = Passes(compare, reference, 1), outside = Passes(compare, reference, 0);
  // Besides Never, this catches tests that no area value meets, such as reference 1 with Less. The
  // empty list tells the caller to draw nothing.
  if (!inside && !outside) return;

  const SpriteMask* mask = nullptr;
  if (auto* service = Application::Current().FindService<SpriteMasks>()) {
    for (const SpriteMask* m : service->masks) {
      if (!m->GetGameObject().ActiveInHierarchy() || !m->Covers(state.sortingLayer, state.sortingOrder)) continue;
      // The search goes on past the first match just to find out whether a second one deserves the
      // warning.
      if (mask) {
        if (!service->warnedSeveral) {
          service->warnedSeveral = true;
          Debug::LogWarning("[SpriteMask] Several masks cover one draw; the first one counts.");
        }
        break;
      }
      mask = m;
    }
  }
  // A covering mask without a sprite or main camera gives no rectangle and is treated as no mask.
  std::optional<Render::PixelRect> rect = mask ? mask->ScreenRect() : std::nullopt;
  if (!rect) {
    // No mask: everything is outside.
    if (outside) out.push_back(state);
    return;
  }
  if (inside && outside) {
    out.push_back(state);
    return;
  }
  const Render::PixelRect screen{0, 0, targetWidth, targetHeight};
  // A clip the state already carries is kept, so masking can narrow it but not widen it.
  const Render::PixelRect bounds = state.clipped ? Render::PixelRect::Intersect(state.clipRect, screen) : screen;
  auto add = [&](Render::PixelRect r) {
    r = Render::PixelRect::Intersect(r, bounds);
    if (r.Empty()) return;
    Render::DrawState clipped = state;
    clipped.clipped = true;
    clipped.clipRect = r;
    out.push_back(clipped);
  };
  const Render::PixelRect& m = *rect;
  if (inside) {
    add(m);
    return;
  }
  // Outside: the bands below and above the mask across the whole width, and the two sides
  // beside it.
  const int big = 1 << 20;
  add({-big, -big, 2 * big, big + m.y});
  add({-big, m.y + m.height, 2 * big, big});
  add({-big, m.y, big + m.x, m.height});
  add({m.x + m.width, m.y, big, m.height});
}

}  // namespace StencilMasks

}  // namespace Engine
