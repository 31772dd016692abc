#include "engine/render/soft_keyboard_drawing.h"

#include <climits>

#include "engine/render/sorting_layers.h"

namespace Engine::Render {

void DrawSoftKeyboard(DrawList& list, int widthPx, int heightPx) {
  DrawState state;
  state.sortingLayer = SortingLayers::TopLayer();
  state.sortingOrder = INT_MAX;
  const float w = static_cast<float>(widthPx), h = static_cast<float>(heightPx);
  list.AddRect(state, {0, 0, w, h}, {210, 214, 220, 255});
  // Four rows of keys in the upper 88% of the panel (the rest is the gesture bar): ten letters,
  // nine letters, shift + seven letters + delete, and symbols, space and enter.
  const float gap = w * 0.012f;
  const float rowHeight = h * 0.88f / 4;
  const float keyWidth = (w - gap * 11) / 10;
  const Color32 key{255, 255, 255, 255}, action{172, 178, 190, 255}, enter{72, 132, 240, 255};
  const auto row = [&](int index, float left, int count) {
    const float y = h - (index + 1) * rowHeight + gap / 2;
    for (int i = 0; i < count; ++i)
      list.AddRect(state, {left + i * (keyWidth + gap), y, keyWidth, rowHeight - gap}, key);
    return y;
  };
  row(0, gap, 10);
  row(1, gap + (keyWidth + gap) / 2, 9);
  const float third = row(2, gap + (keyWidth + gap) * 1.5f, 7);
  const float wide = keyWidth * 1.5f - gap / 2;
  list.AddRect(state, {gap, third, wide, rowHeight - gap}, action);
  list.AddRect(state, {w - gap - wide, third, wide, rowHeight - gap}, action);
  const float bottom = h - 4 * rowHeight + gap / 2;
  list.AddRect(state, {gap, bottom, wide, rowHeight - gap}, action);
  list.AddRect(state, {gap * 2 + wide, bottom, w - 4 * gap - 2 * wide, rowHeight - gap}, key);
  list.AddRect(state, {w - gap - wide, bottom, wide, rowHeight - gap}, enter);
}

}  // namespace Engine::Render
