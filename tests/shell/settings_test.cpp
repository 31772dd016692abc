// The settings screen: its sections, what its toggles change, its buttons, the build label and
// its debug gesture, and its layout on a phone and on a tablet.
#include <gtest/gtest.h>

#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "engine/platform/url_opener.h"
#include "engine/sdk/analytics_sdk.h"
#include "foundation/config/build_config.h"
#include "foundation/config/layout_facade.h"
#include "foundation/prefs/player_props.h"
#include "data/progression/user_local_progression.h"
#include "engine/platform/local_notifications.h"
#include "shell/notifications/notifications_utils.h"
#include "shell/consent/china_legal_text_popup_view_controller.h"
#include "shell/popups/popup_container_on_phone_view.h"
#include "shell/popups/tips_popup_view_controller.h"
#include "shell/settings/settings_view_controller.h"
#include "tests/services/analytics_recorder.h"
#include "tests/shell/consent_screens.h"
#include "tests/ui/theming/shipped_themes.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/layout/extensions.h"

namespace {

using Velmo::Sparvo::PlayerProps;
using Velmo::Sparvo::SettingsCellDataType;
using Velmo::Sparvo::SettingsViewController;
using Velmo::UI::Extensions;
using Velmo::UI::IndexPath;
using Kind = SettingsCellDataType;

// The fixture clears the settings store, applies the default theme and presents the settings
// screen over a root controller. Tests then drive it in two ways: by calling the controller's
// setters and selection methods directly, or by sending a tap or a button click through its view.
// Results are read back from the player properties, the settings store, the recorded analytics
// events and whatever controller is presented afterwards.
class SettingsTest : public Testing::Shell::ConsentScreenTest {
 protected:
  SettingsTest() : ConsentScreenTest("en") {
    Engine::SettingsStore::DeleteAll();  // the store outlives a test
    themes.Use("Default");
  }
  // The device is set before the controller is made, so the screen is built for that kind and
  // size. The defaults are the phone size; the tablet test passes its own.
  std::shared_ptr<SettingsViewController> Open(Engine::DeviceKind kind, int width = 360, int height = 640) {
    Device(kind, width, height);
    return PresentOverRoot(std::make_shared<SettingsViewController>());
  }
  // Counts the calls in the SDK's own recorder, not in the analytics member. A call without an
  // event_id reads as an empty string, so it doesn't count towards a named event.
  static int DesignEvents(const std::string& id) {
    int n = 0;
    for (const auto& call : Engine::Sdk::AnalyticsSdk::Recorder().CallsNamed("DesignEvent"))
      if (call.value("event_id", "") == id) ++n;
    return n;
  }

