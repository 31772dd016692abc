/*
 * Equips a view's root for scrolling; the image is coloured as it is added, the mask and scroll
 * rect keep their defaults.
 */
#include "ui/collection/collection_template.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::UI {

void AddScrollingListParts(Engine::GameObject& root, Engine::Color background) {
  root.AddComponent<Engine::UI::Image>().SetColor(background);
  root.AddComponent<Engine::UI::RectMask2D>();
  root.AddComponent<VelmoScrollRect>();
}

}  // namespace Velmo::UI
