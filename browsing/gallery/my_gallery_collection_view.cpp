#include "browsing/gallery/my_gallery_collection_view.h"

#include "browsing/gallery/my_gallery_cell.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/collection/velmo_scroll_rect.h"

namespace Velmo::Sparvo {
namespace {

// A clear touch area hanging from the top that clips the previews it scrolls vertically.
const Engine::TemplateRegistration kTemplate("MyGalleryCollectionView", [](Engine::GameObject& root) {
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  root.AddComponent<Engine::UI::Image>().SetColor({1, 1, 1, 0});
  root.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = root.AddComponent<UI::VelmoScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  root.AddComponent<MyGalleryCollectionView>();
  root.SetActive(active);
});

}  // namespace

void MyGalleryCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  RegisterCellType<MyGalleryCollectionViewCell>();
}

}  // namespace Velmo::Sparvo
