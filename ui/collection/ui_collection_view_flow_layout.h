#pragma once
// UICollectionViewFlowLayout: places every item of a collection view in one flow. Items follow
// each other along the cross axis (x when scrolling vertically) and wrap into a new line when
// the next one would pass the available extent; lines follow each other along the scroll axis,
// each as long as its longest item, `lineSpacing` apart. Sections only number the items: there
// are no headers, footers or breaks between them.
//
// The layout also keeps its lines (first item, start and extent along the scroll axis), so the
// collection view finds the items of a stretch of the scroll axis without walking them all.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "ui/collection/flow_layout_attribute.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::UI {

class UICollectionView;

// Integer insets.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

class UICollectionViewFlowLayout {
 public:
  enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

  explicit UICollectionViewFlowLayout(UICollectionView& collectionView,
                                      ScrollDirection direction = ScrollDirection::Vertical);

  RectOffset padding;
  float lineSpacing = 0;
  float interitemSpacing = 0;
  // Applied to the scroll rect at every layout pass.
  VelmoScrollRect::MovementType MovementType = VelmoScrollRect::MovementType::Elastic;

  ScrollDirection scrollDirection() const { return _scrollDirection; }
  // Also limits the scroll rect to the direction's axis.
  void SetScrollDirection(ScrollDirection direction) { SetDirection(direction); }
  void SetDirection(ScrollDirection direction);
  bool IsVertical() const { return _scrollDirection == ScrollDirection::Vertical; }

  Engine::Vector2 ContentSize() const { return _contentSize; }
  // In layout order: sections in order, items in order.
  const std::vector<FlowLayoutAttribute>& LayoutAttributes() const { return _attributes; }
  // The position of the index path's attribute in LayoutAttributes, or -1.
  int IndexOf(const IndexPath& indexPath) const;
  const FlowLayoutAttribute* FindAttribute(const IndexPath& indexPath) const;

  void PrepareLayout();
  // How many times the layout was prepared: a change tells its view to follow it.
  uint64_t Preparations() const { return _preparations; }

  // The attribute whose centre lies nearest, along the scroll axis, to the rectangle's centre;
  // ties go to the earlier item. Every item competes, shown or not.
  std::optional<FlowLayoutAttribute> LayoutAttributeMostCenteredInRect(const Engine::Rect& rect) const;
  // The attribute whose point at `targetRatioOnCell` of its extent along the scroll axis lies
  // nearest to `targetPosition` (a coordinate of layout space on that axis); ties go to the
  // earlier item.
  std::optional<FlowLayoutAttribute> LayoutAttributeToSnap(float targetPosition, float targetRatioOnCell) const;
  // Whether the rectangles overlap (strictly, on both axes).
  static bool IsAttributeInRect(const FlowLayoutAttribute& attribute, const Engine::Rect& rect);

  // Calls visit(index) for every attribute of the lines that may meet the stretch from `from`
  // to `to` of the scroll axis, in layout order. The caller tests each item itself.
  template <class Visit>
  void ForEachCandidate(float from, float to, Visit&& visit) const {
    const size_t count = _attributes.size();
    if (!_linesInOrder) {
      for (size_t i = 0; i < count; ++i) visit(static_cast<int>(i));
      return;
    }
    for (size_t line = FirstLineReaching(from); line < _lines.size() && _lines[line].start < to; ++line) {
      const size_t end = line + 1 < _lines.size() ? static_cast<size_t>(_lines[line + 1].first) : count;
      for (size_t i = static_cast<size_t>(_lines[line].first); i < end; ++i) visit(static_cast<int>(i));
    }
  }

 private:
  struct Line {
    int first;    // index of its first attribute
    float start;  // along the scroll axis, padding included
    float extent;
    float reach;   // the largest start + extent of this line and the lines before
    float centre;  // the largest start + extent / 2 of this line and the lines before
  };
  size_t FirstLineReaching(float from) const;
  float MainStart(const FlowLayoutAttribute& a) const { return IsVertical() ? a.Rect.y : a.Rect.x; }
  float MainSize(const FlowLayoutAttribute& a) const { return IsVertical() ? a.Rect.height : a.Rect.width; }
  float MainCentre(const FlowLayoutAttribute& a) const { return MainStart(a) + MainSize(a) / 2; }

  ScrollDirection _scrollDirection;
  UICollectionView& _collectionView;
  Engine::Vector2 _contentSize;
  std::vector<FlowLayoutAttribute> _attributes;
  std::unordered_map<IndexPath, int> _indexOf;
  std::vector<Line> _lines;
  bool _linesInOrder = true;  // every line starts at or after the one before
  uint64_t _preparations = 0;
};

}  // namespace Velmo::UI
