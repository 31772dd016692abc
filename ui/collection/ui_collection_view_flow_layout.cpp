/*
 * Places the items in lines that wrap across the scroll axis and answers position queries about
 * them. PrepareLayout rebuilds attributes, index map and lines together from the data source, and
 * the queries read that result until the next preparation. The lines carry running maxima, which
 * let searches skip most items in a long list.
 */
#include "ui/collection/ui_collection_view_flow_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/collection/ui_collection_view.h"

namespace Velmo::UI {

UICollectionViewFlowLayout::UICollectionViewFlowLayout(UICollectionView& collectionView, ScrollDirection direction)
    : _scrollDirection(direction), _collectionView(collectionView) {
  _attributes.reserve(10);
}

// Only the scroll rect's axes change at once; items keep their places until the next
// PrepareLayout.
void UICollectionViewFlowLayout::SetDirection(ScrollDirection direction) {
  _scrollDirection = direction;
  if (VelmoScrollRect* scroll = _collectionView.ScrollRect()) {
    scroll->SetHorizontal(direction == ScrollDirection::Horizontal);
    scroll->SetVertical(direction == ScrollDirection::Vertical);
  }
}

int UICollectionViewFlowLayout::IndexOf(const IndexPath& indexPath) const {
  const auto it = _indexOf.find(indexPath);
  return it == _indexOf.end() ? -1 : it->second;
}

// The pointer is valid until PrepareLayout next clears the attributes.
const FlowLayoutAttribute* UICollectionViewFlowLayout::FindAttribute(const IndexPath& indexPath) const {
  const int index = IndexOf(indexPath);
  return index < 0 ? nullptr : &_attributes[static_cast<size_t>(index)];
}

void UICollectionViewFlowLayout::PrepareLayout() {
  // The collection view compares this counter to notice that its tables are out of date.
  ++_preparations;
  _attributes.clear();
  _indexOf.clear();
  _lines.clear();
  _linesInOrder = true;

  const Engine::Rect own = _collectionView.RectFrame().GetRect();
  const bool vertical = IsVertical();
  const float available = vertical ? own.width - static_cast<float>(padding.left + padding.right)
                                   : own.height - static_cast<float>(padding.top + padding.bottom);
  Engine::Vector2 cursor;
  // Both names refer to parts of the same cursor, so one loop serves both directions: cross runs
  // along a line, main along the scroll axis.
  float& cross = vertical ? cursor.x : cursor.y;
  float& main = vertical ? cursor.y : cursor.x;
  float extent = 0;

  UICollectionView& view = _collectionView;
  if (IUICollectionViewDataSource* source = view.dataSource) {
    for (int32_t s = 0; s < source->NumberOfSections(view); ++s) {
      for (int32_t i = 0; i < source->NumberOfItemsInSection(view, s); ++i) {
        const IndexPath indexPath(s, i);
        const Engine::Vector2 size = source->ItemSizeFor(view, indexPath);
        const float sizeCross = vertical ? size.x : size.y;
        const float sizeMain = vertical ? size.y : size.x;
        bool newLine = _attributes.empty();
        // With 300 available, items 100 wide and spacing 10, the third item would span 220 to 320
        // and therefore wraps. A new section does not break the line by itself.
        if (cross + sizeCross > available) {
          cross = 0;
          main += extent + lineSpacing;
          extent = sizeMain;
          newLine = true;
        } else {
          extent = std::max(extent, sizeMain);
        }
        const Engine::Vector2 position(cursor.x + static_cast<float>(padding.left),
                                       -(cursor.y + static_cast<float>(padding.top)));
        _indexOf.emplace(indexPath, static_cast<int>(_attributes.size()));
        _attributes.emplace_back(indexPath, position, size);
        if (newLine) {
          const float start = MainStart(_attributes.back());
          // Line starts can go backwards, for instance with a strongly negative line spacing; the
          // centre search then has to look at all items.
          if (!_lines.empty() && start < _lines.back().start) _linesInOrder = false;
          _lines.push_back({static_cast<int>(_attributes.size()) - 1, start, 0, 0, 0});
        }
        _lines.back().extent = extent;
        cross += sizeCross + interitemSpacing;
      }
    }
  }

  // Both values are maxima over this line and all earlier ones, so they never decrease. Binary
  // search on reach and the early stop on centre depend on that.
  float reach = -std::numeric_limits<float>::infinity();
  float centre = reach;
  for (Line& line : _lines) {
    reach = std::max(reach, line.start + line.extent);
    centre = std::max(centre, line.start + line.extent / 2);
    line.reach = reach;
    line.centre = centre;
  }

  const float mainLength = main + extent;
  _contentSize = vertical ? Engine::Vector2(available, mainLength) : Engine::Vector2(mainLength, available);
  _contentSize.x += static_cast<float>(padding.left + padding.right);
  _contentSize.y += static_cast<float>(padding.top + padding.bottom);
}

// With lines reaching 100, 210 and 320, a start of 210 gives index 2, because a line ending
// exactly there does not count. The result equals the number of lines when none reaches further.
size_t UICollectionViewFlowLayout::FirstLineReaching(float from) const {
  const auto it = std::partition_point(_lines.begin(), _lines.end(), [from](const Line& l) { return l.reach <= from; });
  return static_cast<size_t>(it - _lines.begin());
}

std::optional<FlowLayoutAttribute> UICollectionViewFlowLayout::LayoutAttributeMostCenteredInRect(
    const Engine::Rect& rect) const {
  if (_attributes.empty()) return std::nullopt;
  const float target = IsVertical() ? rect.y + rect.height / 2 : rect.x + rect.width / 2;
  float best = std::numeric_limits<float>::infinity();
  int bestIndex = -1;
  auto consider = [&](size_t i) {
    const float distance = std::fabs(MainCentre(_attributes[i]) - target);
    // Lines are visited from the middle outwards, so ties are settled by index: with centres 50
    // and 150 and a target of 100, the earlier item wins.
    if (distance < best || (distance == best && static_cast<int>(i) < bestIndex)) {
      best = distance;
      bestIndex = static_cast<int>(i);
    }
  };
  auto lineEnd = [this](size_t line) {
    return line + 1 < _lines.size() ? static_cast<size_t>(_lines[line + 1].first) : _attributes.size();
  };

  if (!_linesInOrder) {
    for (size_t i = 0; i < _attributes.size(); ++i) consider(i);
  } else {
    // Start at the last line that begins at or before the target and widen both ways while a
    // line can still hold a nearer centre.
    auto after = std::partition_point(_lines.begin(), _lines.end(), [target](const Line& l) { return l.start <= target; });
    const size_t pivot = after == _lines.begin() ? 0 : static_cast<size_t>(after - _lines.begin()) - 1;
    for (size_t line = pivot; line < _lines.size(); ++line) {
      // No centre lies before its line's start, so once the start is farther away than the best
      // distance, later lines cannot win.
      if (_lines[line].start - target > best) break;
      for (size_t i = static_cast<size_t>(_lines[line].first); i < lineEnd(line); ++i) consider(i);
    }
    for (size_t line = pivot; line-- > 0;) {
      // The running maximum covers all earlier lines too, so the search can stop here.
      if (target - _lines[line].centre > best) break;
      for (size_t i = static_cast<size_t>(_lines[line].first); i < lineEnd(line); ++i) consider(i);
    }
  }
  return _attributes[static_cast<size_t>(bestIndex)];
}

std::optional<FlowLayoutAttribute> UICollectionViewFlowLayout::LayoutAttributeToSnap(float targetPosition,
                                                                                     float targetRatioOnCell) const {
  std::optional<FlowLayoutAttribute> result;
  float best = std::numeric_limits<float>::infinity();
  for (const FlowLayoutAttribute& attribute : _attributes) {
    const float point = MainStart(attribute) + targetRatioOnCell * MainSize(attribute);
    const float distance = std::fabs(point - targetPosition);
    if (distance < best) {
      best = distance;
      result = attribute;
    }
  }
  return result;
}

// Touching edges do not count as overlap.
bool UICollectionViewFlowLayout::IsAttributeInRect(const FlowLayoutAttribute& attribute, const Engine::Rect& rect) {
  const Engine::Rect& a = attribute.Rect;
  return a.x < rect.x + rect.width && a.x + a.width > rect.x && a.y < rect.y + rect.height && a.y + a.height > rect.y;
}

}  // namespace Velmo::UI
