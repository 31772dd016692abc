// The ad agreement popup: its card sized from the main configuration for its type and hung
// below the safe area's top, the privacy policy opened in the browser, the acceptance and the
// animation events.
#include "services/ads/ad_agreement_popup.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "tests/ui_components/component_test.h"

namespace {

using Velmo::Sparvo::AdAgreementPopup;
using Velmo::UI::Extensions;
using Utility = Velmo::Utility::DeviceUtility;

class AdAgreementPopupTest : public Testing::ComponentTest {};

TEST_F(AdAgreementPopupTest, TheCardFollowsTheMainConfigurationAndHangsBelowTheSafeAreaTop) {
  struct Case {
    Utility::Device device;
    int widthPx, heightPx, insetTopPx;
    // Sizes are in canvas units, two pixels each: 720 px is 360 units, 0.9 of which is 324. On the
    // tablet 0.9 of 768 would be 691.2, so the limit of 520 applies. The height is 0.92 of the
    // resulting width in both cases.
    float cardWidth, cardHeight, top;
  } cases[] = {
      {Utility::Device::PHONE, 720, 1480, 48, 324, 324 * 0.92f, 24},  // 360 x 740: 0.9 of the width
      {Utility::Device::PAD, 1536, 2048, 0, 520, 520 * 0.92f, 0},     // 768 x 1024: the maximum width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widthPx);
    // The screen, its insets and the configuration are all set before the popup is created and
    // laid out, because the card's size and place depend on them.
    Engine::Device::Current().SetResolution(c.widthPx, c.heightPx);
    Engine::Device::Current().SetInsets({c.insetTopPx, 0, 0, 0});
    Velmo::Sparvo::Facade::configIndex().Init(c.device, Utility::DeviceOrientation::PORTRAIT);
    Frame();
    auto& popup = AdAgreementPopup::Create(canvas.GetTransform());
    popup.SetRenderingCanvas(&canvas);
    popup.SetLayout();
    const auto& card = *popup.popupContainer;
    EXPECT_NEAR(Extensions::Width(card), c.cardWidth, 1e-3);
    EXPECT_NEAR(Extensions::Height(card), c.cardHeight, 1e-3);
    const Engine::Rect cardRect = Velmo::UI::RectExtensions::GetWorldRect(card);
    // World y grows upwards, so the gap is the screen height minus the card's top edge. It is in
    // pixels, hence twice the expected units: 24 becomes 48.
    EXPECT_NEAR(c.heightPx - cardRect.YMax(), c.top * 2, 0.5) << "pixels below the screen's top";
    // Removed at once, so that the next pass lays out its popup on a canvas without this one.
    Engine::DestroyImmediate(&popup.GetGameObject());
  }
}

TEST_F(AdAgreementPopupTest, PolicyOpensThePrivacyPolicyAndAcceptRaisesItsEvent) {
  auto& popup = AdAgreementPopup::Create(canvas.GetTransform());
  int accepted = 0, animations = 0;
  popup.OnAccepted.Subscribe([&] { ++accepted; });
  popup.OnAnimationComplete.Subscribe([&] { ++animations; });
  // The handler tells the buttons apart by the one passed in, so no touch is needed here.
  popup.OnButtonClick(*popup._btnPolicy);
  EXPECT_EQ(Engine::UrlOpener::Opened(), (std::vector<std::string>{Velmo::Sparvo::Facade::mainConfig().policyURL}));
  EXPECT_EQ(accepted, 0);
  popup.OnButtonClick(*popup._btnAccept);
  EXPECT_EQ(accepted, 1);
  popup.OnOpenCompleted();
  popup.OnCloseCompleted();
  // Opening and closing raise the same event, so one of each makes two.
  EXPECT_EQ(animations, 2);
}

}  // namespace
