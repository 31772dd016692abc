/*
 * Tests the tree of mixer groups: the conversion from decibels to gain, the parameters that set a
 * group's level, the product of gains up the parent chain, and the messages for a malformed
 * description. A mixer is built from JSON text and then used through shared pointers, so the tests
 * cover lifetime as well as values.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"

namespace {

using Engine::AudioMixer;

const char* kMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
  "exposedParameters": [{"name": "musicVolume", "group": "Music"}, {"name": "sfxVolume", "group": "SFX", "value": -10},
                        {"name": "masterVolume", "group": "Master"}]
})";

TEST(AudioMixerTest, DecibelsMapToLinearGain) {
  EXPECT_FLOAT_EQ(Engine::DecibelsToLinear(0), 1.0f);
  EXPECT_NEAR(Engine::DecibelsToLinear(-20), 0.1f, 1e-6);
  // 20 * log10(2) is about 6.0206, so this level doubles the amplitude.
  EXPECT_NEAR(Engine::DecibelsToLinear(6.0206f), 2.0f, 1e-4);
  // The plain formula would give 0.0001 here; the floor at -80 dB turns it into exact silence.
  EXPECT_EQ(Engine::DecibelsToLinear(-80), 0.0f);
  EXPECT_EQ(Engine::DecibelsToLinear(-120), 0.0f);
}

TEST(AudioMixerTest, ExposedParametersDriveTheirGroupThroughTheTree) {
  auto mixer = AudioMixer::FromJson("AudioMixer", kMixer);
  float value = 99;
  EXPECT_TRUE(mixer->GetFloat("sfxVolume", value));
  EXPECT_FLOAT_EQ(value, -10);
  EXPECT_FALSE(mixer->GetFloat("nothing", value));
  // A failed lookup leaves the output argument as it was, here the -10 of the call before.
  EXPECT_FLOAT_EQ(value, -10);
  EXPECT_FALSE(mixer->SetFloat("nothing", 0));

  auto music = mixer->FindGroup("Music");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->Parent()->Name(), "Master");
  EXPECT_TRUE(mixer->SetFloat("musicVolume", -20));
  EXPECT_TRUE(mixer->SetFloat("masterVolume", -20));
  // Gains multiply along the tree: Music at -20 dB is 0.1 and Master at -20 dB is 0.1, which makes
  // 0.01.
  EXPECT_NEAR(music->Gain(), 0.01f, 1e-6);
  EXPECT_EQ(mixer->FindGroup("Voices"), nullptr);

  // A group keeps its mixer alive.
  std::weak_ptr<AudioMixer> weak = mixer;
  mixer.reset();
  EXPECT_FALSE(weak.expired());
  EXPECT_NEAR(music->Gain(), 0.01f, 1e-6);
  music.reset();
  EXPECT_TRUE(weak.expired());
}

TEST(AudioMixerTest, AuthoringErrorsNameTheMixerAndTheEntry) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "duplicate group 'A'"},
      {R"({"groups": [{"name": "A", "parent": "B"}]})", "unknown parent 'B'"},
      {R"({"groups": [{"name": "A", "parent": "A"}]})", "its own ancestor"},
      {R"({"groups": [{"name": "A"}], "exposedParameters": [{"name": "v", "group": "X"}]})", "unknown group 'X'"},
      {R"({"groups": [{"name": "A"}], "exposedParameters": [{"name": "v"}]})", "'group'"},
      {R"({"exposedParameters": []})", "'groups'"},
      {"{", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      AudioMixer::FromJson("Broken", c.json);
      // Reached only if the broken description was accepted without an exception.
      ADD_FAILURE() << c.json;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("AudioMixer 'Broken'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

}  // namespace
