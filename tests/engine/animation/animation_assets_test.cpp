// Clips and controllers read from asset data: curves with authored, linear and stepped keys,
// sprite swaps and events by name, states and transitions by state name, and the authoring
// errors that name the asset and the key.
#include "engine/animation/animation_assets.h"

#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

using namespace Engine;

// Reads a clip from JSON text under the asset name "Vare". The parsed document ends with this
// function, so the clip returned must not point into it. The default lookup suits clips that name
// no sprites.
std::shared_ptr<AnimationClip> Clip(std::string_view json, const SpriteLookup& sprites = {}) {
  const auto doc = Json::Parse(json);
  return ReadAnimationClip(AssetReader("Vare", doc), sprites);
}

// Runs the read and returns the message of its AssetError. A read that succeeds gives "no error",
// which contains none of the expected texts and so fails the caller's check; an exception of
// another type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const AssetError& e) {
    return e.what();
  }
  return "no error";
}

TEST(AnimationAssetsTest, ClipCurvesSpritesAndEvents) {
  auto eyes = Sprite::FromTexture(Texture2D::Create(2, 2), 1);
  auto clip = Clip(R"({"name": "Wave", "length": 2,
      "curves": [{"path": "arm", "property": "EulerZ", "interpolation": "linear",
                  "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 30}]},
                 {"path": "", "property": "Active", "interpolation": "constant",
                  "keys": [{"time": 0, "value": 1}, {"time": 1.5, "value": 0}]}],
      "sprites": [{"path": "eyes", "keys": [{"time": 0.5, "sprite": "eyes_shut"}]}],
      "events": [{"time": 0.2, "function": "PlaySound", "string": "Swoosh"}]})",
                   [&](const std::string& name) { return name == "eyes_shut" ? eyes : nullptr; });
  // The length is given as 2 although the last key is at 1.5, so the authored value is kept and
  // not derived from the keys.
  EXPECT_EQ(clip->name, "Wave");
  EXPECT_EQ(clip->length, 2);
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].property, AnimatedProperty::EulerZ);
  // Halfway between 0 at time 0 and 30 at time 1, a linear curve gives 15.
  EXPECT_NEAR(clip->curves[0].curve.Evaluate(0.5f), 15, 1e-4f);
  EXPECT_EQ(clip->curves[1].curve.Evaluate(1.4f), 1) << "a step holds until the next key";
  // A key's own time already belongs to its new value: 1.4 still gives 1, exactly 1.5 gives 0.
  EXPECT_EQ(clip->curves[1].curve.Evaluate(1.5f), 0);
  ASSERT_EQ(clip->sprites.size(), 1u);
  // The name "eyes_shut" is resolved while reading, and the key holds the very sprite the lookup
  // returned.
  EXPECT_EQ(clip->sprites[0].keys[0].sprite, eyes);
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_EQ(clip->events[0].functionName, "PlaySound");
  EXPECT_EQ(clip->events[0].stringParameter, "Swoosh");
}

TEST(AnimationAssetsTest, ControllerStatesAndTransitionsByName) {
  // The Idle clip has a name and nothing else, so length and curves may be left out.
  ClipsByName clips{{"Idle", Clip(R"({"name": "Idle"})")}, {"Wave", Clip(R"({"name": "Wave", "length": 0.5})")}};
  const auto doc = Json::Parse(R"({"states": [{"name": "Hidden"}, {"name": "Idle", "clip": "Idle", "loop": true},
                                              {"name": "Wave", "clip": "Wave", "speed": 2}],
      "transitions": [{"from": "Any", "to": "Wave", "trigger": "Wave"},
                      {"from": "Wave", "to": "Idle", "exitTime": 1}],
      "default": "Idle"})");
  auto controller = ReadAnimatorController(AssetReader("Vare", doc), clips);
  ASSERT_EQ(controller->states.size(), 3u);
  // A state without a clip is valid and holds null.
  EXPECT_EQ(controller->states[0].clip, nullptr);
  EXPECT_TRUE(controller->states[1].loop);
  EXPECT_EQ(controller->states[2].speed, 2);
  // Names become positions in the state list: Hidden is 0, Idle 1 and Wave 2, so the default
  // "Idle" is stored as 1.
  EXPECT_EQ(controller->defaultState, 1);
  ASSERT_EQ(controller->transitions.size(), 2u);
  // "Any" is not looked up among the states; it becomes a constant of its own.
  EXPECT_EQ(controller->transitions[0].from, AnimatorTransition::kAnyState);
  EXPECT_EQ(controller->transitions[0].to, 2);
  EXPECT_EQ(controller->transitions[0].trigger, "Wave");
  // Having an exitTime key sets this flag, so a transition can do without a trigger.
  EXPECT_TRUE(controller->transitions[1].hasExitTime);
  EXPECT_EQ(controller->transitions[1].from, 2);
}

TEST(AnimationAssetsTest, AuthoringErrorsNameTheKey) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // One rule is broken per text: an unknown property, keys that go back in time from 1 to 0, a
  // sprite name that cannot be found, a length of 0, and a misspelt key, which shows that unknown
  // keys are rejected and not ignored.
  const Case clipCases[] = {
      {R"({"name": "A", "curves": [{"property": "Wobble", "keys": []}]})", "curves[0].property"},
      {R"({"name": "A", "curves": [{"property": "EulerZ", "keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}]})",
       "curves[0].keys"},
      {R"({"name": "A", "sprites": [{"path": "eyes", "keys": [{"time": 0, "sprite": "nowhere"}]}]})",
       "no sprite named 'nowhere'"},
      {R"({"name": "A", "length": 0})", "length"},
      {R"({"name": "A", "lenght": 1})", "lenght"},
  };
  for (const auto& c : clipCases)
    EXPECT_NE(ErrorOf([&] { Clip(c.json); }).find(c.expected), std::string::npos) << c.json;
  // The clip map passed below is empty, so any clip name is missing. The others repeat a state
  // name, lead to a state that does not exist, give a transition neither trigger nor exit time, so
  // nothing could start it, or list no states.
  const Case controllerCases[] = {
      {R"({"states": [{"name": "A", "clip": "Missing"}]})", "no clip named 'Missing'"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "duplicate state 'A'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "T"}]})", "no state named 'B'"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})", "needs a trigger or an exit time"},
      {R"({"states": []})", "at least one state"},
  };
  for (const auto& c : controllerCases) {
    const auto doc = Json::Parse(c.json);
    // The expected text is searched for inside the message, so the wording around it may change
    // without breaking the test.
    EXPECT_NE(ErrorOf([&] { ReadAnimatorController(AssetReader("Vare", doc), {}); }).find(c.expected), std::string::npos)
        << c.json;
  }
}

}  // namespace
