#pragma once
// SpriteMask: marks the screen area that its sprite covers as "inside the mask", the stencil
// value 1 (everywhere else is 0). A material decides where it is drawn by its stencil
// properties, as a GPU's stencil test would: "_Stencil" is the reference and "_StencilComp" the
// comparison, reference against the area's value:
//
//   0 disabled, 1 never, 2 less, 3 equal, 4 less or equal, 5 greater, 6 not equal,
//   7 greater or equal, 8 always
//
// so reference 1 with "less or equal" (4) draws only inside the mask, reference 1 with
// "greater" (5) only outside it, and "always" (8, or no stencil properties) everywhere.
// "_StencilOp" is read as keep: no draw but a mask writes the stencil.
//
// A mask applies to the draws whose sorting layer and order lie in its range: every draw, or
// with a custom range those after (back layer, back order) up to and including (front layer,
// front order). Masks are rectangles: the sprite's rectangle on screen, exact while the mask
// is not turned (a turned mask clips by the rectangle enclosing it, logged once). Where
// several masks apply to one draw, the first enabled one counts (logged once).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace Engine {

class Camera;
class Material;

class SpriteMask : public Component {
 public:
  ~SpriteMask() override;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    screenRect_.valid = false;
  }

  bool IsCustomRangeActive() const { return customRange_; }
  void SetCustomRangeActive(bool active) { customRange_ = active; }
  void SetFrontSorting(int layerId, int order) { front_ = {layerId, order}; }
  void SetBackSorting(int layerId, int order) { back_ = {layerId, order}; }
  int FrontSortingLayerID() const { return front_.layer; }
  int FrontSortingOrder() const { return front_.order; }
  int BackSortingLayerID() const { return back_.layer; }
  int BackSortingOrder() const { return back_.order; }
  // Whether a draw on this layer and order is masked by this mask.
  bool Covers(int layerId, int order) const;
  // The mask's rectangle in screen pixels through the main camera; none without a sprite or
  // a camera. Made again only when the camera, its pose or size, the screen or the mask's pose
  // changed: every draw of a frame asks.
  std::optional<Render::PixelRect> ScreenRect() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Sorting {
    int layer = 0;
    int order = 0;
  };
  std::shared_ptr<Sprite> sprite_;
  bool customRange_ = false;
  Sorting front_, back_;
  bool warnedTurned_ = false;
  // What ScreenRect last made, and from what.
  struct ScreenRectMemo {
    bool valid = false;
    const Camera* camera = nullptr;
    uint32_t cameraPose = 0, pose = 0;
    float orthographicSize = 0;
    int width = 0, height = 0;
    Render::PixelRect rect;
  };
  mutable ScreenRectMemo screenRect_;
  Render::PixelRect MakeScreenRect(const Camera& camera) const;
};

namespace StencilMasks {

// The stencil comparisons of the materials.
enum class Compare { Disabled = 0, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

// The clip rectangles a draw with this stencil test and state is made of: none (nothing
// shows), the state's own clip (no mask concerns it), the mask's rectangle (inside), or up
// to four rectangles around it (outside). Written into `out`, which is cleared first.
void ClipsFor(Compare compare, int reference, const Render::DrawState& state, int targetWidth, int targetHeight,
              std::vector<Render::DrawState>& out);
// The same with the material's "_StencilComp" and "_Stencil".
void ClipsFor(const Material& material, const Render::DrawState& state, int targetWidth, int targetHeight,
              std::vector<Render::DrawState>& out);

// A material's stencil test: its "_StencilComp" (clamped to the comparisons) and "_Stencil".
struct Stencil {
  Compare compare = Compare::Disabled;
  int reference = 0;
  bool operator==(const Stencil&) const = default;
};
// Read once per version of the material.
Stencil StencilOf(const Material& material);

}  // namespace StencilMasks

}  // namespace Engine
