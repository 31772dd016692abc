/*
 * Hands argument lists to ParseRunnerOptions and checks the returned fields, without starting a
 * run. Values are stored as given, and their effect is left to the runner. Bad input of any listed
 * kind raises RunnerOptionsError instead of giving partly filled options.
 */
#include <gtest/gtest.h>

#include "engine/app/runner_options.h"

namespace {

using Engine::ParseRunnerOptions;
using Engine::RunnerOptionsError;

TEST(RunnerOptions, ParsesTheDeviceProfileAndRunLength) {
  auto o = ParseRunnerOptions({"--headless", "--data-dir", "/tmp/d", "--frames", "120", "--clock",
                               "2026-03-01T10:00:00Z", "--device", "tablet", "--screen", "1536x2048", "--scale",
                               "2", "--analytics", "--language", "zh-CN", "--seed", "37"});
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.analytics);
  EXPECT_FALSE(ParseRunnerOptions({}).analytics);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.clock, "2026-03-01T10:00:00Z");
  EXPECT_EQ(o.device, "tablet");
  EXPECT_EQ(o.screenWidth, 1536);
  EXPECT_EQ(o.screenHeight, 2048);
  EXPECT_FLOAT_EQ(*o.scale, 2.0f);
  EXPECT_EQ(o.language, "zh-CN");
  // An option that was not given stays empty, which lets a caller tell it from one that was given
  // a value; the seed below works the same way.
  EXPECT_FALSE(ParseRunnerOptions({}).language);
  EXPECT_EQ(o.seed, 37u);
  EXPECT_FALSE(ParseRunnerOptions({}).seed);
}

TEST(RunnerOptions, TakesScriptsInputAndRepeatedScreenshots) {
  // The first colon separates the seconds from the path, so the second entry gives 0 and a path
  // that keeps its own colons. Repeating the option adds an entry instead of replacing the last
  // one.
  auto o = ParseRunnerOptions({"--script", "run.txt", "--input", "steps.json", "--screenshot", "1.5:a.png",
                               "--screenshot", "0:/tmp/dir:with:colons.png"});
  EXPECT_EQ(o.script, "run.txt");
  EXPECT_EQ(o.input, "steps.json");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 1.5);
  EXPECT_EQ(o.screenshots[0].path, "a.png");
  EXPECT_EQ(o.screenshots[1].path, "/tmp/dir:with:colons.png");
}

TEST(RunnerOptions, TakesTheAdProfileAndTheLaunchLink) {
  auto o = ParseRunnerOptions({"--ads", "video-error-close", "--deep-link", "sparvo://open/collection/42?context=a"});
  EXPECT_EQ(o.ads, "video-error-close");
  EXPECT_EQ(o.deepLink, "sparvo://open/collection/42?context=a");
  EXPECT_FALSE(ParseRunnerOptions({}).ads);
}

TEST(RunnerOptions, TakesTheNotificationPermissionAndTheTappedChannel) {
  auto o = ParseRunnerOptions({"--notification-permission", "pending", "--tap-notification", "collect_gems"});
  EXPECT_EQ(o.notificationPermission, "pending");
  EXPECT_EQ(o.tapNotification, "collect_gems");
}

TEST(RunnerOptions, RejectsBadInputWithTheOptionNamed) {
  // Several rows look plausible on their own. Frames and seconds are each valid but exclude one
  // another, "inf" reads as a number yet is no moment in a run, and an empty language is refused
  // just like an absent one.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"},  {"--screen", "100"},
      {"--scale", "0"}, {"--device", "watch"}, {"--bogus"}, {"--frames", "1", "--seconds", "2"},
      {"--screenshot", "a.png"}, {"--screenshot", "2:"}, {"--screenshot", "-1:a.png"}, {"--screenshot", "inf:a.png"},
      {"--script"}, {"--ads", "sometimes"}, {"--ads"}, {"--deep-link"},
      {"--notification-permission", "granted"}, {"--notification-permission"}, {"--tap-notification"},
      {"--language"}, {"--language", ""}, {"--seed"}, {"--seed", "-1"}, {"--seed", "x"},
  };
  // The label is the row's first argument, so each row needs at least one.
  for (const auto& args : bad) EXPECT_THROW(ParseRunnerOptions(args), RunnerOptionsError) << args[0];
}

}  // namespace
