#pragma once
// CategoryGridViewController: the full-screen grid of a category's artworks, of a list of
// levels (a gem's) or of free creations, under a header with the category's colour, title and
// counter. It is presented over the library, the collections and the gem popups.
//
// A category that unlocks its artworks one by one ("banner" schedule) has one status per
// artwork: AVAILABLE and MISSED artworks show their picture; the next one to unlock (PENDING)
// shows its number with a sparkling border and reveals itself when tapped; the later ones
// (NO) show their number at half opacity and, tapped, say why they are locked. A sister
// application's category lists the levels of its artworks: each level reads the status of its
// own artwork, so an artwork with several levels shows its status on each of them. It ends in
// a coming-soon line, and a locked level there offers the sister application instead.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/library/category_grid_collection_view.h"
#include "browsing/library/category_grid_view.h"
#include "browsing/library/popups/duzorozu_popup_view_controller.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "data/rows/messages.h"
#include "data/rows/sparvo_category.h"
#include "services/analytics/analytics_description_context.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/messaging/message_callback.h"

namespace Velmo::Sparvo {

class SparvoViewCell;

class CategoryGridViewController : public SparvoLauncherUIViewController,
                                   public UI::IUICollectionViewDataSource,
                                   public UI::IUICollectionViewDelegate,
                                   public DuzorozuPopupViewController::IDecline {
 public:
  enum class MODE { DRAWING = 0, BYNUMBERS = 1, FREE_CREATION = 2 };
  using Status = SparvoCategory::DrawingBannerStatus;

  static constexpr const char* kAnalyticsContextId = "CategoryGridViewController";
  // The sister-app card's colours: title, then the button's gradient.
  static constexpr const char* SisterAppMainColor = "#E80184";
  static constexpr const char* SisterAppTopColor = "#E80184";
  static constexpr const char* SisterAppBottomColor = "#BD006B";
  static constexpr float CellGap = 8;

  explicit CategoryGridViewController(std::string title);
  // Levels without category (a gem's).
  CategoryGridViewController(std::vector<std::shared_ptr<ByNumbers>> byNumbers, std::string title);
  // A category's released artworks with its schedule; a sister application's lists their levels.
  explicit CategoryGridViewController(const SparvoCategory& category);
  // Artworks without category.
  CategoryGridViewController(std::vector<std::shared_ptr<Drawing>> drawings, std::string title);
  ~CategoryGridViewController() override;

  // Free creations on these artworks, without category.
  void SetFreeCreationDrawingIds(std::vector<std::string> ids);

  MODE Mode = MODE::DRAWING;
  std::vector<std::shared_ptr<Drawing>> drawings;
  std::vector<std::shared_ptr<ByNumbers>> byNumbers;
  std::vector<std::string> creationDrawingIds;
  // The header's back button: dismisses this screen animated unless replaced.
  std::function<void()> OnBackButtonClicked;
  // Runs `action` after what the back button already does.
  void AppendOnBackButtonClicked(std::function<void()> action);

  // The items of the current mode; std::logic_error for a mode outside the three.
  int NumbersOfSparvoCells() const;
  bool IsComingSoonCell(const UI::IndexPath& indexPath) const;
  // The artwork's position of an item (its own in a grid of artworks, its artwork's in a grid of
  // levels), and its status; none without schedule.
  int DrawingIndexAt(int item) const;
  std::optional<Status> StatusAt(int item) const;

  void RevealAt(const UI::IndexPath& indexPath);
  void RefreshFocusParticles();
  void SetCategoryGridHeader();
  void SetLayout() override;

  // The message of a locked artwork at that position: complete the previous one first when the
  // previous position is locked too (always at position 0), else come back tomorrow.
  static std::string LockedMessageKey(const std::vector<Status>& statuses, int drawingIndex);

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  void ViewWillUnload() override;
  void UIViewController_OnOrientationDidChange() override { SetLayout(); }

  int32_t NumberOfSections(UI::UICollectionView& view) override;
  Engine::Vector2 ItemSizeFor(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  int32_t NumberOfItemsInSection(UI::UICollectionView& view, int32_t section) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView& view, const UI::IndexPath& indexPath) override;
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}

  // The sister-app card's answers.
  void OnSuccess() override;
  void OnDecline() override;

  // For the screens around it and for tests.
  const std::optional<SparvoCategory>& Category() const { return category; }
  const std::vector<Status>& BannerStatus() const { return bannerStatus; }
  bool IsContentFromActiveBanner() const { return isContentFromActiveBanner; }
  bool EnableComingSoon() const { return enableComingSoon; }
  const std::optional<UI::IndexPath>& CurrentlyAnimatedIndexPath() const { return currentlyAnimatedIndexPath; }
  Engine::Vector2 ItemSize() const { return itemSize; }
  CategoryGridView* HeaderView() const { return categoryGridHeaderView.Get(); }
  CategoryGridCollectionView* CollectionView() const { return collectionView.Get(); }

 private:
  Engine::Color GridColor() const;
  void OnAppLogoClicked();
  void ReactClickDrawingCell(const UI::IndexPath& indexPath, SparvoViewCell& cell);
  void ReactClickByNumbersCell(const UI::IndexPath& indexPath, SparvoViewCell& cell);
  void ReactClickCustomCreationCell(const UI::IndexPath& indexPath, SparvoViewCell& cell);
  void ReactCategoryLockedSparvo(const std::shared_ptr<Drawing>& drawing, int drawingIndex);
  void ShowLockedMessage(int drawingIndex);
  void OpenSelection(const std::shared_ptr<Drawing>& drawing, SparvoViewCell& cell);
  void StartLevel(const std::shared_ptr<ByNumbers>& level, SparvoViewCell& cell);
  void StartDrawing(const std::shared_ptr<Drawing>& drawing, SparvoViewCell& cell);
  void ReloadOtherLevelsOf(int drawingIndex, int item);
  void OpenSisterApp(const char* context);

  std::optional<SparvoCategory> category;
  std::string title;
  bool isContentFromActiveBanner = false;
  std::vector<Status> bannerStatus;
  // For the levels of a category: the position of each level's artwork in `drawings`.
  std::vector<int> levelDrawingIndexes;
  bool enableComingSoon = false;
  std::optional<UI::IndexPath> currentlyAnimatedIndexPath;
  bool isInitialized = false;
  bool creationDidChange = false;
  Engine::Vector2 itemSize{0, 0};

  Engine::Ref<CategoryGridView> categoryGridHeaderView;
  Engine::Ref<CategoryGridCollectionView> collectionView;
  std::shared_ptr<Analytics::AnalyticsDescriptionContext::CategoryContext> context;
  UI::MessageCallback<CreationDidChangeMessage> onCreationDidChange;
};

}  // namespace Velmo::Sparvo
