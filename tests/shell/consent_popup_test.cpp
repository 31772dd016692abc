// The first-run consent popup and the legal texts it opens: refusing, agreeing, the links, the
// backdrop, and how a legal text scrolls.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/io/settings_store.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/aws/aws_manager.h"
#include "shell/consent/china_agreement_popup_view_controller.h"
#include "shell/consent/china_legal_text_popup_view_controller.h"
#include "tests/shell/consent_screens.h"
#include "ui/controllers/colored_presentation_controller.h"
#include "ui/controllers/colored_presentation_view.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Velmo::Sparvo::ChinaAgreementPopupViewController;
using Velmo::Sparvo::ChinaLegalTextPopupViewController;
using Velmo::UI::Extensions;
using InfoType = ChinaLegalTextPopupViewController::InfoType;

class ConsentPopupTest : public Testing::Shell::ConsentScreenTest {
 protected:
  // Leaves each test with the popup already presented, its animation run, and no agreement stored.
  // The screen size is set before presenting, so the first layout is made for it.
  ConsentPopupTest() : ConsentScreenTest("en") {
    Engine::SettingsStore::DeleteAll();  // the store outlives a test
    // Reset as well as the store, so that the check after agreeing can pass only if the click
    // itself set this flag.
    Velmo::Analytics::AWSManager::SetUserHasAgreedPrivacyPolicy(false);
    Device(Engine::DeviceKind::Phone, 360, 640);
    popup = PresentOverRoot(std::make_shared<ChinaAgreementPopupViewController>());
  }

  Velmo::Sparvo::ChinaAgreementPopupView& View() { return *popup->chinaAgreementPopupView(); }
  std::string Content() { return View().contentText->Text(); }
  static std::string Expanded(const char* key) { return Velmo::Loc::LocalisationPackageExtensions::Localized(key, true); }
  // A screen point on each link of the content text.
  std::map<std::string, Engine::Vector2> LinkPoints() {
    Engine::UI::Label& label = *View().contentText;
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(label.GetRectTransform());
    std::map<std::string, Engine::Vector2> points;
    // Samples the label on a grid, 3 apart across and 4 apart up, starting 1 inside its corner,
    // and keeps the first hit for each link id. A link smaller than the step could be missed,
    // which the caller notices by the number of points.
    for (float y = r.y + 1; y < r.y + r.height; y += 4)
      for (float x = r.x + 1; x < r.x + r.width; x += 3)
        if (auto id = label.FindLinkAt({x, y}); id && !points.count(*id)) points[*id] = {x, y};
    return points;
  }
  // Gives null when nothing is presented or when the presented controller is of another type, so
  // callers assert on it before using it.
  std::shared_ptr<ChinaLegalTextPopupViewController> LegalText() {
    return std::dynamic_pointer_cast<ChinaLegalTextPopupViewController>(popup->presentedViewController());
  }
  // Reads the stored value itself, not the controller's state; a missing key counts as not agreed
  // as long as its default is not 1.
  static bool Agreed() { return Engine::SettingsStore::GetInt("USER_AGREEMENTS") == 1; }

  std::shared_ptr<ChinaAgreementPopupViewController> popup;
};

TEST_F(ConsentPopupTest, ShowsTheFirstTextsOverAnOpaqueBackdropThatTapsDoNotClose) {
  EXPECT_EQ(Content(), Expanded("sparvocn.welcome.popup1.text"));
  EXPECT_EQ(View().agreeButton->Text(), "Agree");
  EXPECT_EQ(View().disagreeButton->Text(), "Disagree");
  // The cast gives null for any other kind of presentation controller, so the assertion below
  // checks which backdrop was chosen.
  auto backdrop = std::dynamic_pointer_cast<Velmo::UI::ColoredPresentationController>(popup->presentationController);
  ASSERT_NE(backdrop, nullptr);
  Tap(Px(180, 20));  // the backdrop under the card
  // Leaves time for a dismissal to run its animation; checking at once could pass even if the tap
  // had started one.
  Frames(30);
  EXPECT_EQ(root->presentedViewController(), popup);
  // The card: min(0.9 x 360, 360) wide, the text 24 under its top, the buttons 35 under it.
  const auto& card = *View().popupContainer;
  EXPECT_NEAR(Extensions::Width(card), 324, 1e-3f);
  EXPECT_NEAR(Extensions::Height(card), 24 + Extensions::Height(View().contentText->GetRectTransform()) + 35 + 48 + 15, 1e-2f);
}

