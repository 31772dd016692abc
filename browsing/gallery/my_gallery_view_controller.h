#pragma once
// MyGalleryViewController: the gallery tab: the player's own creations in three sections chosen
// by the toggles under the title (finished levels, levels in progress, free creations), newest
// first, in a grid of square previews (two a row on phones, three on tablets). A tap opens the
// creation's card, flying the preview from the cell. Every layout pass shows the finished
// levels. The list refreshes lazily: a creation change only marks it, and it is read again at
// the next appearance (a card closing over it is one).
#include <memory>
#include <vector>

#include "browsing/gallery/gallery_section.h"
#include "browsing/gallery/my_gallery_collection_view.h"
#include "browsing/gallery/my_gallery_section_view.h"
#include "data/rows/messages.h"
#include "engine/ui/label.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/messaging/message_callback.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_refreshable.h"

namespace Velmo::Sparvo {

class MyGalleryTitleView : public UI::UIView {
 public:
  Engine::Ref<Engine::UI::Label> _title;
  void Init() override;
};

class MyGalleryViewController : public UI::UIViewController,
                                public UI::IUICollectionViewDelegate,
                                public UI::IUICollectionViewDataSource,
                                public UI::ITabBarControllable,
                                public UI::ITabBarRefreshable {
 public:
  MyGalleryViewController();
  ~MyGalleryViewController() override;

  // Tab.
  std::string TabBarItemLabel() override;
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return tabBarItemSelectedSprite; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return tabBarItemUnselectedSprite; }
  void TabBarOnClickAction() override;
  // The tab tapped again while shown: back to the first previews.
  void TabBarOnRefreshController() override;

  // Data source and delegate.
  int32_t NumberOfSections(UI::UICollectionView&) override { return 1; }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView&, const UI::IndexPath&) override { return itemSize; }
  int32_t NumberOfItemsInSection(UI::UICollectionView&, int32_t) override { return static_cast<int32_t>(creations.size()); }
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}

  void ViewDidLoad() override;
  void SetLayout() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  void UIViewController_OnOrientationDidChange() override;

  // Reads the current section again; InvalidOperationError outside the three sections.
  void RefreshCreations();

  GallerySection CurrentSection() const { return sectionIndex; }
  const std::vector<std::shared_ptr<Creation>>& Creations() const { return creations; }
  Engine::Vector2 ItemSize() const { return itemSize; }
  MyGallerySectionView* SectionView() const { return sectionView.Get(); }
  MyGalleryCollectionView* Grid() const { return collectionView.Get(); }

 private:
  void ComputeItemSize();
  void OnSectionSelected(int index);
  void ReadCreations(int index);

  Engine::Ref<MyGalleryTitleView> titleView;
  Engine::Ref<MyGallerySectionView> sectionView;
  Engine::Ref<MyGalleryCollectionView> collectionView;
  Engine::Vector2 itemSize{100, 100};
  std::vector<std::shared_ptr<Creation>> creations;
  GallerySection sectionIndex = GallerySection::CompleteByNumbers;
  bool creationDidChange = false;
  std::shared_ptr<Engine::Sprite> tabBarItemSelectedSprite, tabBarItemUnselectedSprite;
  UI::MessageCallback<CreationDidChangeMessage> onCreationDidChange_{
      [this](const CreationDidChangeMessage&) { creationDidChange = true; }};
};

}  // namespace Velmo::Sparvo
