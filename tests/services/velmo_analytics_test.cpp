/*
 * Follows an event through VelmoAnalytics::LogEvent: null parameters are removed with an error
 * each, global parameters are appended, a debug line is written, and the event goes to the
 * installed loggers and to the SDK recorder. The fixture installs a recording logger, and some
 * tests install another set in its place. Loggers and global parameter providers are static state,
 * so a provider left behind by one test would show up in the events of the next. The conversion of
 * a parameter to a payload member is checked apart from that path.
 */
#include "services/analytics/velmo_analytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/sdk/analytics_sdk.h"
#include "tests/services/services_test.h"

namespace {

using Velmo::Analytics::VelmoAnalytics;
using Velmo::Analytics::VelmoAnalyticsParameterExtensions;
using Engine::LogType;

// Keeps the parameters as rendered text, so that expectations are plain strings and no parameter
// pointer is held after the call.
struct RecordingLogger : VelmoAnalytics::IAnalyticsLogger {
  struct Call {
    std::string name;
    std::vector<std::string> texts;
  };
  void LogEvent(const std::string& name, const VelmoAnalytics::Parameters& parameters) override {
    Call call{name, {}};
    // The pointers are dereferenced unchecked: LogEvent has to remove the nulls before it calls a
    // logger.
    for (const auto& p : parameters) call.texts.push_back(p->ToString());
    calls.push_back(call);
  }
  std::vector<Call> calls;
};

struct ThrowingLogger : VelmoAnalytics::IAnalyticsLogger {
  void LogEvent(const std::string&, const VelmoAnalytics::Parameters&) override {
    throw std::runtime_error("disk on fire");
  }
};

class VelmoAnalyticsTest : public Testing::ServicesTest {
 protected:
  // Runs after the logger member is constructed. The installed pointer refers to this fixture
  // object, so it is good for one test only and each test installs its own.
  VelmoAnalyticsTest() { VelmoAnalytics::SetupAnalyticsLogger({&logger}); }
  RecordingLogger logger;
};

// The debug line and the loggers see opposite orders. With gem_id then special_gem, the line reads
// special_gem first, while the logger gets gem_id first.
TEST_F(VelmoAnalyticsTest, DebugLineListsTheKeptParametersLastFirst) {
  struct Case {
    std::string event;
    VelmoAnalytics::Parameters parameters;
    std::string line;
    std::vector<std::string> errors;
    // The texts the logger should receive, in the order the parameters were passed and without the
    // nulls.
    std::vector<std::string> delivered;
  };
  const std::vector<Case> cases = {
      {"music_muted", {}, "Analytics event 'music_muted' log", {}, {}},
      {"gem_popup_open",
       {VelmoAnalytics::Parameter("gem_id", "g1"), VelmoAnalytics::Parameter("special_gem", 1)},
       "Analytics event 'gem_popup_open' log : 'special_gem' : '1' // 'gem_id' : 'g1'",
       {},
       {"'gem_id' : 'g1'", "'special_gem' : '1'"}},
      {"level_start",
       {VelmoAnalytics::Parameter("revisit", true), VelmoAnalytics::Parameter("start_over", false),
        VelmoAnalytics::Parameter("completion_time", int64_t{90})},
       "Analytics event 'level_start' log : 'completion_time' : '90' // 'start_over' : '0' // 'revisit' : '1'",
       {},
       {"'revisit' : '1'", "'start_over' : '0'", "'completion_time' : '90'"}},
      {"bar_category_click",
       {VelmoAnalytics::Parameter("category_id", std::nullopt)},
       "Analytics event 'bar_category_click' log",
       {"Analytics event 'bar_category_click' has a null parameter at index 0 for parameter category_id"},
       {}},
      // After a removal the walk stays in place: both nulls are reported at index 0.
      {"two_nulls",
       {nullptr, nullptr, VelmoAnalytics::Parameter("kept", 2)},
       "Analytics event 'two_nulls' log : 'kept' : '2'",
       {"Analytics event 'two_nulls' has a null parameter at index 0",
        "Analytics event 'two_nulls' has a null parameter at index 0"},
       {"'kept' : '2'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // The log and the logger are emptied for each case because the checks below compare whole
    // lists, not just the presence of a line.
    log.Clear();
    logger.calls.clear();
    VelmoAnalytics::LogEvent(c.event, c.parameters);
    EXPECT_EQ(log.Messages(LogType::Log), std::vector<std::string>{c.line});
    EXPECT_EQ(log.Messages(LogType::Error), c.errors);
    // An event is delivered even when it has no parameters or lost them all, as bar_category_click
    // does.
    ASSERT_EQ(logger.calls.size(), 1u);
    EXPECT_EQ(logger.calls[0].name, c.event);
    EXPECT_EQ(logger.calls[0].texts, c.delivered);
  }
}

TEST_F(VelmoAnalyticsTest, GlobalParametersFollowTheEventsOwn) {
  // The provider is a function, not a value, and goes straight into the shared list. A later test
  // that expects an exact parameter list, such as the empty one in the last test, relies on it
  // being gone by then.
  VelmoAnalytics::GlobalParameterProviders().push_back([] { return VelmoAnalytics::Parameter("global", 7); });
  VelmoAnalytics::LogEvent("e", {VelmoAnalytics::Parameter("own", "x")});
  ASSERT_EQ(logger.calls.size(), 1u);
  EXPECT_EQ(logger.calls[0].texts, (std::vector<std::string>{"'own' : 'x'", "'global' : '7'"}));
}

TEST_F(VelmoAnalyticsTest, ParametersBecomePayloadMembers) {
  using J = Engine::Json::Value;
  // Built directly as its own type instead of through Parameter(), and checked after the table,
  // whose rows hold ParameterPtr values.
  const VelmoAnalytics::AnalyticsParameterDouble ratio("ratio", 0.5);
  // Each row pairs a parameter with the expected key and value. A null pointer is accepted here
  // and gives the placeholder pair "Null" and "Parameter was null", unlike in LogEvent, where
  // nulls are removed.
  const std::vector<std::pair<VelmoAnalytics::ParameterPtr, std::pair<std::string, J>>> cases = {
      {VelmoAnalytics::Parameter("revisit", true), {"revisit", 1}},
      {VelmoAnalytics::Parameter("start_over", false), {"start_over", 0}},
      {VelmoAnalytics::Parameter("level_index", 3), {"level_index", 3}},
      {VelmoAnalytics::Parameter("sent_at", int64_t{1735000000123}), {"sent_at", int64_t{1735000000123}}},
      {VelmoAnalytics::Parameter("gem_id", "g1"), {"gem_id", "g1"}},
      {nullptr, {"Null", "Parameter was null"}},
  };
  for (const auto& [parameter, expected] : cases) {
    const auto got = VelmoAnalyticsParameterExtensions::AWSToParameter(parameter.get());
    EXPECT_EQ(got.first, expected.first);
    EXPECT_EQ(got.second, expected.second) << got.first;
    // Pins the JSON type as well as the value: a bool has to arrive as an integer.
    if (got.first == "revisit") {
      EXPECT_TRUE(got.second.is_number_integer());
    }
  }
  EXPECT_EQ(VelmoAnalyticsParameterExtensions::AWSToParameter(&ratio).second, 0.5);
}

TEST_F(VelmoAnalyticsTest, AThrowingLoggerIsLoggedAndTheOthersStillHearTheEvent) {
  ThrowingLogger throwing;
  RecordingLogger after;
  // The throwing logger comes first, so the second one hears the event only if the walk over the
  // loggers goes on after the exception.
  VelmoAnalytics::SetupAnalyticsLogger({&throwing, &after});
  EXPECT_NO_THROW(VelmoAnalytics::LogEvent("music_unmuted", {}));
  EXPECT_EQ(after.calls.size(), 1u);
  // The exception does not reach the caller; its what() text ends up in the error log.
  EXPECT_TRUE(log.Contains(LogType::Error, "disk on fire"));
}

TEST_F(VelmoAnalyticsTest, WithoutLoggersTheEventStillReachesTheSdkRecorder) {
  VelmoAnalytics::SetupAnalyticsLogger({});
  // The null parameter shows that the removal does not depend on a logger being installed: the
  // recorder gets the event with an empty list.
  VelmoAnalytics::LogEvent("sfx_muted", {VelmoAnalytics::Parameter("x", std::nullopt)});
  const auto events = Engine::Sdk::AnalyticsSdk::Recorder().CallsNamed("AppEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "sfx_muted");
  EXPECT_TRUE(events[0]["parameters"].empty());
}

}  // namespace
