#pragma once
// MyGemsViewController: the gem tab (tab 2). Above, a carousel of special cards, one per gem
// index level (the last level is the coming-soon card); below, the main pack's gems by cut,
// one title and one row per cut, and the count of all gems. Every appearance rebuilds the data
// from the save database and takes the next batch of the new-gem queue: those gems show as new,
// stand first, and fly from their places into the gauge of the level in progress while a touch
// catcher keeps touches out. A full gauge turns the card into a gift that unlocks the level's
// special gem. Gems and cards open their gem cards.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gem_collection/my_gems/gem_card_selection_delegate.h"
#include "gem_collection/my_gems/my_gems_collection_view.h"
#include "gem_collection/my_gems/my_gems_datas.h"
#include "gem_collection/my_gems/my_gems_special_gem_collection_view.h"
#include "gem_collection/my_gems/my_gems_title_view.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_refreshable.h"

namespace Velmo::Sparvo {

class MyGemsViewController : public UI::UIViewController,
                             public UI::IUICollectionViewDataSource,
                             public UI::IUICollectionViewDelegate,
                             public IGemCardSelectionDelegate,
                             public UI::ITabBarControllable,
                             public UI::ITabBarRefreshable {
 public:
  static constexpr const char* kSelectedSprite = "gems_icon_on@3x";
  static constexpr const char* kUnselectedSprite = "gems_icon_off@3x";

  MyGemsViewController();

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewWillUnload() override;
  void SetLayout() override;
  void UIViewController_OnOrientationDidChange() override;

  int32_t NumberOfSections(UI::UICollectionView& collection) override;
  Engine::Vector2 ItemSizeFor(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  int32_t NumberOfItemsInSection(UI::UICollectionView& collection, int32_t sectionIndex) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}

  void OnGiftClicked(const std::string& gemId) override;
  void OnSpecialGemSelected(const std::string& gemId) override;

  std::string TabBarItemLabel() override;
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return selectedSprite_; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return unselectedSprite_; }
  void TabBarOnClickAction() override;
  // The tab tapped again: the list back to its top in 0.5 s.
  void TabBarOnRefreshController() override;

  // What the screen shows.
  const std::vector<GemShapeListData>& ShapeListDatas() const { return _gemShapeListDatas; }
  const std::vector<GlyptarSpecialData>& SpecialListDatas() const { return _gemSpecialListDatas; }
  int CurrentSpecialGemIndex() const { return _currentSpecialGemIndex; }
  int UnlockGemCount() const { return _unlockGemCount; }
  int TotalGemCount() const { return _totalGemCount; }
  MyGemsCollectionView* GemCollectionView() const { return _gemCollectionView.Get(); }
  MyGemsSpecialGemCollectionView* SpecialGemCollectionView() const { return _specialGemCollectionView.Get(); }

 private:
  void ComputeItemSizes();
  void SetPermanentData();
  void LoadDatas();
  void AdaptLayout();
  void AnimateGauge();
  Engine::Vector3 GetItemWorldPosition(int section, int item);
  void OnSpecialGemAnimationEnd(int count);
  void OpenGemCard(const GemItemData& item);
  int RecapSection() const { return static_cast<int>(_gemShapeListDatas.size()); }

  Engine::Ref<MyGemsTitleView> _titleView;
  Engine::Ref<MyGemsSpecialGemCollectionView> _specialGemCollectionView;
  Engine::Ref<MyGemsCollectionView> _gemCollectionView;
  GemCategories _gemCategories;
  std::vector<GemShapeListData> _gemShapeListDatas;
  std::vector<GlyptarSpecialData> _gemSpecialListDatas;
  std::map<std::string, float> _scrollPositions;
  bool isInitialized = false;
  int _newUnlockGemCount = 0;
  int _currentSpecialGemIndex = 0;
  int _unlockGemCount = 0;
  int _totalGemCount = 0;
  int _sectionCount = 0;
  Engine::Vector2 titleItemSize{80, 60};
  Engine::Vector2 recapItemSize{80, 100};
  Engine::Vector2 categoryItemSize{80, 100};
  Engine::Vector2 specialGemCollectionSize{80, 150};
  float timeAtGlyptarOpening = 0;
  bool isGlyptarOpen = false;
  std::shared_ptr<Engine::Sprite> selectedSprite_, unselectedSprite_;
};

// The gem cards the tab opens (null while none can be made).
namespace MyGemsCards {
std::shared_ptr<UI::UIViewController> GemCard(const Gems::GemInfos& gem, bool isUnlocked);
std::shared_ptr<UI::UIViewController> SpecialGemCard(const std::string& gemId);
}  // namespace MyGemsCards

}  // namespace Velmo::Sparvo
