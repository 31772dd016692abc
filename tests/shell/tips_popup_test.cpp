// The tips popup: its layer, its layout on phones and tablets, the list of tips with their
// pictures and captions, and how it closes.
#include "shell/popups/tips_popup_view_controller.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "shell/popups/popup_container_on_phone_view.h"
#include "tests/shell/tips_popup_fonts.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/layout/extensions.h"

namespace {

using Velmo::Sparvo::TipsPopupCollectionViewCell;
using Velmo::Sparvo::TipsPopupView;
using Velmo::Sparvo::TipsPopupViewController;
using Velmo::UI::Extensions;
using Velmo::UI::IndexPath;
using DeviceType = Velmo::Utility::DeviceUtility::Device;
using Orientation = Velmo::Utility::DeviceUtility::DeviceOrientation;

// The popup on the 200 x 400 test screen, with the English fonts and the built pictures.
class TipsPopupTest : public Testing::Shell::TipsPopupScreenTest {
 protected:
  TipsPopupTest() : TipsPopupScreenTest("en") {}

  // Sets the device kind and the configuration before it builds the popup, so that the popup's
  // layout is made for that device, then runs enough frames for the animated presentation to end.
  // Each call makes a new root controller.
  std::shared_ptr<TipsPopupViewController> Open(Engine::DeviceKind kind, bool overGame = false) {
    Engine::Device::Current().SetKind(kind);
    Velmo::Sparvo::Facade::configIndex().Init(kind == Engine::DeviceKind::Tablet ? DeviceType::PAD : DeviceType::PHONE,
                                              Orientation::PORTRAIT);
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    auto popup = std::make_shared<TipsPopupViewController>(overGame);
    root->Present(popup, true);
    Frames(40);
    return popup;
  }
  static Velmo::UI::BlurEffectView& Blur(TipsPopupViewController& popup) {
    // Needs a popup that has already been presented with a blur: the result of the cast is used
    // without a null check.
    return *std::dynamic_pointer_cast<Velmo::UI::BlurPresentationController>(popup.presentationController)->EffectView();
  }

  // The controller that presents the popup; the closing tests ask it whether something is still
  // presented.
  std::shared_ptr<Testing::RecordingController> root;
};

TEST_F(TipsPopupTest, OverTheGameScreenThePopupIsDrawnOnTheUILayerElsewhereOnTheDefaultOne) {
  for (const bool overGame : {true, false}) {
    auto popup = Open(Engine::DeviceKind::Phone, overGame);
    EXPECT_EQ(LayerOf(*popup), overGame ? "UI" : "Default");
    // Closed without animation, so one frame is enough before the next round opens a popup over a
    // new root.
    popup->Dismiss(false);
    Frame();
  }
}

TEST_F(TipsPopupTest, OnAPhoneThePopupCoversTheScreenWithItsCloseButtonAndNoCrossOnTheBlur) {
  auto popup = Open(Engine::DeviceKind::Phone);
  TipsPopupView& view = *popup->TipsView();
  // The container has the size of the whole main view, so no blur is left uncovered for a cross,
  // and the popup's own button must close it.
  EXPECT_EQ(Extensions::Size(view.PopupContainer()), Extensions::Size(popup->MainView().RectFrame()));
  EXPECT_FALSE(view.roundedMask->Enabled());
  EXPECT_TRUE(view.popupCloseButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Blur(*popup)._closableButton->GetGameObject().ActiveSelf());
  // The list runs from under the border down to the safe area's bottom, its items twice as
  // wide as high.
  const Velmo::UI::RectFrame& list = popup->CollectionView()->RectFrame();
  // The second of the two margins is the one at the bottom.
  const float bottom = Velmo::Sparvo::Facade::mainConfig().GetMargins(typeid(TipsPopupViewController)).second;
  EXPECT_NEAR(Extensions::Width(list), Extensions::Width(view.PopupContainer()), 1e-3f);
  // The part down to the border's lower edge, the list and the bottom margin must add up to the
  // container's height, with no gap or overlap.
  EXPECT_NEAR(Extensions::GetDistanceFromTopToObjectBottom(view.Border()) + Extensions::Height(list) + bottom,
              Extensions::Height(view.PopupContainer()), 1e-2f);
  // Compared exactly, unlike the sums above: a list 200 wide must give items of 200 x 100.
  EXPECT_EQ(popup->CollectionItemSize(), (Engine::Vector2{Extensions::Width(list), Extensions::Width(list) / 2}));
}

TEST_F(TipsPopupTest, OnATabletThePopupIsARoundedCardClosedFromTheBlurOrItsCross) {
  auto popup = Open(Engine::DeviceKind::Tablet);
  TipsPopupView& view = *popup->TipsView();
  // The expected card size is worked out from the popup's type and the size of the full view, not
  // written as fixed numbers, so it follows the layout rules.
  const auto size = Velmo::Sparvo::TabletPopupSize(typeid(TipsPopupView), Extensions::Size(view.RectFrame()));
  EXPECT_NEAR(Extensions::Width(view.PopupContainer()), size.x, 1e-3f);
  EXPECT_NEAR(Extensions::Height(view.PopupContainer()), size.y, 1e-3f);
  EXPECT_TRUE(view.roundedMask->Enabled());
  EXPECT_FALSE(view.popupCloseButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(Blur(*popup)._closableButton->GetGameObject().ActiveSelf());
  // The cross belongs to the blur behind the card and not to the popup's view, so this checks that
  // a click there reaches the popup and dismisses it.
  Blur(*popup)._closableButton->OnClick.Invoke();
  Frames(40);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(TipsPopupTest, EachShownTipHasItsCaptionAndPackagedPicture) {
  auto popup = Open(Engine::DeviceKind::Phone);
  auto& list = *popup->CollectionView();
  EXPECT_EQ(popup->NumberOfItemsInSection(list, 0), 8);
  int shown = 0;
  for (int item = 0; item < 8; ++item) {
    // An item without a visible cell gives null and is skipped; the count of shown cells keeps the
    // test from passing when the list shows nothing.
    auto* cell = dynamic_cast<TipsPopupCollectionViewCell*>(list.VisibleCellAt({0, item}));
    if (!cell) continue;
    ++shown;
    const auto& tip = Velmo::Sparvo::GameplayTips[static_cast<size_t>(item)];
    EXPECT_EQ(cell->text->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized(tip.TitleLocKey, false));
    // An assertion that ends the test, since the next lines read the texture's name and size.
    ASSERT_NE(cell->background->GetTexture(), nullptr) << tip.ImageName;
    EXPECT_EQ(cell->background->GetTexture()->Name(), tip.ImageName);
    // The pictures have the same two-to-one shape as the list's items, so they fill them without
    // being stretched.
    EXPECT_EQ(cell->background->GetTexture()->Width(), 2 * cell->background->GetTexture()->Height());
  }
  // Items are half as high as wide, so on a screen 200 x 400 each takes 100 and at least three
  // should be in view below the border.
  EXPECT_GE(shown, 3);
}

TEST_F(TipsPopupTest, TheCloseButtonSlidesThePopupAway) {
  auto popup = Open(Engine::DeviceKind::Phone);
  // The click only starts the slide: the view must still be loaded right after it, and be gone
  // from the root and unloaded once the frames have run.
  popup->TipsView()->popupCloseButton->OnClick.Invoke();
  EXPECT_TRUE(popup->IsViewLoaded());
  Frames(40);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(popup->IsViewLoaded());
}

}  // namespace
