// The cross-promotion card and the update card, presented over a launcher on the build's
// content: their answers, their fallbacks and the addresses the update card agrees to open.
#include <gtest/gtest.h>

#include "browsing/library/category_grid_view_controller.h"
#include "browsing/library/popups/duzorozu_popup_view_controller.h"
#include "browsing/library/popups/new_banner_popup_view_controller.h"
#include "data/library/library_data.h"
#include "browsing/library/popups/update_checker_popup_view_controller.h"
#include "engine/platform/url_opener.h"
#include "tests/browsing/launcher_test_support.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/typed_views/param_controller_bank.h"
#include "ui/controllers/blur_presentation_controller.h"

namespace {

using Velmo::Sparvo::DuzorozuPopupViewController;
using Velmo::Sparvo::UpdateCheckerPopupViewController;

// Presents the cards over the launcher, answers them by invoking their buttons or their blur
// directly, and checks where each answer went. Answers records the delegate's calls in order and
// dismisses nothing, which shows whether a card leaves the screen by itself. The update card is
// checked twice: its address rule alone, without a screen, and then its button against the list of
// opened addresses.
class Answers : public DuzorozuPopupViewController::IDecline {
 public:
  void OnSuccess() override { calls.push_back("success"); }
  void OnDecline() override { calls.push_back("decline"); }
  std::vector<std::string> calls;
};

class LibraryPopupsTest : public Testing::Launcher::LauncherTest {
 protected:
  // The delegate is set before the card is presented and is a plain pointer that remains the
  // caller's. Passing null gives a card without a delegate.
  std::shared_ptr<DuzorozuPopupViewController> PresentCard(Answers* answers) {
    auto popup = std::make_shared<DuzorozuPopupViewController>(DuzorozuPopupViewController::PresentationData("#E80184", "#E80184", "#BD006B"));
    popup->LogicDeleguate = answers;
    launcher->Present(popup, false);
    Frames(2);
    return popup;
  }
  // The cast is unchecked, so this is only for a card that has been presented and uses the blur
  // presentation.
  Velmo::UI::BlurPresentationController& Blur(Velmo::UI::UIViewController& popup) {
    return static_cast<Velmo::UI::BlurPresentationController&>(*popup.presentationController);
  }
};

// Without refuse button the blur and the cross decline, the button accepts; the delegate
// dismisses, so the card stays until it does.
TEST_F(LibraryPopupsTest, TheCrossPromotionCardsAnswersGoToItsDelegate) {
  Answers answers;
  auto popup = PresentCard(&answers);
  EXPECT_FALSE(popup->Data().HasRefuseButton());
  EXPECT_FALSE(popup->View()->buttonRefuse->GetGameObject().ActiveSelf());
  popup->View()->buttonAccept->OnClick.Invoke();
  auto* blur = Blur(*popup).EffectView();
  ASSERT_TRUE(blur);
  blur->OnClick();
  EXPECT_EQ(answers.calls, (std::vector<std::string>{"success", "decline"}));
  // Even after both answers the card is still presented, since this delegate only takes notes.
  EXPECT_EQ(launcher->presentedViewController(), popup);
}

TEST_F(LibraryPopupsTest, ACrossPromotionCardWithoutDelegateDismissesItselfAndSaysSo) {
  auto popup = PresentCard(nullptr);
  Engine::LogCapture log;
  // With nobody to pass the answer to, the card closes itself and logs a warning, hence the log
  // capture started just before.
  popup->OnButtonAcceptClickAction();
  Seconds(1);
  EXPECT_FALSE(launcher->presentedViewController());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no LogicDeleguate set"));
}

TEST_F(LibraryPopupsTest, TheCrossPromotionCardIsAtMost400Wide) {
  Answers answers;
  auto popup = PresentCard(&answers);
  const Engine::Vector2 screen = popup->View()->RectFrame().Size();
  EXPECT_FLOAT_EQ(popup->View()->notificationCard->Size().x, std::min(0.79f * std::min(screen.x, screen.y), 400.0f));
  auto& frame = popup->View()->RectFrame();
  // With both anchors at the centre, the size delta set below is the whole size of the view and no
  // longer depends on its parent.
  frame.SetAnchorMin({0.5f, 0.5f});
  frame.SetAnchorMax({0.5f, 0.5f});
  // The shorter side counts: 0.79 of 768 is about 607 and is cut to 400, while 0.79 of 480 is
  // 379.2 and stays below the limit.
  for (const auto& [size, width] : {std::pair{Engine::Vector2{1024, 768}, 400.0f}, std::pair{Engine::Vector2{600, 480}, 0.79f * 480}}) {
    frame.SetSizeDelta(size);  // landscape screens: the height decides
    popup->View()->SetLayout();
    EXPECT_FLOAT_EQ(popup->View()->notificationCard->Size().x, width);
  }
}

// The button opens the collection's grid over the card, whose back button ends the discovery;
// the cross ends it too, and the blur does nothing.
TEST_F(LibraryPopupsTest, TheNewCollectionCardOpensTheCollectionsGrid) {
  Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
  Velmo::Sparvo::LibraryData library;
  library.LoadModels();
  ASSERT_FALSE(library.BannerCollectionsDatas().empty());
  const auto banner = library.BannerCollectionsDatas()[0];
  int ended = 0;
  // The action only counts its calls. It dismisses nothing, so the grid must still be there after
  // its back button.
  auto popup = std::make_shared<Velmo::Sparvo::NewBannerPopupViewController>(banner, [&] { ++ended; });
  launcher->Present(popup, false);
  Frames(2);
  EXPECT_EQ(popup->View()->title->Text(), banner.SparvoCategory->Label());
  EXPECT_EQ(popup->View()->button->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("newcollection.popup.button"));
  popup->View()->button->OnClick.Invoke();
  Seconds(1);
  auto grid = std::dynamic_pointer_cast<Velmo::Sparvo::CategoryGridViewController>(popup->presentedViewController());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->Category()->id, banner.SparvoCategory->id);
  grid->HeaderView()->OnBack.Invoke();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(popup->presentedViewController(), grid) << "the caller dismisses";
  Blur(*popup).EffectView()->OnClick();
  EXPECT_EQ(ended, 2);
  // Dismissing from the launcher takes away the card together with the grid above it, leaving room
  // for the second card.
  launcher->Dismiss(false);
  Frames(2);

