/*
 * Turns a sprite and a rect into textured quads or a fan, and reports the sprite's size to layout.
 * PopulateDraw works out the pixel scale and dispatches on the type; the draw methods can fall
 * back on one another when borders, sprite or tile area are lacking. Positions and texture
 * coordinates are computed side by side, so that cutting a shape also cuts its texture instead of
 * squeezing it. ActiveSprite decides the sprite throughout, and a null one means an untextured
 * shape in the graphic's colour.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_draw.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

namespace {

// Local point <-> texture coordinate of a rect drawn with a uv rect.
Vector2 MapUV(Vector2 p, const Rect& rect, const Rect& uv) {
  // A rect with no extent maps to the low edge of the uv rect, which avoids a division by zero.
  const float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
  const float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
  return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

// Shrinks a pair of borders that do not fit in the length.
void FitBorders(float length, float& a, float& b) {
  // Both borders shrink by one factor and so keep their proportion: 30 and 10 in a length of 20
  // become 15 and 5. The test for a positive sum also guards the division.
  const float combined = a + b;
  if (combined > 0 && length < combined) {
    const float s = length / combined;
    a *= s;
    b *= s;
  }
}

// Where a ray from p (inside or on the unit square) leaves the square.
Vector2 ExitPoint(Vector2 p, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float dx = std::cos(r), dy = std::sin(r);
  // Takes the nearer of the vertical and horizontal sides the ray heads for. From (0.5, 0.5) at 0
  // degrees, t is 0.5 and the exit is (1, 0.5). An axis the ray barely moves along is skipped, as
  // dividing by its component would blow up.
  float t = 1e9f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, ((dx > 0 ? 1.0f : 0.0f) - p.x) / dx);
  if (std::fabs(dy) > 1e-6f) t = std::min(t, ((dy > 0 ? 1.0f : 0.0f) - p.y) / dy);
  // A point already on the side it heads for stays where it is; the clamps below absorb rounding.
  t = std::max(t, 0.0f);
  return {Mathf::Clamp01(p.x + dx * t), Mathf::Clamp01(p.y + dy * t)};
}

float Wrap360(float degrees) {
  // fmod keeps the sign of its argument, so -90 needs the added turn to become 270.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  return d;
}

constexpr int kMaxTiles = 10000;

}  // namespace

// Layout is dirtied because the preferred size comes from the active sprite.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
  if (overrideSprite_ == sprite) return;
  overrideSprite_ = std::move(sprite);
  SetLayoutDirty();
}

void Image::SetType(Type type) {
  if (type_ == type) return;
  type_ = type;
  SetLayoutDirty();
}

// Origin numbers mean different things per method (1 is Right, Top or TopLeft), so the old one is
// dropped. Callers must set the origin after the method.
void Image::SetFillMethod(FillMethod method) {
  if (fillMethod_ == method) return;
  fillMethod_ = method;
  fillOrigin_ = 0;
}

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
  // The lower bound keeps the scale from reaching zero, since sizes are divided by it.
  pixelsPerUnitMultiplier_ = std::max(0.01f, multiplier);
  SetLayoutDirty();
}

float Image::ReferencePixelsPerUnit() const {
  const Canvas* canvas = Canvas::FindNearest(GetGameObject(), true);
  // The root canvas supplies the value even when a nested canvas is nearer; 100 serves an image
  // outside any canvas.
  return canvas ? const_cast<Canvas*>(canvas)->RootCanvas().ReferencePixelsPerUnit() : 100.0f;
}

float Image::PixelsPerUnit() const {
  const float spritePixels = ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : 100.0f;
  // A sprite at 200 pixels per unit under a reference of 100 gives 2, so 64 sprite pixels cover 32
  // canvas units.
  return spritePixels / ReferencePixelsPerUnit() * pixelsPerUnitMultiplier_;
}

bool Image::HasBorder() const { return ActiveSprite() && ActiveSprite()->HasBorder(); }

float Image::PreferredWidth() const {
  const auto& sprite = ActiveSprite();
  if (!sprite) return 0;
  // Border components run left, bottom, right, top. Only the borders count because the middle can
  // stretch or repeat down to nothing.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite->Border().x + sprite->Border().z) / PixelsPerUnit();
  return sprite->GetRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
  const auto& sprite = ActiveSprite();
  if (!sprite) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite->Border().y + sprite->Border().w) / PixelsPerUnit();
  return sprite->GetRect().height / PixelsPerUnit();
}

void Image::SetNativeSize() {
  const auto& sprite = ActiveSprite();
  if (!sprite) return;
  RectTransform& rect = GetRectTransform();
  // Size delta is measured relative to the anchor span, so the anchors are brought together first
  // to make it the full size.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta({sprite->GetRect().width / PixelsPerUnit(), sprite->GetRect().height / PixelsPerUnit()});
}

Rect Image::DrawingRect(const Rect& rect) const {
  const auto& sprite = ActiveSprite();
  if (!preserveAspect_ || !sprite || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteRatio = sprite->GetRect().width / sprite->GetRect().height;
  const float rectRatio = rect.width / rect.height;
  const Vector2 pivot = GetRectTransform().Pivot();
  Rect r = rect;
  // Shrinks the side that is too long and splits the slack by the pivot. A square sprite in a 200
  // by 100 rect becomes 100 wide and, with pivot 0.5, moves right by 50.
  if (spriteRatio > rectRatio) {
    r.height = rect.width / spriteRatio;
    r.y += (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteRatio;
    r.x += (rect.width - r.width) * pivot.x;
  }
  return r;
}

void Image::PopulateDraw(GraphicDraw& draw) const {
  const Rect rect = GetRectTransform().GetRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  // The same formula as PixelsPerUnit, but with the reference value carried by the draw, so the
  // hierarchy is not searched.
  const float pixelsPerUnit =
      (ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : 100.0f) / draw.ReferencePixelsPerUnit() * pixelsPerUnitMultiplier_;
  draw.UseMaterial(GetMaterial().get(), ActiveSprite() ? ActiveSprite()->UVRect() : Rect{0, 0, 1, 1});
  switch (type_) {
    case Type::Simple: DrawSimple(draw, DrawingRect(rect)); break;
    case Type::Sliced:
      if (HasBorder())
        DrawSliced(draw, rect, pixelsPerUnit);
      else
        DrawSimple(draw, rect);
      break;
    case Type::Tiled: DrawTiled(draw, rect, pixelsPerUnit); break;
    case Type::Filled: DrawFilled(draw, DrawingRect(rect)); break;
  }
}

void Image::DrawSimple(GraphicDraw& draw, const Rect& rect) const {
  const auto& sprite = ActiveSprite();
  draw.Quad(sprite ? sprite->GetTexture().get() : nullptr, rect, sprite ? sprite->UVRect() : Rect{0, 0, 1, 1}, Color());
}

void Image::DrawSliced(GraphicDraw& draw, const Rect& rect, float pixelsPerUnit) const {
  // Needs a sprite: PopulateDraw gets here only through HasBorder, and DrawTiled after its own
  // null check.
  const Sprite& sprite = *ActiveSprite();
  const Vector4 border = sprite.Border();
  float l = border.x / pixelsPerUnit, b = border.y / pixelsPerUnit;
  float r = border.z / pixelsPerUnit, t = border.w / pixelsPerUnit;
  FitBorders(rect.width, l, r);
  FitBorders(rect.height, b, t);
  const Rect uv = sprite.UVRect();
  const Vector2 texel = sprite.TextureSize();
  const float xs[4] = {rect.XMin(), rect.XMin() + l, rect.XMax() - r, rect.XMax()};
  const float ys[4] = {rect.YMin(), rect.YMin() + b, rect.YMax() - t, rect.YMax()};
  // The texture cuts use the full border in pixels even when FitBorders shrank it on screen, so a
  // squeezed border still shows all its artwork.
  const float us[4] = {uv.XMin(), uv.XMin() + border.x / texel.x, uv.XMax() - border.z / texel.x, uv.XMax()};
  const float vs[4] = {uv.YMin(), uv.YMin() + border.y / texel.y, uv.YMax() - border.w / texel.y, uv.YMax()};
  const Texture* texture = sprite.GetTexture().get();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      // A zero border leaves an empty column or row, as in three-slice sprites.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      draw.Quad(texture, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]),
                Color());
    }
}

void Image::DrawTiled(GraphicDraw& draw, const Rect& rect, float pixelsPerUnit) const {
  const auto& spritePtr = ActiveSprite();
  if (!spritePtr) {
    DrawSimple(draw, rect);
    return;
  }
  const Sprite& sprite = *spritePtr;
  const Vector4 border = sprite.Border();
  const Rect uv = sprite.UVRect();
  const Vector2 texel = sprite.TextureSize();
  float l = border.x / pixelsPerUnit, b = border.y / pixelsPerUnit;
  float r = border.z / pixelsPerUnit, t = border.w / pixelsPerUnit;
  FitBorders(rect.width, l, r);
  FitBorders(rect.height, b, t);
  const float xs[4] = {rect.XMin(), rect.XMin() + l, rect.XMax() - r, rect.XMax()};
  const float ys[4] = {rect.YMin(), rect.YMin() + b, rect.YMax() - t, rect.YMax()};
  const float us[4] = {uv.XMin(), uv.XMin() + border.x / texel.x, uv.XMax() - border.z / texel.x, uv.XMax()};
  const float vs[4] = {uv.YMin(), uv.YMin() + border.y / texel.y, uv.YMax() - border.w / texel.y, uv.YMax()};
  // The repeated piece: the sprite without its borders, at its size in canvas units.
  float tileW = (sprite.GetRect().width - border.x - border.z) / pixelsPerUnit;
  float tileH = (sprite.GetRect().height - border.y - border.w) / pixelsPerUnit;
  // With no area between the borders there is nothing to repeat, and a zero step would never end
  // the loops in piece.
  if (tileW <= 0 || tileH <= 0) {
    DrawSliced(draw, rect, pixelsPerUnit);
    return;
  }
  const float innerW = xs[2] - xs[1], innerH = ys[2] - ys[1];
  // Too many pieces: grow them (the pattern coarsens rather than the frame stalling).
  const double count = std::ceil(innerW / tileW) * std::ceil(innerH / tileH);
  if (count > kMaxTiles) {
    // Both sides grow by the square root, so the area grows by the excess: 40000 tiles give a
    // factor of 2 and about 10000 remain. The edges use the grown size too and stay in step with
    // the centre.
    const float grow = static_cast<float>(std::sqrt(count / kMaxTiles));
    tileW *= grow;
    tileH *= grow;
  }
  const Texture* texture = sprite.GetTexture().get();
  // Tiles [x0, x1] x [y0, y1] of cell (i, j), repeated along the axes that are tiled.
  auto piece = [&](int i, int j, bool tileX, bool tileY) {
    const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    // An axis that is not tiled gets a step as long as the cell, so its loop runs once and
    // stretches.
    const float stepX = tileX ? tileW : x1 - x0;
    const float stepY = tileY ? tileH : y1 - y0;
    // The small tolerance stops rounding from adding a sliver after the last full tile.
    for (float y = y0; y < y1 - 1e-4f; y += stepY) {
      const float yEnd = std::min(y + stepY, y1);
      const float vEnd = vs[j] + (vs[j + 1] - vs[j]) * (yEnd - y) / stepY;
      for (float x = x0; x < x1 - 1e-4f; x += stepX) {
        const float xEnd = std::min(x + stepX, x1);
        // The last tile is cut, not squeezed: a cell 100 wide with 40 wide tiles ends in a piece
        // of 20 that shows half the tile's texture.
        const float uEnd = us[i] + (us[i + 1] - us[i]) * (xEnd - x) / stepX;
        draw.Quad(texture, Rect::MinMax(x, y, xEnd, yEnd), Rect::MinMax(us[i], vs[j], uEnd, vEnd), Color());
      }
    }
  };
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      piece(i, j, i == 1, j == 1);
    }
}

void Image::DrawFilled(GraphicDraw& draw, const Rect& rect) const {
  if (fillAmount_ <= 0) return;
  const auto& sprite = ActiveSprite();
  const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
  const Rect uv = sprite ? sprite->UVRect() : Rect{0, 0, 1, 1};

  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect r = rect;
    if (fillMethod_ == FillMethod::Horizontal) {
      r.width = rect.width * fillAmount_;
      if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) r.x = rect.XMax() - r.width;
    } else {
      r.height = rect.height * fillAmount_;
      if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) r.y = rect.YMax() - r.height;
    }
    // The texture is cropped to the filled part. A quarter fill from the right of a rect 0..200
    // covers 150..200 and u from 0.75 to 1 of the uv rect.
    const Vector2 a = MapUV(r.Min(), rect, uv), c = MapUV(r.Max(), rect, uv);
    draw.Quad(texture, r, Rect::MinMax(a.x, a.y, c.x, c.y), Color());
    return;
  }

  // Radial fills are worked out on the unit square, then mapped onto the rect: the fill
  // sweeps from the start direction about the pivot point.
  Vector2 pivot;
  float start = 0, range = 360;
  // Keeps the table index within 0..3 whatever integer was set; 5 acts as 1.
  const int origin = fillOrigin_ & 3;
  if (fillMethod_ == FillMethod::Radial360) {
    // Angles are in degrees, with 0 to the right and positive turning counter-clockwise.
    static constexpr float kStarts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    pivot = {0.5f, 0.5f};
    start = kStarts[origin];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static constexpr Vector2 kPivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    // Each start makes the half turn cover the square: from the bottom pivot 0 to 180 sweeps the
    // upper side, from the left pivot -90 to 90 the right side.
    static constexpr float kFirst[4] = {0, -90, 180, 90};  // the counter-clockwise start
    pivot = kPivots[origin];
    range = 180;
    start = kFirst[origin];
  } else {
    static constexpr Vector2 kPivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kFirst[4] = {0, -90, 180, 90};
    pivot = kPivots[origin];
    range = 90;
    start = kFirst[origin];
  }
  // Clockwise fills start at the other end of the range and turn the other way.
  float sweep = range * fillAmount_;
  // A clockwise half fill of Radial90 at the bottom left starts at 90, pointing up, and sweeps
  // -45.
  if (fillClockwise_) {
    start += range;
    sweep = -sweep;
  }

  // At most seven points are used: the pivot, two exit points and four corners.
  std::array<Vector2, 8> points;
  size_t n = 0;
  points[n++] = pivot;
  points[n++] = ExitPoint(pivot, start);
  // The square's corners met on the way, in sweep order.
  struct Corner {
    float along;
    Vector2 p;
  };
  std::array<Corner, 4> corners;
  size_t cornerCount = 0;
  static constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vector2 c : kCorners) {
    const Vector2 d = c - pivot;
    // A corner that is the pivot itself, as in Radial90, has no direction to measure.
    if (d.SqrMagnitude() < 1e-8f) continue;
    const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Distance along the sweep in its own direction, whatever its sign. For a clockwise quarter of
    // Radial360 from the bottom, start is 270 and sweep -90; corner (0, 0) lies at -135, which
    // gives 405, wrapped to 45, and is kept, while (1, 0) gives 315 and is dropped.
    const float along = Wrap360(sweep >= 0 ? angle - start : start - angle);
    // Corners at either end of the sweep are left out because ExitPoint already supplies those
    // points.
    if (along > 1e-3f && along < std::fabs(sweep) - 1e-3f) corners[cornerCount++] = {along, c};
  }
  // The corner table has a fixed order, while the sweep may begin anywhere and run either way; an
  // insertion sort suits four items at most.
  for (size_t i = 1; i < cornerCount; ++i)
    for (size_t j = i; j > 0 && corners[j].along < corners[j - 1].along; --j) std::swap(corners[j], corners[j - 1]);
  for (size_t i = 0; i < cornerCount; ++i) points[n++] = corners[i].p;
  points[n++] = ExitPoint(pivot, start + sweep);

  std::array<Vector2, 8> local, uvs;
  for (size_t i = 0; i < n; ++i) {
    // One set of unit points feeds both mappings, so the image stays still while the fill amount
    // changes.
    local[i] = {rect.x + points[i].x * rect.width, rect.y + points[i].y * rect.height};
    uvs[i] = {uv.x + points[i].x * uv.width, uv.y + points[i].y * uv.height};
  }
  // The pivot has to stay first: beyond a half turn the outline is concave there, and triangles
  // fanned from another point could spill outside it.
  draw.Fan(texture, std::span<const Vector2>(local.data(), n), std::span<const Vector2>(uvs.data(), n), Color());
}

}  // namespace Engine::UI
