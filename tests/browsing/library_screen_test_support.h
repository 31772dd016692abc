#pragma once
// The library as the third tab of the launcher tests' tab bar (the test launcher and a plain
// tab before it), over the build's content database, with the disk cache of pictures, the
// progression records loaded, the agreements accepted and the tutorial already played.
#include <memory>
#include <string>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/library/new_library_view_controller.h"
#include "data/progression/progression_startup.h"
#include "foundation/images/disk_cache.h"
#include "data/progression/user_progression.h"
#include "foundation/prefs/player_props.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/messaging/message_bus.h"

namespace Testing::Library {

class LibraryScreenTest : public Launcher::LauncherTest {
 protected:
  explicit LibraryScreenTest(bool tutorialPlayed = true) {
    Engine::GameObject::Create("Cache").AddComponent<Velmo::Sparvo::DiskCache>().Init();
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    Velmo::Sparvo::UserProgression::SetIsTutorialPlayed(tutorialPlayed);
    Velmo::Sparvo::PlayerProps::SetHasValidatedUserAgreements(true);
    library = std::make_shared<Velmo::Sparvo::NewLibraryViewController>();
    tabs->AddController(library);
  }
  ~LibraryScreenTest() override {
    library.reset();
    if (auto* cache = Velmo::Sparvo::DiskCache::Instance()) cache->WaitForWrites();
  }

  // The library's tab selected (its first appearance).
  void ShowLibrary() {
    tabs->SetSelectedIndex(libraryTab);
    Frames(3);
  }
  void ShowOtherTab() {
    tabs->SetSelectedIndex(1);
    Frames(3);
  }

  bool BackHandled() {
    Velmo::Sparvo::AndroidBackButtonPressedMessage message;
    Velmo::UI::MessageBus::Send(message);
    return message.Handled();
  }
  void ScrollGrid(float y) {
    auto* grid = library->LibraryCollectionView();
    grid->SetContentRectFramePosY(y);
    grid->ScrollRect()->onValueChanged().Invoke({0, 0});
    Frame();
  }
  // A tap on a chip: the row applies its rule, then the chip's data hears of it.
  void TapTag(int index) {
    auto& chip = *library->TagSelector()->cellsData[static_cast<size_t>(index)];
    const auto previous = chip.State;
    library->TagSelector()->OnCellClick(index);
    chip.OnClick(Velmo::Components::HorizontalTagSelectorClickParams(index, previous, chip.State));
  }
  float ContentY() { return library->LibraryCollectionView()->Content().AnchoredPosition().y; }

  // The grid's cell of an artwork of the selected tag, scrolled to the middle of the screen.
  Velmo::Sparvo::SparvoViewCell* CellOf(const std::string& drawingId) {
    auto* grid = library->LibraryCollectionView();
    const auto& cells = grid->CellsData();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
      if (cells[static_cast<size_t>(i)].Drawing && cells[static_cast<size_t>(i)].Drawing->id == drawingId) {
        grid->InstantAnimateTo({0, i}, Velmo::UI::UICollectionView::TargetPosition::Center);
        grid->ScrollRect()->onValueChanged().Invoke({0, 0});
        Frames(2);
        return dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(grid->VisibleCellAt({0, i}));
      }
    return nullptr;
  }

  static constexpr int libraryTab = 2;
  std::shared_ptr<Velmo::Sparvo::NewLibraryViewController> library;
};

}  // namespace Testing::Library
