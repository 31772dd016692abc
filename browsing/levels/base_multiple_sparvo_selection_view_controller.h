#pragma once
// BaseMultipleSparvoSelectionViewController: a launcher showing the levels of one artwork as a
// carousel of level cards, with the four level actions (start, continue, share, and restart
// after a confirmation). Subclasses give the card size. The level last touched is the carousel's
// position at every appearance and the source of the picture's flight into the game. The
// carousel reloads at an appearance only when a creation changed while the screen was hidden.
#include <memory>
#include <optional>
#include <vector>

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "browsing/levels/multiple_sparvo_selection_cell.h"
#include "browsing/levels/multiple_sparvo_selection_collection_view.h"
#include "data/rows/messages.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/controllers/validation_awaiter.h"
#include "ui/messaging/message_callback.h"

namespace Velmo::Sparvo {

class BaseMultipleSparvoSelectionViewController : public SparvoLauncherUIViewController,
                                                  public UI::IUICollectionViewDataSource,
                                                  public ISelectionDelegate,
                                                  public UI::IValidationAwaiter {
 public:
  ~BaseMultipleSparvoSelectionViewController() override;

  // Data source: one section of the levels shown, every card itemSize.
  int32_t NumberOfSections(UI::UICollectionView&) override { return 1; }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView&, const UI::IndexPath&) override { return itemSize; }
  int32_t NumberOfItemsInSection(UI::UICollectionView&, int32_t) override { return static_cast<int32_t>(byNumbers.size()); }
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;

  void StartByNumbers(const std::shared_ptr<ByNumbers>& level, UI::VelmoButton& button) override;
  void RestartByNumbers(const std::shared_ptr<Creation>& creation) override;
  void ShareByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) override;
  void ContinueByNumbers(const std::shared_ptr<Creation>& creation, UI::VelmoButton& button) override;
  void OnAnswer(UI::UIViewController& answeringController, bool isValidated) override;

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewWillUnload() override;
  void SetLayout() override;

  // The card of a level (negative counts as 0; a level not shown as the first), which also
  // becomes the level last touched; none when that card is not on screen.
  std::optional<CellTransitionData> TransitionDataFor(int index);
  std::optional<CellTransitionData> TransitionDataFor(const std::shared_ptr<ByNumbers>& level);

  int LastIndex() const { return lastIndex; }
  const std::vector<std::shared_ptr<ByNumbers>>& Levels() const { return byNumbers; }
  Engine::Vector2 ItemSize() const { return itemSize; }
  MultipleSparvoSelectionCollectionView* Carousel() const { return multipleSparvoSelectionCollectionView.Get(); }
  const std::shared_ptr<Creation>& SelectedCreation() const { return selectedCreation; }

 protected:
  BaseMultipleSparvoSelectionViewController(std::shared_ptr<Velmo::Sparvo::Drawing> drawing,
                                            GameViewControllerQuitCallback onGameViewControllerQuit);
  virtual void ComputeItemSize() = 0;
  // The card of an item; subclasses may build theirs otherwise.
  virtual UI::UICollectionViewCell& BuildCellAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath);
  void UpdateSparvoSelectionCollectionScrollable();

  Engine::Ref<MultipleSparvoSelectionCollectionView> multipleSparvoSelectionCollectionView;
  CellConfig cellConfig;
  std::shared_ptr<Velmo::Sparvo::Drawing> drawing;
  std::vector<std::shared_ptr<ByNumbers>> byNumbers;
  Engine::Vector2 itemSize{400, 400};
  bool isInitialized = false;
  bool creationDidChange = false;
  std::shared_ptr<Creation> selectedCreation;
  GameViewControllerQuitCallback onGameViewControllerQuit;
  int lastIndex = 0;

 private:
  UI::MessageCallback<CreationDidChangeMessage> onCreationMessageReceived_{
      [this](const CreationDidChangeMessage&) { creationDidChange = true; }};
};

}  // namespace Velmo::Sparvo
