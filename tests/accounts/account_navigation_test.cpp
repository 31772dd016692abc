// The account navigation over real screens and the account server, the header's stacking, the
// tablet popup size and the error popup.
#include <gtest/gtest.h>

#include "accounts/client_account_view_controller.h"
#include "accounts/error_popup_view_controller.h"
#include "accounts/profile_account_view_controller.h"
#include "accounts/signin_account_view_controller.h"
#include "accounts/ui_tablet_helpers.h"
#include "accounts/velmo_connect_header_view.h"
#include "foundation/localisation/localization_manager.h"
#include "tests/accounts/account_screen_test.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_factory.h"

namespace {

using namespace Velmo::Connect;
using Type = ClientAccountData::Type;
using Velmo::UI::Extensions;

// Fixture for tests of the real screens on the navigation stack. Stack turns the entries into
// short names, bottom first, so a whole stack can be compared in one expectation; PresentedCount
// from the base gives the number of screens actually presented, which can lag behind while a
// dismissal is animated.
class AccountNavigationTest : public Testing::AccountScreenTest {
 protected:
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (const auto& entry : Navigation::Instance()->Controllers()) {
      // The entries hold their screens weakly. An expired one locks to null, matches none of the
      // casts and is listed as "other".
      auto screen = entry.screen.lock();
      if (auto client = std::dynamic_pointer_cast<ClientAccountViewController>(screen))
        names.push_back("client " + std::to_string(static_cast<int>(client->Type())));
      else if (std::dynamic_pointer_cast<SigninAccountViewController>(screen)) names.push_back("signin");
      else if (std::dynamic_pointer_cast<ProfileAccountViewController>(screen)) names.push_back("profile");
      else names.push_back("other");
    }
    return names;
  }
};

// The stack is told apart by type as well as by screen: a second client form of another type is
// added, while a type already present is returned to.
TEST_F(AccountNavigationTest, AStackedTypeIsReturnedToANewTypeStacksAndTheRootsDismissEmpties) {
  Open();
  ASSERT_NE(Top<SigninAccountViewController>(), nullptr) << "signed out: the sign-in screen is the root";
  auto navigation = Navigation::Instance();
  navigation->Present<ClientAccountScreen>(true, Type::MailConnexion);
  Settle();
  navigation->Present<ClientAccountScreen>(true, Type::ForgotPassword);
  Settle();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"signin", "client 0", "client 5"}));
  // The sign-in root and the two forms.
  EXPECT_EQ(PresentedCount(), 3);

  navigation->Present<ClientAccountScreen>(true, Type::MailConnexion);
  // Read before Settle: the stack shrinks at once, while the count of presented screens is checked
  // after the animation has finished.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"signin", "client 0"})) << "the form already in the stack comes back";
  Settle();
  EXPECT_EQ(PresentedCount(), 2);
  EXPECT_EQ(Top<ClientAccountViewController>()->Type(), Type::MailConnexion);

  // Two calls in a row without settling between them, one for the remaining form and one for the
  // root, so the second must work while the first is still animating.
  navigation->Dismiss(true);
  navigation->Dismiss(true);
  Settle();
  EXPECT_EQ(PresentedCount(), 0);
  EXPECT_EQ(Navigation::Instance(), nullptr) << "the stack goes with its last screen";
}

// Goes through the sign-out form's own button, so the closing of the screens is set off by the
// real action and not by the test.
TEST_F(AccountNavigationTest, TheSignedInRootIsTheProfileAndASignOutClosesEveryScreen) {
  // Comes before Open, because the root screen depends on whether somebody is signed in at that
  // moment.
  SignUp("ada@example.org");
  Open();
  auto root = Top<ProfileAccountViewController>();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->ChecksGameVersion()) << "the root profile never shows the outdated alert";
  Navigation::Instance()->Present<ClientAccountScreen>(true, Type::Signout);
  Settle();
  auto signout = Top<ClientAccountViewController>();
  ASSERT_NE(signout, nullptr);
  signout->View()->SubmitButton()->OnClick.Invoke();
  // The sign-out is answered over several frames. The screens are counted after a further Settle,
  // when their dismissals have ended.
  ASSERT_TRUE(Pump([&] { return !VelmoConnect::IsUserSignedIn(); }));
  Settle();
  EXPECT_EQ(PresentedCount(), 0);
  EXPECT_EQ(Navigation::Instance(), nullptr);
}