TEST_F(ConsentPopupTest, ARefusalShowsTheSecondTextsAndBumpsThenAgreeingStoresTheAgreementAndCloses) {
  View().disagreeButton->TriggerClick();
  EXPECT_TRUE(popup->hasDisagree());
  EXPECT_EQ(Content(), Expanded("sparvocn.welcome.popup2.text"));
  EXPECT_EQ(View().agreeButton->Text(), "Agree and continue");
  // The click only starts the bump; its scale is read after a frame has run.
  Frame();
  EXPECT_FLOAT_EQ(View().popupContainer->LocalScale().x, 1.1f);
  Frames(7);  // 0.13 s: still held at the bump's scale
  EXPECT_FLOAT_EQ(View().popupContainer->LocalScale().x, 1.1f);
  Frames(12);  // 0.35 s: back
  EXPECT_FLOAT_EQ(View().popupContainer->LocalScale().x, 1);
  // The first refusal changes the texts but neither closes the popup nor stores anything.
  EXPECT_EQ(root->presentedViewController(), popup);
  EXPECT_FALSE(Agreed());

  View().agreeButton->TriggerClick();
  EXPECT_TRUE(Agreed());
  EXPECT_TRUE(Velmo::Analytics::AWSManager::UserHasAgreedPrivacyPolicy());
  // A single frame is enough only because the close is not animated; an animated one would still
  // have the popup presented here.
  Frame();
  EXPECT_EQ(root->presentedViewController(), nullptr) << "closed without its animation";
}

TEST_F(ConsentPopupTest, ASecondRefusalClosesAtOnceWithoutTheAgreement) {
  View().disagreeButton->TriggerClick();
  // Lets the first refusal's bump finish, so that the second click acts on a popup at rest.
  Frames(30);
  View().disagreeButton->TriggerClick();
  Frame();
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(Agreed());
}

TEST_F(ConsentPopupTest, EachLinkOpensItsLegalTextAndClosingItLeavesThePopupAsItWas) {
  // Collected once, before any legal text covers the popup. The points stay good for the second
  // link because closing a legal text leaves the content and its layout as they were.
  const auto points = LinkPoints();
  // Guards the lookups below, as at() throws for a link that the scan did not find.
  ASSERT_EQ(points.size(), 2u);
  const struct {
    const char* link;
    const char* title;
  } cases[] = {{"CGV", "sparvocn.terms.title"}, {"PrivacyPolicy", "sparvocn.privacypolicy.title"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    Tap(points.at(c.link));
    // Lets the legal text finish its opening animation before it is closed, and the same wait
    // after the close lets it go before the presenter is checked.
    Frames(40);
    auto legal = LegalText();
    ASSERT_NE(legal, nullptr);
    // data() holds localisation keys, not translated text, so this comparison does not depend on
    // the language.
    EXPECT_EQ(legal->data().title, c.title);
    legal->OnCloseClick();
    Frames(40);
    EXPECT_EQ(popup->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), popup);
    // Opening a legal text must not count as a refusal: the next click on the disagree button
    // would otherwise close the popup instead of showing the second texts.
    EXPECT_FALSE(popup->hasDisagree());
    EXPECT_EQ(Content(), Expanded("sparvocn.welcome.popup1.text"));
  }
}

TEST_F(ConsentPopupTest, ALegalTextScrollsOnlyWhenHigherThanItsSpace) {
  // Calls the link's handler directly, since the way from a tap to the handler is covered by the
  // link test.
  popup->OnClickPrivacyPolicy();
  Frames(40);
  auto legal = LegalText();
  ASSERT_NE(legal, nullptr);
  auto& view = *legal->chinaPrivacyPopupView();
  // A reference to the live frame, so the same name gives the new height after the second layout
  // below. In the first layout 0.8 x 640 = 512 is above 500, so the 500 applies.
  const auto& scroll = view.contentScrollRect->RectFrame();
  // The long policy: the area stops at min(0.8 x 640, 500) and scrolls with its bar.
  EXPECT_NEAR(Extensions::Height(scroll), 500, 1e-3f);
  EXPECT_TRUE(view.contentScrollRect->vertical());
  EXPECT_TRUE(view.contentScrollRect->verticalScrollbar()->GetGameObject().ActiveSelf());
  EXPECT_NEAR(Extensions::Width(*view.popupContainer), 324, 1e-3f);

  // The text is replaced first and the layout run after it, because the heights below depend on
  // the text's preferred height.
  view.SetData({"A title", "Two short lines."});
  view.SetLayout();
  // Below the limit the area takes the height of its text, which leaves nothing to scroll, so both
  // scrolling and the bar are off.
  EXPECT_NEAR(Extensions::Height(scroll), view.contentText->PreferredHeight(), 1e-3f);
  EXPECT_FALSE(view.contentScrollRect->vertical());
  EXPECT_FALSE(view.contentScrollRect->verticalScrollbar()->GetGameObject().ActiveSelf());
  // The card follows the shrunken area: it ends 15 under the area's bottom edge instead of keeping
  // the height it had for the long text.
  EXPECT_NEAR(Extensions::Height(*view.popupContainer),
              Extensions::GetDistanceFromTopToObjectBottom(scroll) + 15, 1e-2f);
}

TEST_F(ConsentPopupTest, ALegalTextTakesTheTextsOfItsTypeAndRefusesOthers) {
  EXPECT_EQ(ChinaLegalTextPopupViewController(InfoType::USER_AGREEMENTS).data().content, "sparvocn.terms.content");
  EXPECT_EQ(ChinaLegalTextPopupViewController(InfoType::PRIVACY).data().content, "sparvocn.privacypolicy.content");
  // The cast makes a value that is neither of the two types above. The constructor throws for it,
  // so no controller without texts can exist.
  EXPECT_THROW(ChinaLegalTextPopupViewController(static_cast<InfoType>(2)), std::invalid_argument);
}

}  // namespace