  Testing::ShippedThemes themes;
  Testing::AnalyticsRecorder analytics;
};

TEST_F(SettingsTest, ThreeSectionsOfTitledCellsEachItemSizedByItsKind) {
  auto screen = Open(Engine::DeviceKind::Phone);
  // The sections are compared as ordered lists, so moving a cell fails the test just as a missing
  // one does. Adding a cell also shifts the index paths that the tests below use.
  const auto& sections = screen->collectionData();
  const struct {
    const char* title;
    std::vector<std::pair<std::string, Kind>> cells;
  } expected[] = {
      {"help.support", {{"tutorial", Kind::Button}, {"tips", Kind::Button}, {"contact.us", Kind::Button}, {"contact.us.payment", Kind::Button}}},
      {"parameters", {{"darkmode", Kind::Toggle}, {"music", Kind::Toggle}, {"sounds", Kind::Toggle}, {"settings.vibrations", Kind::Toggle}, {"notifications", Kind::Toggle}}},
      {"legal", {{"terms", Kind::Button}, {"privacy.policy", Kind::Button}, {Velmo::Sparvo::BuildConfig::RegistrationNumber(), Kind::Button}}},
  };
  // This has to stop the test on a mismatch, because the loop uses the section number as an index
  // into expected and an extra section would read past its end.
  ASSERT_EQ(sections.size(), std::size(expected));
  auto& list = *screen->settingsView()->collectionView;
  for (size_t s = 0; s < sections.size(); ++s) {
    EXPECT_EQ(sections[s].TitleTextKey, expected[s].title);
    std::vector<std::pair<std::string, Kind>> cells;
    for (const auto& cell : sections[s].CellDatas) cells.emplace_back(cell.TextKey, cell.Type);
    EXPECT_EQ(cells, expected[s].cells) << expected[s].title;
    // The list shows one item more than the section has cells, because item 0 is the section's
    // title. The cell at position n of CellDatas is therefore item n + 1: music is the second
    // parameter, at index 1, and is addressed as IndexPath(1, 2).
    EXPECT_EQ(screen->NumberOfItemsInSection(list, static_cast<int32_t>(s)), static_cast<int32_t>(cells.size()) + 1);
  }
  const float width = screen->collectionWidth();
  EXPECT_NEAR(width, 360, 1e-3f);
  // Item 0 is a title and is 60 high; the toggle checked next is 50. Both take the full width of
  // the list.
  EXPECT_EQ(screen->ItemSizeFor(list, IndexPath(0, 0)), (Engine::Vector2{width, 60}));
  EXPECT_EQ(screen->ItemSizeFor(list, IndexPath(1, 2)), (Engine::Vector2{width, 50}));
  // The table above takes the registration number from the same function as the screen, so an
  // empty number would match itself there. This check rules that out.
  EXPECT_FALSE(Velmo::Sparvo::BuildConfig::RegistrationNumber().empty());
}

TEST_F(SettingsTest, EachToggleChangesItsValueOnceAndNothingForTheValueItHas) {
  auto screen = Open(Engine::DeviceKind::Phone);
  // The starting values are the opposite of each row's target below, so the first set in a row
  // repeats the present value and the second one changes it.
  PlayerProps::SetMusic(false);
  PlayerProps::SetSounds(true);
  PlayerProps::SetHaptic(true);
  const struct {
    const char* name;
    std::function<void(bool)> set;
    std::function<bool()> value;
    bool to;
    const char* event;  // sent when it changes
  } toggles[] = {
      {"music", [&](bool v) { screen->SetMusic(v); }, &PlayerProps::Music, true, "music_unmuted"},
      {"sounds", [&](bool v) { screen->SetSounds(v); }, &PlayerProps::Sounds, false, "sfx_muted"},
      {"vibrations", [&](bool v) { screen->SetHaptic(v); }, &PlayerProps::Haptic, false, "haptic_muted"},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.name);
    // Clearing for each row leaves only that row's events to compare. For music, SetMusic(false)
    // must send nothing and SetMusic(true) must send exactly music_unmuted.
    analytics.Clear();
    t.set(!t.to);  // the value it has
    EXPECT_TRUE(analytics.names.empty());
    t.set(t.to);
    EXPECT_EQ(t.value(), t.to);
    EXPECT_EQ(analytics.names, std::vector<std::string>{t.event});
  }
  // The store keeps the switches as integers, 1 for on and 0 for off. These are the end values of
  // the rows above: music on, sounds and haptics off.
  EXPECT_EQ(Engine::SettingsStore::GetInt("SETTINGS_MUSIC_KEY"), 1);
  EXPECT_EQ(Engine::SettingsStore::GetInt("SETTINGS_SOUND_KEY"), 0);
  EXPECT_EQ(Engine::SettingsStore::GetInt("SETTINGS_HAPTIC_KEY"), 0);

  // The theme: dark on, then on again (nothing), then off.
  screen->SetDarkMode(true);
  EXPECT_TRUE(SettingsViewController::IsDarkModeEnabled());
  screen->SetDarkMode(true);
  // Two calls with true leave one event, which shows that the repeated one was ignored.
  EXPECT_EQ(DesignEvents("theme_change:Dark"), 1);
  screen->SetDarkMode(false);
  EXPECT_FALSE(SettingsViewController::IsDarkModeEnabled());
  // Switching dark mode off is reported under the name of the theme it returns to, Default.
  EXPECT_EQ(DesignEvents("theme_change:Default"), 1);

  // The notification switch goes through the permission flow, without a tick of its own.
  using Velmo::Sparvo::UserLocalProgression;
  // The notification helper gets its getter and setter here, so that the switch reads and writes
  // the flag which the checks below read from UserLocalProgression.
  Velmo::Notifications::NotificationsUtils::Initialize({}, &UserLocalProgression::AreNotificationsEnabled,
                                                       &UserLocalProgression::SetAreNotificationsEnabled);
  // The permission is already granted, so switching on can end with the flag set.
  Engine::LocalNotifications::SetPermission(Engine::NotificationPermission::Allowed);
  UserLocalProgression::SetAreNotificationsEnabled(false);
  analytics.Clear();
  screen->SetNotifications(false);
  // The frames give a late event time to arrive before the test concludes that switching off what
  // is already off sent nothing.
  Frames(3);
  EXPECT_TRUE(analytics.names.empty());
  screen->SetNotifications(true);
  // Switching on is checked after some frames because it runs through the permission flow.
  // Switching off below is checked at once, without a frame in between.
  Frames(3);
  EXPECT_TRUE(UserLocalProgression::AreNotificationsEnabled());
  screen->SetNotifications(false);
  EXPECT_FALSE(UserLocalProgression::AreNotificationsEnabled());
  EXPECT_EQ(analytics.names, (std::vector<std::string>{"notification_enabled", "notification_disabled"}));
  EXPECT_EQ(analytics.last["notification_enabled"], (std::map<std::string, std::string>{{"source", "Other"}}));
}

