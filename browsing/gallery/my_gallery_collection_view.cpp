/*
 * Sets up the gallery's list as a vertical flow of preview cells; the items themselves are
 * supplied from outside this class.
 */
#include "browsing/gallery/my_gallery_collection_view.h"

#include "browsing/gallery/my_gallery_cell.h"
#include "engine/core/templates.h"
#include "ui/collection/collection_template.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::Sparvo {
namespace {

// A clear touch area hanging from the top that clips the previews it scrolls vertically.
const Engine::TemplateRegistration kTemplate("MyGalleryCollectionView", [](Engine::GameObject& root) {
  // Kept inactive until the list parts and the view are both in place, then returned to its former
  // state.
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  UI::AddScrollingListParts(root);
  root.AddComponent<MyGalleryCollectionView>();
  root.SetActive(active);
});

}  // namespace

void MyGalleryCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  // The direction is set on the scroll rect as well, to match the vertical layout.
  if (auto* scroll = ScrollRect()) {
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
  }
  RegisterCellType<MyGalleryCollectionViewCell>();
}

}  // namespace Velmo::Sparvo
