// The account banner on a phone and on a tablet, in English and Chinese: its layout rules,
// its three taps, and how it looks.
#include <gtest/gtest.h>

#include "browsing/library/library_account_banner_view.h"
#include "engine/platform/device.h"
#include "foundation/device/device_utility.h"
#include "tests/browsing/browsing_screenshots.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace {

using Velmo::Sparvo::LibraryAccountBannerView;
using Velmo::UI::Extensions;

struct Language {
  const char* code;
};

// Each test shows one banner on one device through Check, which goes from measurements to the
// screenshot to the taps.
class LibraryAccountBannerTest : public Testing::Browsing::BrowsingScreenshotTest,
                                 public ::testing::WithParamInterface<Language> {
 protected:
  LibraryAccountBannerTest() : BrowsingScreenshotTest(GetParam().code) {}

  LibraryAccountBannerView& Show(int width, int height, bool tablet) {
    // The kind is set before the view exists, and the check after it catches a device class
    // remembered from an earlier test in the same run.
    Engine::Device::Current().SetKind(tablet ? Engine::DeviceKind::Tablet : Engine::DeviceKind::Phone);
    EXPECT_EQ(Velmo::Utility::DeviceUtility::IsTablet(), tablet);
    auto& canvas = Screen(width, height);
    auto& view = Velmo::UI::UIFactory::Create<LibraryAccountBannerView>(&canvas.GetTransform());
    view.RectFrame().SetAnchoredPosition({0, -40});
    // The layout is asked for explicitly once the view has its parent and position; the
    // measurements in Check depend on it.
    view.SetLayout();
    Frames(2);
    return view;
  }
  static float Right(const Velmo::UI::RectFrame& rect) { return rect.AnchoredPosition().x + rect.Size().x; }
  // Anchored y grows upwards, so a view further down has a negative y. A text at y = -25 with
  // height 60 ends at 85, and a button 10 below it sits at y = -95.
  static float Bottom(const Velmo::UI::RectFrame& rect) { return -rect.AnchoredPosition().y + rect.Size().y; }


  struct Device {
    // Also the name of the reference picture.
    const char* name;
    int width, height;
    bool tablet;
  };
  // The device is read once per run: one device per test.
  void Check(const Device& s) {
    auto& view = Show(s.width, s.height, s.tablet);
    // On the phone 340 units: 136 for the left sticker and 204 for the text. On the tablet 1004:
    // 200.8 for the left sticker and 602.4 for the text, which leaves 200.8 for the right one.
    const float container = s.width - 20.0f;
    EXPECT_FLOAT_EQ(Extensions::Width(*view.container), container);
    EXPECT_FLOAT_EQ(Extensions::Width(*view.infoContainer), 0.6f * container);
    EXPECT_FLOAT_EQ(Extensions::Width(*view.leftStickerContainer), (s.tablet ? 0.2f : 0.4f) * container);
    EXPECT_FLOAT_EQ(view.infoContainer->AnchoredPosition().x, Right(*view.leftStickerContainer));
    EXPECT_EQ(view.rightStickerContainer->GetGameObject().ActiveSelf(), s.tablet);
    if (s.tablet) {
      EXPECT_FLOAT_EQ(view.rightStickerContainer->AnchoredPosition().x, Right(*view.infoContainer));
    }

    // The text from 25 down, the button 10 under it, 25 under the button the card ends.
    auto& description = view.description->GetRectTransform();
    auto& button = view.button->GetRectFrame();
    EXPECT_FLOAT_EQ(-description.AnchoredPosition().y, 25);
    // The text keeps 20 units free within its column, so on the phone it is at most 184 wide.
    EXPECT_LE(Extensions::Width(description), 0.6f * container - 20);
    EXPECT_FLOAT_EQ(-button.AnchoredPosition().y, Bottom(description) + 10);
    // The height follows from the text: a longer translation pushes the button down, and the card
    // and sticker box grow with it.
    EXPECT_FLOAT_EQ(Extensions::Height(*view.infoContainer), Bottom(button) + 25);
    EXPECT_FLOAT_EQ(Extensions::Height(view.RectFrame()), Extensions::Height(*view.container));
    EXPECT_FLOAT_EQ(Extensions::Height(*view.leftStickerContainer), Extensions::Height(*view.container));
    if (s.tablet) {
      EXPECT_LE(Extensions::Width(button), 220);
    }
    EXPECT_LE(Extensions::Width(button), Extensions::Width(description) + 0.01f);
    // Stickers keep their pictures' proportions inside their boxes.
    auto& sticker = view.leftSticker->GetRectTransform();
    EXPECT_LE(Extensions::Width(sticker), Extensions::Width(*view.leftStickerContainer) + 0.01f);
    EXPECT_LE(Extensions::Height(sticker), Extensions::Height(*view.leftStickerContainer) + 0.01f);
    const auto picture = view.leftSticker->GetSprite()->GetRect();
    // The ratio is compared with the sprite's own, so a sticker stretched to fill its box would
    // fail.
    EXPECT_NEAR(Extensions::Width(sticker) / Extensions::Height(sticker), picture.width / picture.height, 0.01f);

    // Taken before the taps, so that no pressed state gets into the picture.
    EXPECT_TRUE(MatchesBrowsing(s.name));

    int buttons = 0, closes = 0;
    view.OnButtonClick += [&] { ++buttons; };
    view.OnCloseButtonClick += [&] { ++closes; };
    Tap(CentreOf(button));
    Tap(CentreOf(*view.leftStickerContainer));  // the card itself
    Tap(CentreOf(view.closeButton->GetRectFrame()));
    Frames(2);
    // The button and the card body raise the same event, hence two. The close button must not
    // count as a tap on the card as well, which would make it three.
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(closes, 1);
  }
};

TEST_P(LibraryAccountBannerTest, OnAPhone) { Check({"account_banner_phone", 360, 640, false}); }
TEST_P(LibraryAccountBannerTest, OnATablet) { Check({"account_banner_tablet", 1024, 768, true}); }

// The names must be unique and free of hyphens, so the language code is not used directly.
INSTANTIATE_TEST_SUITE_P(Languages, LibraryAccountBannerTest, ::testing::Values(Language{"en"}, Language{"zh-CN"}),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