// Covers two calls with nothing to act on: Dismiss on an empty stack does nothing, and
// PresentSelector without a delegate leaves a warning in the log.
TEST_F(AccountNavigationTest, AnEmptyStackIgnoresDismissAndASelectorNeedsItsDelegate) {
  // Made directly over the origin and not through Open, so it starts without a root screen.
  auto navigation = std::make_shared<VelmoConnectNavigationController>(Origin());
  navigation->Dismiss(true);
  EXPECT_TRUE(navigation->Controllers().empty());
  SignUp("ada@example.org");
  auto profile = std::make_shared<ProfileAccountViewController>();
  Origin()->Present(profile, false);
  // The profile is passed twice because it fills both roles, the controller to present from and
  // the delegate that gets the selection.
  VelmoConnectNavigationController::PresentSelector(*profile, *profile);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No birth-date selector is plugged in"));
  void* seen = nullptr;
  VelmoConnect::PresentBirthdateSelectorDelegate = [&](void* controller, IBirthGemSelectorLogicDelegate&) {
    seen = controller;
  };
  VelmoConnectNavigationController::PresentSelector(*profile, *profile);
  // The delegate receives the controller as an untyped pointer, so its address is all that can be
  // compared.
  EXPECT_EQ(seen, profile.get());
}

// In these cases the height is nine tenths of the view's height, held to the view's width: 0.9 x
// 820 = 738 fits, while 0.9 x 1180 = 1062 is cut to 820. The width is 414, but 375 on the view
// that is 500 wide.
TEST(UITabletHelpersTest, PopupSizes) {
  struct Case {
    Engine::Vector2 view, expected;
  } cases[] = {{{1180, 820}, {414, 738}}, {{820, 1180}, {414, 820}}, {{500, 700}, {375, 500}}, {{1024, 600}, {414, 540}}};
  for (const Case& c : cases) {
    // The same rect serves for both arguments, so the cases do not tell the two apart.
    const Engine::Rect rect{0, 0, c.view.x, c.view.y};
    EXPECT_EQ(UITabletHelpers::ComputePopupSizeForTablet(rect, rect), c.expected) << c.view.x << " x " << c.view.y;
  }
}

