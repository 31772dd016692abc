#pragma once
// Image: a UI graphic that draws a sprite tinted by its colour (a plain colour without a
// sprite). Types:
//   Simple  the sprite stretched over the rect (or fitted inside it with PreserveAspect);
//   Sliced  nine-slice: the sprite's borders keep their size, edges and centre stretch
//           (three-slice sprites have two zero borders); without borders it draws Simple;
//   Tiled   the sprite repeated at its size (borders sliced around a tiled centre);
//   Filled  a part of the sprite: horizontally or vertically from an origin edge, or radially
//           (90, 180 or 360 degrees) from an origin, clockwise or not, by FillAmount.
// Sprite pixels map to canvas units by the sprite's pixels per unit over the canvas's
// reference pixels per unit (100), times PixelsPerUnitMultiplier: borders and tiles grow as
// the multiplier shrinks.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // FillOrigin values per method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Image() = default;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Drawn instead of the sprite while set.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type GetType() const { return type_; }
  void SetType(Type type);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill) { fillCenter_ = fill; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float multiplier);  // at least 0.01

  // Sprite pixels per canvas unit.
  float PixelsPerUnit() const;
  bool HasBorder() const;
  // Makes the rect the sprite's size in canvas units.
  void SetNativeSize();

  // ILayoutElement: the sprite's size (its borders for sliced and tiled images).
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return 0; }

  void PopulateDraw(GraphicDraw& draw) const override;

 private:
  float ReferencePixelsPerUnit() const;
  Rect DrawingRect(const Rect& rect) const;
  void DrawSimple(GraphicDraw& draw, const Rect& rect) const;
  void DrawSliced(GraphicDraw& draw, const Rect& rect, float pixelsPerUnit) const;
  void DrawTiled(GraphicDraw& draw, const Rect& rect, float pixelsPerUnit) const;
  void DrawFilled(GraphicDraw& draw, const Rect& rect) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace Engine::UI
