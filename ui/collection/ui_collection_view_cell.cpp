/*
 * Sizes a collection cell and switches its object on and off.
 */
#include "ui/collection/ui_collection_view_cell.h"

#include "engine/core/game_object.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

void UICollectionViewCell::SetSize(Engine::Vector2 size) { Extensions::SetSize(RectFrame(), size); }

void UICollectionViewCell::Activate() { GetGameObject().SetActive(true); }

void UICollectionViewCell::Deactivate() { GetGameObject().SetActive(false); }

// The size is set first, so that a subclass's SetLayout can arrange its children within the new
// rectangle.
void UICollectionViewCell::SetSizeAndLayout(Engine::Vector2 size) {
  SetSize(size);
  SetLayout();
}

}  // namespace Velmo::UI
