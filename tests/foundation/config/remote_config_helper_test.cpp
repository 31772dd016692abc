/*
 * Checks how RemoteConfigHelper::ApplyTo reads one key from a JSON object, converts it to the
 * requested type and hands it to a setter callback. The tests share one constant source and count
 * or capture what the setter receives. They sort the outcomes into three groups: a value
 * delivered, a key skipped silently, and a failure that leaves an error in the log.
 */
#include "foundation/config/remote_config_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/engine_test.h"

namespace {

class RemoteConfigHelperTest : public Testing::EngineTest {
 protected:
  // The casing of "Inter_Cooldown" differs from the key asked for, and "inter_cooldown_exact"
  // shares its beginning, so a prefix match could pick up 3 instead of 12.5.
  const Engine::Json::Value source = Engine::Json::Parse(R"({
    "Inter_Cooldown": "12.5", "inter_cooldown_exact": 3, "hint_text": null, "hint_enabled": null,
    "flag": {"on": true}, "speed": null, "name": "rose", "enabled": "true", "count": 7})");
};

TEST_F(RemoteConfigHelperTest, KeysMatchWithoutRegardToCaseAndNumbersReadFromText) {
  float cooldown = 0;
  RemoteConfigHelper::ApplyTo<float>(source, "inter_cooldown", [&](float v) { cooldown = v; });
  EXPECT_FLOAT_EQ(cooldown, 12.5f);
  bool enabled = false;
  RemoteConfigHelper::ApplyTo<bool>(source, "ENABLED", [&](bool v) { enabled = v; });
  EXPECT_TRUE(enabled);
  std::string name;
  RemoteConfigHelper::ApplyTo<std::string>(source, "name", [&](std::string v) { name = std::move(v); });
  EXPECT_EQ(name, "rose");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RemoteConfigHelperTest, AbsentKeysAndNullTextsChangeNothingSilently) {
  int calls = 0;
  RemoteConfigHelper::ApplyTo<float>(source, "missing", [&](float) { ++calls; });
  RemoteConfigHelper::ApplyTo<std::string>(source, "hint_text", [&](std::string) { ++calls; });
  // An array has no keys, so it must behave like an object without the key: no call and no log
  // entry.
  RemoteConfigHelper::ApplyTo<float>(Engine::Json::Value::array(), "missing", [&](float) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RemoteConfigHelperTest, ValuesThatDoNotFitAreLoggedAndIgnored) {
  struct Case {
    std::function<void(int&)> apply;
    std::string messageStart;
  };
  // A null is an error for bool and float, while the test above shows it is silently skipped for
  // std::string.
  const Case cases[] = {
      {[&](int& calls) { RemoteConfigHelper::ApplyTo<bool>(source, "hint_enabled", [&](bool) { ++calls; }); },
       "[RemoteConfig] Failed to parse key 'hint_enabled' to type Boolean: "},
      {[&](int& calls) { RemoteConfigHelper::ApplyTo<float>(source, "speed", [&](float) { ++calls; }); },
       "[RemoteConfig] Failed to parse key 'speed' to type Single: "},
      {[&](int& calls) { RemoteConfigHelper::ApplyTo<bool>(source, "flag", [&](bool) { ++calls; }); },
       "[RemoteConfig] Failed to parse key 'flag' to type Boolean: "},
      {[&](int& calls) { RemoteConfigHelper::ApplyTo<float>(source, "name", [&](float) { ++calls; }); },
       "[RemoteConfig] Failed to parse key 'name' to type Single: "},
  };
  for (const auto& c : cases) {
    log.Clear();
    int calls = 0;
    c.apply(calls);
    EXPECT_EQ(calls, 0) << c.messageStart;
    const auto errors = log.Messages(Engine::LogType::Error);
    // An assertion rather than an expectation, because errors[0] below needs an element.
    ASSERT_EQ(errors.size(), 1u) << c.messageStart;
    EXPECT_TRUE(errors[0].starts_with(c.messageStart)) << errors[0];
    // Some reason must follow the fixed prefix; its wording is left open.
    EXPECT_GT(errors[0].size(), c.messageStart.size());
  }
}

TEST_F(RemoteConfigHelperTest, ASetterThatThrowsIsLoggedAndTheNextKeysStillApply) {
  int count = 0;
  // The setter runs inside the guarded part, so its exception text ends up after the prefix and
  // does not reach the caller.
  RemoteConfigHelper::ApplyTo<int32_t>(source, "count", [](int32_t) { throw std::runtime_error("no room"); });
  RemoteConfigHelper::ApplyTo<int32_t>(source, "count", [&](int32_t v) { count = v; });
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[RemoteConfig] Failed to parse key 'count' to type Int32: no room"));
  EXPECT_EQ(count, 7);
}

}  // namespace
