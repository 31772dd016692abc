/*
 * Sets up the gem tab for tests that play through visits to it. A test first fills the save
 * database and the queue, then shows the tab bar, then switches between the library and the gem
 * tab, each switch to the gems being a new visit that may reveal a batch. The level manager held
 * here feeds the tab, and the helpers read back what the tab shows: revealed gems, cards, flying
 * icons and the badge.
 */
#pragma once
// The gem tab in the main tab bar over the build's content: the packaged levels (counts 10, 25,
// 45, ...), the save database's unlocks and the new-gem queue.
#include <gtest/gtest.h>

#include "data/databases/sparvo_db.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/my_gems/my_gems_gem_row.h"
#include "gem_collection/my_gems/my_gems_special_gem_cell.h"
#include "gem_collection/my_gems/new_gem_icon.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "gems/catalogue/pack_extensions.h"
#include "shell/tabbar/my_gems_view_controller.h"
#include "tests/support/language_and_gem_bundles.h"
#include "tests/shell/tab_bar_test.h"
#include "ui/tabbar/badge.h"
#include "ui/layout/extensions.h"
#include "ui/tabbar/tab_bar_item.h"

namespace Testing::GemTab {

using Testing::Browsing::Language;
using Velmo::Sparvo::GemShapeListData;
using Velmo::Sparvo::GlyptarLevelManager;
using Velmo::Sparvo::MyGemsDatas;
using Velmo::Sparvo::MyGemsSpecialGemCollectionViewCell;
using Velmo::Sparvo::MyGemsViewController;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::SparvoGemPopupController;
using Velmo::Sparvo::SpecialGemCardState;
using State = SpecialGemCardState;

class MyGemsTest : public Testing::Shell::TabBarTest {
 protected:
  MyGemsTest() {
    // The gems drawn with their materials and embosses.
    Testing::LoadGemBundles(app);
    for (const auto* gem : Velmo::Gems::PackExtensions::Gems(Velmo::Gems::PACK::sparvo)) mainPack.push_back(gem->key);
    levels = GlyptarLevelManager::FromResource(Velmo::Sparvo::Facade::mainConfig().glyptar_config_path);
  }

  // Seven gems seen before, five more queued: a to e.
  void UnlockSevenSeenAndFiveQueued() {
    // The order matters: the first seven go in before Init and so count as seen, while the next
    // five pass through the manager and are queued. With a first level of 10 gems, the first visit
    // reveals three and leaves two.
    SparvoDB::UnlockGems(Ids(0, 7));
    levels->Init();
    levels->UnlockedGems(Ids(7, 12), "GameViewController", true);
  }
  std::vector<std::string> Ids(size_t from, size_t to) const {
    return {mainPack.begin() + static_cast<std::ptrdiff_t>(from), mainPack.begin() + static_cast<std::ptrdiff_t>(to)};
  }
  // The gem tab must be the controller at index 2, since the cast result is dereferenced
  // unchecked. The two frames let the tab appear before it is read.
  MyGemsViewController& ShowGems() {
    tabs->SelectGlyptar();
    Frames(2);
    return *std::dynamic_pointer_cast<MyGemsViewController>(tabs->Controllers()[2]);
  }
  void ShowLibrary() {
    tabs->SetSelectedIndex(0);
    Frames(2);
  }
  // Sorted by key, because the new gems are spread over the rows of their cuts; expected lists
  // have to be sorted too.
  static std::vector<std::string> Revealed(const MyGemsViewController& gems) {
    std::vector<std::string> ids;
    for (const auto& shape : gems.ShapeListDatas())
      for (const auto& item : shape.GemItemDatas())
        if (item.isNew) ids.push_back(item.gemInfos->key);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Null when the card is scrolled out of view, so callers check it first.
  static MyGemsSpecialGemCollectionViewCell* Card(const MyGemsViewController& gems, int index) {
    return dynamic_cast<MyGemsSpecialGemCollectionViewCell*>(
        gems.SpecialGemCollectionView()->VisibleCellAt(Velmo::UI::IndexPath(0, index)));
  }
  size_t FlyingIcons() { return app.GetScene().FindObjectsOfType<Velmo::Sparvo::NewGemIcon>(true).size(); }
  // A finger down and up at that screen point.
  void Tap(Engine::Vector2 pixels) {
    // Press and release need a frame each, or the interface would never see the finger down.
    Engine::Input::Current().Press(1, pixels);
    Frame();
    Engine::Input::Current().Release(1, pixels);
    Frame();
  }
  // Sixty frames make a second. The added 0.5 rounds to the nearest frame, so 0.6 seconds gives 36
  // even if the product falls just below it.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  int Badge() const { return tabs->GetItem(MenuItem::Glyptar)->badge->Value(); }

  std::vector<std::string> mainPack;
  std::unique_ptr<GlyptarLevelManager> levels;
};

}  // namespace Testing::GemTab
