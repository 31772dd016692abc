#pragma once
// SpriteRenderer: draws a sprite in the scene through the main camera. The sprite is placed
// by its pivot at the object's transform and tinted by the colour; flips mirror it about the
// pivot. Draw modes:
//   Simple  the sprite at its own size (rect size / pixels per unit);
//   Sliced  nine-slice at Size(): the sprite's borders keep their world size (shrunk evenly
//           when the size is smaller than two borders), edges and centre stretch;
//   Tiled   at Size(): borders as for Sliced, the middle repeated at the sprite's size
//           (continuous tiling, the tiles centred on the middle, cut at its edges).
// Without a mask interaction, a material with stencil properties ("_StencilComp") decides
// where the sprite shows, as for mesh renderers (see SpriteMask).
// Every frame the renderers that are enabled on active objects go to the renderer on their
// sorting layer (by id, which is the index in SortingLayers) and sorting order, or at their
// SortingGroup's; ties keep the order in which the renderers were enabled. Nothing is drawn without a main camera.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"

namespace Engine {

class Camera;
namespace Render {
class DrawList;
}

namespace detail {
class SpriteRendererSystem;
template <class R>
class SceneDrawer;
}

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
enum class SpriteTileMode { Continuous = 0 };
// Where the sprite shows against the sprite masks (see SpriteMask): everywhere, inside them,
// or outside them.
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  ~SpriteRenderer() override;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The material the sprite is drawn with (null: plainly); shared by every renderer given it.
  const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { sharedMaterial_ = std::move(material); }

  SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  SpriteTileMode TileMode() const { return SpriteTileMode::Continuous; }
  // The drawn size in local units. Simple: the sprite's size. Sliced and Tiled: the size
  // set, or the sprite's size until one is set. Negative components count as 0.
  Vector2 Size() const;
  void SetSize(Vector2 size);

  // Sorting: a layer id outside SortingLayers, or an unknown name, selects "Default".
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id);
  std::string SortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Draws every enabled sprite renderer as seen through a camera into a list (a camera rendered
  // off-screen, Camera::Render).
  static void DrawAllThrough(const Camera& camera, Render::DrawList& list);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::SpriteRendererSystem;
  friend class detail::SceneDrawer<SpriteRenderer>;
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Material> sharedMaterial_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
  bool hasSize_ = false;
  Vector2 size_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  SortingGroupCache sortingGroup_;
  bool registered_ = false;  // in the drawing system's list
};

}  // namespace Engine
