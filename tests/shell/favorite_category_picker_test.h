#pragma once
// The favourite-category picker over the build's content: the databases, the progression
// records as the start-up loads them, the pictures from the local content server, the picker
// presented without animation over a plain root screen, as the library presents it.
#include <algorithm>
#include <memory>

#include "data/progression/progression_startup.h"
#include "foundation/config/layout_facade.h"
#include "engine/render/camera.h"
#include "foundation/device/device_utility.h"
#include "gems/puppets/puppet_db.h"
#include "shell/favorites/favorite_category_selection_view_controller.h"
#include "tests/browsing/content_screenshot_test.h"

namespace Testing::Shell {

class FavoriteCategoryPickerTest : public Testing::Browsing::ContentScreenshotTest {
 protected:
  using Picker = Velmo::Sparvo::FavoriteCategorySelectionViewController;

  // With the built characters, for Vare's head in the header.
  FavoriteCategoryPickerTest() {
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    auto* bundles = database->GetComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto puppets = bundles->StartRoutine(Velmo::Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
    for (int i = 0; i < 20 && puppets.IsRunning(); ++i) Frame();
  }
  ~FavoriteCategoryPickerTest() override {
    picker.reset();
    root.reset();
  }

  // A phone's screen unless its short side reaches 600 units.
  Picker& ShowPicker(int width = 360, int height = 640) {
    if (picker && picker->presentingViewController()) {
      picker->Dismiss(false);
      Frames(2);
    }
    DeviceScreen(width, height);
    WorldCamera(height);
    using Velmo::Utility::DeviceUtility;
    Velmo::Sparvo::Facade::configIndex().Init(
        std::min(width, height) >= 600 ? DeviceUtility::Device::PAD : DeviceUtility::Device::PHONE,
        width > height ? DeviceUtility::DeviceOrientation::LANDSCAPE : DeviceUtility::DeviceOrientation::PORTRAIT);
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    picker = std::make_shared<Picker>();
    root->Present(picker, false);
    Frames(3);
    return *picker;
  }
  // The camera of the scene's world (the characters), as the game makes it: one world unit per
  // scaled unit.
  static void WorldCamera(int height) {
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(static_cast<float>(height) / 2);
  }
  // A tap on the grid's cell of that category (scrolled into view first).
  void Tap(int index) {
    auto* grid = picker->CollectionView();
    grid->InstantAnimateTo({0, index}, Velmo::UI::UICollectionView::TargetPosition::Center);
    grid->ForceUpdateCells();
    auto* cell = dynamic_cast<Velmo::Sparvo::FavoriteCategorySelectorCell*>(grid->VisibleCellAt({0, index}));
    ASSERT_NE(cell, nullptr) << "cell " << index;
    cell->OnClick();
    Frame();
  }

  std::shared_ptr<Testing::RecordingController> root;
  std::shared_ptr<Picker> picker;
};

}  // namespace Testing::Shell
