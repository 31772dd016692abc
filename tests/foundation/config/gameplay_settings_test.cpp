/*
 * Checks how Settings is read from JSON text: members given in the text replace built-in defaults,
 * and a bad member is reported by its dotted path. Most tests pass text straight to Settings::Read
 * and need no files. The last one loads the shipped asset through Settings::Instance, for which it
 * sets the packaged path that the fixture resets.
 */
#include "foundation/config/gameplay_settings.h"

#include <gtest/gtest.h>

#include "engine/io/paths.h"
#include "tests/support/engine_test.h"

namespace {

class GameplaySettingsTest : public Testing::EngineTest {
 protected:
  ~GameplaySettingsTest() override { Engine::Paths::Reset(); }
};

TEST_F(GameplaySettingsTest, AnEmptyAssetHoldsTheDefaults) {
  const Settings s = Settings::Read("{}");
  EXPECT_EQ(s.byNumbersState.maxIntroTutorial, 10);
  EXPECT_FLOAT_EQ(s.byNumbersState.draggedCoeff, 0.75f);
  EXPECT_EQ(s.byNumbersState.sparvoCompleteResetZoomEase, "InSine");
  EXPECT_EQ(s.byNumbersState.focus_slot_tween_config.loopType, "Yoyo");
  EXPECT_FLOAT_EQ(s.viewport.default_gem_size, 73);
  EXPECT_EQ(s.gemAnimation.gemMoveEasing, "OutExpo");
  EXPECT_EQ(s.gemAnimation.gemShakeMaxVibrato, 10);
  EXPECT_FLOAT_EQ(s.misc.rtree_scale_Factor, 1.3f);
}

// Defaults are replaced member by member, even inside nested objects: giving only the tween's
// duration leaves its ease at "InOutSine". A number may also be written as a string, as "0.3" is
// here.
TEST_F(GameplaySettingsTest, PresentMembersReplaceDefaults) {
  const Settings s = Settings::Read(R"({"byNumbersState": {"draggedGemOffset": {"x": 3, "y": -4},
      "focus_slot_tween_config": {"duration": 0.25}, "sparvoAutoZoom": false}, "misc": {"tap_max_duration": "0.3"}})");
  EXPECT_EQ(s.byNumbersState.draggedGemOffset, (Engine::Vector2{3, -4}));
  EXPECT_FLOAT_EQ(s.byNumbersState.focus_slot_tween_config.duration, 0.25f);
  EXPECT_EQ(s.byNumbersState.focus_slot_tween_config.ease, "InOutSine");
  EXPECT_FALSE(s.byNumbersState.sparvoAutoZoom);
  EXPECT_FLOAT_EQ(s.misc.tap_max_duration, 0.3f);
  EXPECT_FLOAT_EQ(s.misc.finger_radius_factor, 1.5f);
}

// The expected path runs from the root to the broken member. A vector with only x is a fault of
// the vector as a whole, so the path stops at draggedGemOffset. The unclosed brace has no member
// to name, and its empty text matches any message.
TEST_F(GameplaySettingsTest, FaultsNameTheAssetAndTheMember) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"viewport": {"size": "big"}})", "viewport.size"},
      {R"({"viewport": 3})", "viewport"},
      {R"({"byNumbersState": {"focus_slot_tween_config": {"loop": "twice"}}})",
       "byNumbersState.focus_slot_tween_config.loop"},
      {R"({"byNumbersState": {"draggedGemOffset": {"x": 1}}})", "byNumbersState.draggedGemOffset"},
      {"{", ""},
  };
  for (const auto& [text, member] : cases) {
    try {
      Settings::Read(text);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with("Settings: ")) << message;
      EXPECT_NE(message.find(member), std::string::npos) << message;
    }
  }
}

TEST_F(GameplaySettingsTest, TheShippedAssetLoadsOnceWithTheDefaults) {
  Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
  const Settings& s = Settings::Instance();
  // Equal addresses show that the second call hands out the same object.
  EXPECT_EQ(&s, &Settings::Instance());
  const Settings defaults = Settings::Read("{}");
  // Compares the asset with the code's defaults, not with literals, so changing one of these
  // members in just one of the two places fails here.
  EXPECT_EQ(s.gemAnimation.magic_fill_ease, defaults.gemAnimation.magic_fill_ease);
  EXPECT_FLOAT_EQ(s.gemAnimation.gemOscillationMaxStrengh, defaults.gemAnimation.gemOscillationMaxStrengh);
  EXPECT_FLOAT_EQ(s.viewport.screen_ratio, defaults.viewport.screen_ratio);
  EXPECT_EQ(s.byNumbersState.unlockedGemsMessageDisplayDuration, defaults.byNumbersState.unlockedGemsMessageDisplayDuration);
}

}  // namespace
