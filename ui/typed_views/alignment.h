#pragma once
// The nine alignments of a rectangle in its parent, and the anchors and pivot that give them.
#include "engine/core/math.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::UI::UIUtils {

enum class Alignment {
  Center = 0,
  Left = 1,
  Right = 2,
  Top = 3,
  Bottom = 4,
  TopLeft = 5,
  TopRight = 6,
  BottomLeft = 7,
  BottomRight = 8,
};

// Anchors and pivot in normalised coordinates of the parent (0, 0 is the bottom left).
struct AlignmentAnchorAndPivot {
  Engine::Vector2 AnchorMin;
  Engine::Vector2 AnchorMax;
  Engine::Vector2 Pivot;

  // Anchors and pivot all at the alignment's point; any value outside the nine is Center.
  static AlignmentAnchorAndPivot FromAlignment(Alignment alignment);

  static AlignmentAnchorAndPivot Center() { return FromAlignment(Alignment::Center); }
  static AlignmentAnchorAndPivot Left() { return FromAlignment(Alignment::Left); }
  static AlignmentAnchorAndPivot Right() { return FromAlignment(Alignment::Right); }
  static AlignmentAnchorAndPivot Top() { return FromAlignment(Alignment::Top); }
  static AlignmentAnchorAndPivot Bottom() { return FromAlignment(Alignment::Bottom); }
  static AlignmentAnchorAndPivot TopLeft() { return FromAlignment(Alignment::TopLeft); }
  static AlignmentAnchorAndPivot TopRight() { return FromAlignment(Alignment::TopRight); }
  static AlignmentAnchorAndPivot BottomLeft() { return FromAlignment(Alignment::BottomLeft); }
  static AlignmentAnchorAndPivot BottomRight() { return FromAlignment(Alignment::BottomRight); }

  // Sets the minimum anchor, the maximum anchor and the pivot, in that order; then, unless
  // told not to, the anchored position (0, 0).
  static void ApplyTo(RectFrame& rectFrame, Alignment alignment, bool dontSetAnchoredPosition = false);
  void ApplyTo(RectFrame& rectFrame, bool dontSetAnchoredPosition = false) const;

  bool operator==(const AlignmentAnchorAndPivot&) const = default;
};

}  // namespace Velmo::UI::UIUtils