TEST_F(SettingsTest, AShownToggleShowsTheCurrentValueWithoutChangingItAndATapFlipsIt) {
  // Set before the screen opens, so the toggle has to pick the value up when its cell is shown.
  PlayerProps::SetMusic(true);
  auto screen = Open(Engine::DeviceKind::Phone);
  auto& list = *screen->settingsView()->collectionView;
  // The cast gives null when no cell is visible at that path or when it is of another type, and
  // the check below stops the test before the pointer is used.
  auto* music = dynamic_cast<Velmo::Sparvo::SettingsCollectionViewCell*>(list.VisibleCellAt(IndexPath(1, 2)));
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->cellData().TextKey, "music");
  EXPECT_TRUE(music->_toggle->isOn());
  EXPECT_TRUE(analytics.names.empty()) << "showing the value is no change";
  // The tap lands on the toggle's centre on the screen, so this covers the way from input to
  // property, unlike the direct setter calls of the previous test.
  Tap(CentreOf(Engine::UI::RequireRectTransform(music->_toggle->GetGameObject())));
  EXPECT_FALSE(PlayerProps::Music());
  EXPECT_EQ(analytics.names, std::vector<std::string>{"music_muted"});
}

TEST_F(SettingsTest, ButtonsRunTheirActionsWhenSelectedAndTitlesOrTogglesDoNothing) {
  auto screen = Open(Engine::DeviceKind::Phone);
  auto& list = *screen->settingsView()->collectionView;
  // The list of opened URLs is compared relative to its length here, so entries already in it do
  // no harm.
  const size_t opened = Engine::UrlOpener::Opened().size();
  // Item 0 of the first section is its title, and item 1 of the second is the dark mode toggle.
  // Selecting either must present nothing and open no URL.
  screen->DidSelectItemAt(list, IndexPath(0, 0));
  screen->DidSelectItemAt(list, IndexPath(1, 1));
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  EXPECT_EQ(Engine::UrlOpener::Opened().size(), opened);

  screen->DidSelectItemAt(list, IndexPath(0, 4));  // the customer-service chat
  screen->DidSelectItemAt(list, IndexPath(2, 3));  // the registration number
  // Both URLs must be there before they are read by index on the next lines.
  ASSERT_EQ(Engine::UrlOpener::Opened().size(), opened + 2);
  EXPECT_EQ(Engine::UrlOpener::Opened()[opened], Velmo::Sparvo::BuildConfig::CustomerServiceChatURL());
  EXPECT_EQ(Engine::UrlOpener::Opened()[opened + 1], Velmo::Sparvo::BuildConfig::RegistrationLookupURL());

  // Items 1 and 2 of the legal section are the terms and the privacy policy. Both open the same
  // kind of popup, told apart by its title.
  for (const auto& [item, title] : {std::pair{1, "sparvocn.terms.title"}, std::pair{2, "sparvocn.privacypolicy.title"}}) {
    screen->DidSelectItemAt(list, IndexPath(2, item));
    Frames(40);
    auto legal = std::dynamic_pointer_cast<Velmo::Sparvo::ChinaLegalTextPopupViewController>(screen->presentedViewController());
    ASSERT_NE(legal, nullptr);
    EXPECT_EQ(legal->data().title, title);
    // The popup is closed and given frames to go, so that the next round finds its own popup as
    // the presented controller and not this one.
    legal->OnCloseClick();
    Frames(40);
  }
  screen->DidSelectItemAt(list, IndexPath(0, 2));
  Frames(40);
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::Sparvo::TipsPopupViewController>(screen->presentedViewController()), nullptr);
}

TEST_F(SettingsTest, TheBuildLabelShowsTheVersionAndSixChecksumCharacters) {
  auto screen = Open(Engine::DeviceKind::Phone);
  const std::string label = screen->settingsView()->buildVersion->Text();
  const std::string version = Velmo::Utility::DeviceUtility::AppVersion();
  // The label is the version, one space and six characters: version 1.0.0 would give 5 + 1 + 6 =
  // 12. Checking the length first keeps the substr calls below within the string.
  ASSERT_EQ(label.size(), version.size() + 1 + 6);
  EXPECT_EQ(label.substr(0, version.size() + 1), version + " ");
  EXPECT_EQ(label.substr(version.size() + 1), Engine::Resources::LoadText("FullDB_md5")->substr(0, 6));
}

