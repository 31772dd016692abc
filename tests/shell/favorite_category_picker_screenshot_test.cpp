// Headless screenshots of the favourite-category picker on a phone, in English and Chinese,
// with two picks, and of onboarding over it: Vare's hello before his halo.
#include <gtest/gtest.h>

#include "shell/onboarding/onboarding_view_controller.h"
#include "tests/shell/favorite_category_picker_test.h"

namespace {

class PickerScreenshotTest : public Testing::Shell::FavoriteCategoryPickerTest {
 protected:
  // Until every shown cell has its picture.
  void WaitForPictures() {
    std::vector<Velmo::UI::UICollectionViewCell*> cells;
    picker->CollectionView()->GetVisibleCells(cells);
    EXPECT_TRUE(Testing::PumpUntil(app, [&] {
      for (auto* cell : cells)
        if (Velmo::Sparvo::ImageProvider::IsLoadPending(
                static_cast<Velmo::Sparvo::FavoriteCategorySelectorCell*>(cell)->previewLoadingId))
          return false;
      return true;
    }));
    // The pictures take a varying number of frames: Vare's idle starts again from its first pose.
    if (auto* vare = picker->HeaderView()->vare.Get()) vare->SetPuppetBehavior(Velmo::Puppet::VareFrontHeadbandStarsPuppet::Behavior::Popup);
    Frames(30);
  }
};

TEST_P(PickerScreenshotTest, WithTwoPicksOnAPhone) {
  ShowPicker(360, 640);
  Tap(1);
  Tap(0);
  picker->CollectionView()->InstantAnimateTo({0, 0}, Velmo::UI::UICollectionView::TargetPosition::Front);
  picker->CollectionView()->ForceUpdateCells();
  WaitForPictures();
  EXPECT_TRUE(MatchesIn("shell", "favorite_category_picker"));
}

TEST_P(PickerScreenshotTest, OnboardingSaysHelloOverThePicker) {
  ShowPicker(360, 640);
  picker->Dismiss(false);
  Frames(2);
  picker = std::make_shared<Picker>();
  picker->InstantPresentOnboarding = true;
  root->Present(picker, false);
  Frames(3);
  ASSERT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::OnboardingViewController>(picker->presentedViewController()), nullptr);
  Frames(150);  // the opening, Vare's entrance and the first step's fades
  EXPECT_TRUE(MatchesIn("shell", "onboarding_hello"));
}

INSTANTIATE_TEST_SUITE_P(Languages, PickerScreenshotTest,
                         ::testing::Values(Testing::Browsing::Language{"en"}, Testing::Browsing::Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code) == "en" ? "en" : "zh"; });

}  // namespace