// One header is reused for all the cases, so SetData and SetLayout must also bring back a part
// that the case before had hidden.
TEST_F(AccountNavigationTest, TheHeaderStacksWhatItHasUnderTheLogo) {
  auto& header = Velmo::UI::UIFactory::Create<VelmoConnectHeaderView>(&canvas.GetTransform());
  header.SetRenderingCanvas(&canvas);
  // A fixed width at which the short texts stay on one line, as the expected positions count one
  // line for each.
  Extensions::SetWidth(header.RectFrame(), 200);
  // Read from the view, so the expected positions follow the logo's real height.
  const float logo = Extensions::Height(*header.logo);
  struct Case {
    const char* title;
    const char* subtitle;
    const char* link;
    float titleTop, subtitleTop, linkTop;  // -1: hidden
  };
  // Top edges from the header's top, in units of the fixed font: one line of size 19 is 22.8
  // high, of size 15 is 18.
  const float t = 22.8f, s = 18;
  // The first text starts 13 under the logo if it is the title, otherwise 7. With all three, the
  // link is at logo + 13 + 22.8 + 18 = logo + 53.8; without the subtitle it moves up to logo +
  // 35.8.
  const Case cases[] = {
      {"Title", "Sub", "Link", logo + 13, logo + 13 + t, logo + 13 + t + s},
      {"Title", "", "Link", logo + 13, -1, logo + 13 + t},
      {"", "Sub", "Link", -1, logo + 7, logo + 7 + s},
      {"", "", "Link", -1, -1, logo + 7},
      {"Title", "Sub", "", logo + 13, logo + 13 + t, -1},
  };
  for (const Case& c : cases) {
    VelmoConnectHeaderData data;
    data.Title = c.title;
    data.SubTitle = c.subtitle;
    data.SubTitleLink = c.link;
    data.LinkAction = [] {};
    header.SetData(data);
    header.SetLayout();
    const auto top = [](const Velmo::UI::RectFrame& rect) {
      // A hidden part reports -1, the same marker the cases use, so one comparison checks both
      // visibility and position.
      return rect.GetGameObject().ActiveSelf() ? -rect.AnchoredPosition().y : -1.0f;
    };
    const std::string name = std::string(c.title) + "/" + c.subtitle + "/" + c.link;
    EXPECT_NEAR(top(Extensions::GetRectFrame(*header.title)), c.titleTop, 0.01) << name;
    EXPECT_NEAR(top(Extensions::GetRectFrame(*header.subtitle)), c.subtitleTop, 0.01) << name;
    EXPECT_NEAR(top(*header.linkContainer), c.linkTop, 0.01) << name;
    // Hidden parts enter as -1 plus a line height, at most 21.8. Each case shows a text that ends
    // at logo + 25 or lower, so they never decide the maximum.
    const float lowest = std::max({c.titleTop + t, c.subtitleTop + s, c.linkTop + s, logo});
    EXPECT_NEAR(Extensions::Height(header.RectFrame()), c.link[0] || c.subtitle[0] || c.title[0] ? lowest : logo, 0.01)
        << name;
  }
  // A link without an action is not shown.
  VelmoConnectHeaderData data;
  data.SubTitleLink = "Link";
  header.SetData(data);
  header.SetLayout();
  EXPECT_FALSE(header.linkContainer->GetGameObject().ActiveSelf());
}

// The popup has a single way out, its button; the blur behind it takes the tap but must not
// dismiss.
TEST_F(AccountNavigationTest, TheErrorPopupShowsItsKeyAndOnlyItsButtonClosesIt) {
  auto popup = std::make_shared<ErrorPopupViewController>("internet.required");
  Origin()->Present(popup, true);
  Settle();
  ErrorPopupView& view = *popup->View();
  EXPECT_EQ(view.title->Text(), Velmo::Loc::LocalizationManager::Localize("internet.required"));
  EXPECT_EQ(view.button->Text(), Velmo::Loc::LocalizationManager::Localize("ok"));
  const float width = Extensions::Width(*view.popupContainer);
  // On a screen 375 wide the popup is 0.8 x 375 = 300 wide and its button 0.57 x 300 = 171.
  EXPECT_NEAR(width, 0.8f * 375, 0.01);
  EXPECT_NEAR(Extensions::Width(*view.buttonContainer), 0.57f * width, 0.01);
  // The button hangs below the title, so its position grows with the title's height and a longer
  // error text pushes it down.
  EXPECT_NEAR(-view.buttonContainer->AnchoredPosition().y,
              ErrorPopupView::titleMargin + Extensions::Height(Extensions::GetRectFrame(*view.title)) + 30, 0.01);
  auto* blur = static_cast<Velmo::UI::BlurPresentationController*>(popup->presentationController.get());
  ASSERT_NE(blur->EffectView(), nullptr);
  Engine::UI::PointerEventData tap;
  // The handler is called directly, so the tap surely reaches the blur and not something above it.
  blur->EffectView()->OnPointerClick(tap);
  // Lets a dismissal started by mistake run to its end, so the check below would notice it.
  Settle();
  EXPECT_EQ(Top<ErrorPopupViewController>(), popup) << "a tap on the blur does not close it";
  view.button->OnClick.Invoke();
  Settle();
  EXPECT_EQ(PresentedCount(), 0);
}

}  // namespace
