#pragma once
// GraphicDraw: what a graphic draws into, handed over by the canvas drawer. Geometry is given
// in the graphic's local space (its rect transform's space) and lands in screen pixels.
#include <span>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Engine::UI {

class GraphicDraw {
 public:
  GraphicDraw(Render::DrawList& list, Render::DrawState state, const Matrix4x4& toScreen, Color tint,
              float pixelsPerUnit)
      : list_(list), state_(state), toScreen_(toScreen), tint_(tint), pixelsPerUnit_(pixelsPerUnit) {}

  // Draws what follows with the material (null: plainly); sourceUV is where the graphic's
  // picture lies in its texture.
  void UseMaterial(const Material* material, const Rect& sourceUV) {
    material_ = material;
    sourceUV_ = sourceUV;
  }

  // An axis-aligned local rectangle with its texture rectangle.
  void Quad(const Texture* texture, const Rect& local, const Rect& uv, Color color);
  // A quad from local corners (bottom-left, top-left, top-right, bottom-right).
  void Quad(const Texture* texture, const Vector2 (&local)[4], const Vector2 (&uv)[4], Color color);
  // A triangle fan around the first point (convex polygons).
  void Fan(const Texture* texture, std::span<const Vector2> local, std::span<const Vector2> uv, Color color);

  // The colour that lands on screen for a graphic colour (tint and group alpha applied).
  Color32 Final(Color color) const;
  // Sprite pixels per canvas unit of the canvas (its reference pixels per unit).
  float ReferencePixelsPerUnit() const { return pixelsPerUnit_; }
  const Matrix4x4& ToScreen() const { return toScreen_; }
  // The tint and canvas-group alpha multiplied into every colour.
  Color Tint() const { return tint_; }
  Render::DrawList& List() { return list_; }
  Render::DrawState State(const Texture* texture) const;

 private:
  // Adds screen-space triangles, through the material's shader when there is one.
  void Emit(const Texture* texture, std::span<const Render::Vertex> vertices, std::span<const int> indices);

  Render::DrawList& list_;
  Render::DrawState state_;
  Matrix4x4 toScreen_;
  Color tint_;
  float pixelsPerUnit_;
  const Material* material_ = nullptr;
  Rect sourceUV_{0, 0, 1, 1};
};

}  // namespace Engine::UI