TEST_F(SettingsTest, SevenPressesWithinFiveSecondsOfTheFirstAddTheDebugSectionOnce) {
  // The five seconds run from the first press of a series, and a press exactly 5 s later still
  // counts: 10 to 15 gives seven. In the second row 15.5 is 5.5 s after 10, so it starts a new
  // series with a count of 1. In the last row the press at 10 replaces the one at 1, and the seven
  // presses from 10 to 14.5 add the section.
  const struct {
    const char* name;
    std::vector<float> presses;
    bool debug;
    float count;
  } cases[] = {
      {"seven within 5 s", {10, 10.5f, 11, 12, 13, 14, 15}, true, 7},
      {"six, then one after 5 s", {10, 11, 12, 13, 14, 14.5f, 15.5f}, false, 1},
      {"six within 5 s", {10, 11, 12, 13, 14, 15}, false, 6},
      {"nine within 5 s", {10, 10.5f, 11, 11.5f, 12, 12.5f, 13, 13.5f, 14}, true, 9},
      {"one late start, then seven", {1, 10, 10.5f, 11, 12, 13, 14, 14.5f}, true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SettingsStore::DeleteAll();
    // Rows that reach the debug section leave this flag on, so it is reset before the next screen
    // opens.
    PlayerProps::SetShowDebug(false);  // kept in the secured store
    auto screen = Open(Engine::DeviceKind::Phone);
    auto& view = *screen->settingsView();
    // The press time is passed in as seconds, so the test needs no real waiting.
    for (float t : c.presses) view.OnBuildVersionPressed(t);
    EXPECT_EQ(view.clickGestureCount, c.count);
    const auto& sections = screen->collectionData();
    // Counting the sections, rather than looking for one, shows that the eighth and ninth press of
    // the fourth row add no further section.
    EXPECT_EQ(std::count_if(sections.begin(), sections.end(), [](const auto& s) { return s.TitleTextKey == "debug"; }),
              c.debug ? 1 : 0);
    EXPECT_EQ(PlayerProps::ShowDebug(), c.debug);
    if (c.debug) {
      const auto& debug = sections.back().CellDatas;
      ASSERT_EQ(debug.size(), 2u);
      EXPECT_EQ(debug[0].TextKey, "app.lovin.debugger");
      EXPECT_EQ(debug[1].Type, Kind::Description);
    }
    // The screen is taken away without animation, and two frames pass before the next row presents
    // another one over the same root.
    screen->Dismiss(false);
    Frames(2);
  }
}

TEST_F(SettingsTest, OnAPhoneItCoversTheScreenAndItsCloseButtonClosesIt) {
  auto phone = Open(Engine::DeviceKind::Phone);
  auto& view = *phone->settingsView();
  EXPECT_EQ(Extensions::Size(view.PopupContainer()), Extensions::Size(view.RectFrame()));
  EXPECT_TRUE(view.popupCloseButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.roundedMask->Enabled());
  // A phone gets no blur presentation; the cast gives null for any other presentation controller
  // or for none.
  EXPECT_EQ(std::dynamic_pointer_cast<Velmo::UI::BlurPresentationController>(phone->presentationController), nullptr);
  view.popupCloseButton->TriggerClick();
  Frames(40);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(SettingsTest, OnATabletItIsARoundedCardBoundedByThePopupSizesOverABlurWithoutItsCloseButton) {
  auto tablet = Open(Engine::DeviceKind::Tablet, 1024, 768);
  auto& card = *tablet->settingsView();
  const std::type_info& type = typeid(Velmo::Sparvo::SettingsView);
  // The expected size comes from the same function and the view's actual frame, so the test
  // follows changes to the configured limits.
  const auto size = Velmo::Sparvo::TabletPopupSize(type, Extensions::Size(card.RectFrame()));
  EXPECT_LE(size.x, Velmo::Sparvo::Facade::mainConfig().popupMaxWidth(type));
  EXPECT_NEAR(Extensions::Width(card.PopupContainer()), size.x, 1e-3f);
  EXPECT_NEAR(Extensions::Height(card.PopupContainer()), size.y, 1e-3f);
  EXPECT_FALSE(card.popupCloseButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(card.roundedMask->Enabled());
  EXPECT_NE(std::dynamic_pointer_cast<Velmo::UI::BlurPresentationController>(tablet->presentationController), nullptr);
  // The list is as wide as the card, not as the 1024 wide screen.
  EXPECT_NEAR(tablet->collectionWidth(), size.x, 1e-3f);
}

}  // namespace