  // Without an end action the grid's back button still goes back.
  auto plain = std::make_shared<Velmo::Sparvo::NewBannerPopupViewController>(banner, nullptr);
  launcher->Present(plain, false);
  Frames(2);
  plain->View()->button->OnClick.Invoke();
  Seconds(1);
  auto plainGrid = std::dynamic_pointer_cast<Velmo::Sparvo::CategoryGridViewController>(plain->presentedViewController());
  ASSERT_TRUE(plainGrid);
  // With a null action, the same back button has to remove the grid itself, which takes a moment.
  plainGrid->HeaderView()->OnBack.Invoke();
  Seconds(1);
  EXPECT_FALSE(plain->presentedViewController());
}

TEST(UpdateCheckerPopup, OnlySecureAndStoreAddressesOpen) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"https://play.google.com/store/apps/details?id=com.velmo.sparvo", true},
               {"market://details?id=com.velmo.sparvo", true},
               {"http://play.google.com/store/apps/details?id=x", false},
               {"javascript:alert(1)", false},
               {"file:///data/data/app", false},
               {"intent://x#Intent;end", false},
               {"https://", false},
               {"https:///path", false},
               {"https://evil.example/a b", false},
               {"HTTPS://example.com", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(UpdateCheckerPopupViewController::IsOpenableDownloadUrl(c.url), c.opens) << c.url;
}

TEST_F(LibraryPopupsTest, TheUpdateCardsButtonOpensTheStoreOrRefusesTheAddress) {
  // The two addresses differ only in their scheme, so the scheme alone decides between opening and
  // refusing.
  for (const std::string url : {"https://store.example/sparvo", "http://store.example/sparvo"}) {
    SCOPED_TRACE(url);
    auto popup = std::make_shared<UpdateCheckerPopupViewController>(url);
    launcher->Present(popup, true);
    Seconds(1);
    // Counted just before the click, because addresses opened earlier stay in the list.
    const size_t before = Engine::UrlOpener::Opened().size();
    Engine::LogCapture log;
    popup->View()->button->OnClick.Invoke();
    // No frame runs between the click and this check, so the card has to be gone by the time the
    // click returns, whether or not the address is accepted.
    EXPECT_FALSE(launcher->presentedViewController()) << "dismissed at once";
    if (url.starts_with("https")) {
      ASSERT_EQ(Engine::UrlOpener::Opened().size(), before + 1);
      EXPECT_EQ(Engine::UrlOpener::Opened().back(), url);
    } else {
      EXPECT_EQ(Engine::UrlOpener::Opened().size(), before);
      EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Refused to open the update address"));
    }
    Frames(2);
  }
}

}  // namespace
