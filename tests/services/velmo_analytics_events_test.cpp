/*
 * Calls the typed event helpers and the SDK wrappers, then reads back what the SDK's static
 * recorder kept. A helper ends up as an "AppEvent" call holding an event name and an array of
 * parameters, while the design, resource and progression wrappers are recorded as calls of their
 * own kind. The tests compare exact call counts, so the recorder has to be empty when each one
 * begins. The frame rate test needs no recorder: it checks a function from a number to a bucket
 * name.
 */
#include "services/analytics/velmo_analytics_events.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/sdk/analytics_sdk.h"
#include "services/analytics/analytics_utils.h"
#include "tests/services/services_test.h"

namespace {

using Velmo::Analytics::AnalyticsUtils;
using E = Velmo::Analytics::VelmoAnalyticsEvents;
using J = Engine::Json::Value;
using Engine::Sdk::AnalyticsSdk;

class VelmoAnalyticsEventsTest : public Testing::ServicesTest {};

// A parameter as the recorder keeps it.
J Param(const char* name, const char* type, J value) { return {{"name", name}, {"type", type}, {"value", value}}; }

TEST_F(VelmoAnalyticsEventsTest, CallsReachTheRecorderWithNamesOrderAndTypes) {
  struct Case {
    // Held as a function so that building the table records nothing; the event is sent when the
    // loop runs it.
    std::function<void()> call;
    std::string event;
    J parameters;
  };
  // Enum arguments are expected as their names, and bools keep the type "bool" with the value 1 or
  // 0. An empty string is still sent as a parameter, whereas the std::nullopt category leaves an
  // empty array.
  const std::vector<Case> cases = {
      {[] {
         E::LogLevelStart("animals", "", 3, "CategoryGridViewController", E::LevelAccess::TopCollection, "Animals", 2,
                          "cat_l1", true, false);
       },
       "level_start",
       J::array({Param("category_id", "string", "animals"), Param("collection_id", "string", ""),
                 Param("complexity", "int", 3), Param("last_controller", "string", "CategoryGridViewController"),
                 Param("level_access", "string", "TopCollection"), Param("level_category_name", "string", "Animals"),
                 Param("level_index", "int", 2), Param("level_name", "string", "cat_l1"), Param("revisit", "bool", 1),
                 Param("start_over", "bool", 0)})},
      {[] { E::LogWillRotate(E::ScreenOrientation::Landscape); },
       "will_rotate",
       J::array({Param("screen_orientation", "string", "Landscape")})},
      {[] { E::LogBarCategoryClick(std::nullopt); }, "bar_category_click", J::array()},
      {[] { E::LogMusicMuted(); }, "music_muted", J::array()},
      {[] { E::LogExecuteEngineMigrationFailed("bad payload", 12, 2048); },
       "execute_engine_migration_failed",
       J::array({Param("migration_failed_error_message", "string", "bad payload"),
                 Param("migration_time", "long", 12), Param("size_in_bytes", "int", 2048)})},
      {[] { E::LogOpenNotification(E::NotificationType::CollectGems, 1735000000); },
       "open_notification",
       J::array({Param("notification_type", "string", "CollectGems"), Param("sent_at", "long", 1735000000)})},
      {[] { E::LogTapGemShop(14, "ruby-1", E::TapType::Long); },
       "tap_gem_shop",
       J::array({Param("different_gem_in_shop", "int", 14), Param("gem_id", "string", "ruby-1"),
                 Param("tap_type", "string", "Long")})},
      {[] { E::LogPopupBrindloBridgeDisplayed(false); },
       "popup_brindlo_bridge_displayed",
       J::array({Param("click_bridge", "bool", 0)})},
  };
  // All calls run before the recorder is read, so events[i] belongs to cases[i] only while each
  // call records exactly one event, in order. That includes the click whose sole parameter is
  // dropped.
  for (const auto& c : cases) c.call();
  const auto events = AnalyticsSdk::Recorder().CallsNamed("AppEvent");
  // Stops the test here on a mismatch, because the loop below indexes events by the size of cases.
  ASSERT_EQ(events.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(events[i]["name"], cases[i].event);
    // Arrays compare element by element, so a helper that sends the right parameters in another
    // order fails too.
    EXPECT_EQ(events[i]["parameters"], cases[i].parameters) << cases[i].event;
  }
  // A null parameter is not dropped silently: the error gives its position and its name, while the
  // event itself still goes out.
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "Analytics event 'bar_category_click' has a null parameter at index 0 for parameter "
                           "category_id"));
}

TEST_F(VelmoAnalyticsEventsTest, FrameRateBuckets) {
  // Each bucket includes its lower bound: 50 falls in "50-60" and 49.9 in "40-50". Around 60 the
  // bounds sit on the halves, so 59.5 up to 60.49 gives "60" and 60.5 gives "60-x". The lower
  // buckets do not round: 14.99 stays in "10-15".
  const std::vector<std::pair<float, std::string>> cases = {
      {120, "60-x"},  {60.5f, "60-x"}, {60.49f, "60"},    {59.5f, "60"},    {59.49f, "50-60"}, {50, "50-60"},
      {49.9f, "40-50"}, {40, "40-50"}, {30, "30-40"},     {20, "20-30"},    {15, "15-20"},     {14.99f, "10-15"},
      {10, "10-15"},  {9.99f, "10-"},  {0, "10-"},
  };
  for (const auto& [fps, bucket] : cases)
    EXPECT_EQ(AnalyticsUtils::GetFPSCategory(fps), "game:levelStartFps:" + bucket) << fps;
}

TEST_F(VelmoAnalyticsEventsTest, SdkEventsGoStraightToTheSdk) {
  AnalyticsUtils::AnalyticsDesignEvent("theme_change:Dark", 1);
  AnalyticsUtils::AnalyticsResourceEvent(Engine::Sdk::ResourceFlow::Sink, AnalyticsUtils::AnalyticsCurrency::hint, 1,
                                         AnalyticsUtils::AnalyticsItemTypes::bonusHintButton, "cat");
  AnalyticsUtils::AnalyticsProgressionEvent(Engine::Sdk::ProgressionStatus::Complete, "world", "level");
  const auto& calls = AnalyticsSdk::Recorder().Calls();
  ASSERT_EQ(calls.size(), 3u);
  // The call passes no custom fields, and the recorder then shows the member as null instead of
  // leaving it out. The integer 1 passed above is expected as 1.0.
  EXPECT_EQ(calls[0], (J{{"call", "DesignEvent"}, {"event_id", "theme_change:Dark"}, {"value", 1.0}, {"custom_fields", nullptr}}));
  EXPECT_EQ(calls[1], (J{{"call", "ResourceEvent"}, {"flow", "Sink"}, {"currency", "hint"}, {"amount", 1.0},
                         {"item_type", "bonusHintButton"}, {"item_id", "cat"}}));
  EXPECT_EQ(calls[2], (J{{"call", "ProgressionEvent"}, {"status", "Complete"}, {"progression01", "world"},
                         {"progression02", "level"}}));
  // These wrappers do not pass through the path that the typed helpers take, so nothing may show
  // up under "AppEvent".
  EXPECT_TRUE(AnalyticsSdk::Recorder().CallsNamed("AppEvent").empty());
}

}  // namespace
