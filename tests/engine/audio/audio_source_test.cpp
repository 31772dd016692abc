/*
 * Drives an audio source frame by frame on a null device and checks its position, its voices and
 * its reaction to pause, stop, deactivation, unloading and an output restart. Playback advances
 * only when a test runs frames, so positions follow from the number of frames times their length.
 * A second fixture installs a capturing device and measures the rendered samples, which shows how
 * source volume and group gain combine. The last test decodes a WAV image held in memory and needs
 * no engine fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"
#include "tests/support/wav.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

class AudioSourceTest : public Testing::EngineTest {
 protected:
  // Member initializers run after the EngineTest base is constructed, so the object is created
  // inside a prepared engine. The fixture keeps only a reference to the component.
  AudioSource& source = Engine::GameObject::Create("speaker").AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> second = AudioClip::Silence("second", 1.0);
};

TEST_F(AudioSourceTest, RunsOnTheNullDeviceUnderTests) {
  EXPECT_TRUE(Engine::AudioSystem::Get().Device().IsNull());
  EXPECT_EQ(Engine::AudioSettings::DeviceName(), "null");
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOfFrameTime) {
  source.SetClip(second);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Frames(30, 1.0 / 60);
  EXPECT_NEAR(source.PlaybackTime(), 0.5, 1e-6);
  // 58 frames of 1/60 s make 0.967 s, just short of the end; three more make 1.017 s. The checks
  // stay off frame 60, where rounding would decide the result.
  Frames(28, 1.0 / 60);
  EXPECT_TRUE(source.IsPlaying());
  Frames(3, 1.0 / 60);
  EXPECT_FALSE(source.IsPlaying());
  // Reaching the end rewinds the position to zero instead of leaving it at the clip's length.
  EXPECT_EQ(source.PlaybackTime(), 0.0);
}

TEST_F(AudioSourceTest, SoundKeepsGoingWhileGameTimeStandsStill) {
  // The time scale is global state, so the test puts it back to 1 at its end.
  Engine::Time::SetTimeScale(0);
  source.SetClip(second);
  source.Play();
  Frames(3, 0.25);
  EXPECT_NEAR(source.PlaybackTime(), 0.75, 1e-6);
  Engine::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, ALoopWrapsAround) {
  source.SetClip(second);
  source.SetLoop(true);
  source.Play();
  // 5 * 0.3 s is 1.5 s, which wraps once in a clip of 1 s and lands at 0.5 s.
  Frames(5, 0.3);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlaybackTime(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  source.SetClip(second);
  source.Play();
  Frames(2, 0.2);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // Two seconds go by during the pause, twice the clip's length, yet the position stays at 0.4 s.
  Frames(10, 0.2);
  EXPECT_NEAR(source.PlaybackTime(), 0.4, 1e-6);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  Frame(0.2);
  EXPECT_NEAR(source.PlaybackTime(), 0.6, 1e-6);
}

TEST_F(AudioSourceTest, PauseOfASilentSourceDoesNotHoldBackLaterSound) {
  // Nothing is playing yet, so this call must not leave a paused state behind that would mute the
  // one-shot.
  source.Pause();
  source.PlayOneShot(second);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingAndStopEndsThem) {
  source.PlayOneShot(second);
  source.PlayOneShot(AudioClip::Silence("half", 0.5));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.VoiceCount(), 2u);
  // 0.6 s outlasts the clip of 0.5 s but not the one of 1 s, so one voice remains.
  Frames(3, 0.2);
  EXPECT_EQ(source.VoiceCount(), 1u);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlaysOfOneClipInOneFrameAreCoalescedAndVoicesCapped) {
  // Repeated one-shots of the same clip within a frame share a single voice.
  for (int i = 0; i < 20; ++i) source.PlayOneShot(second);
  EXPECT_EQ(source.VoiceCount(), 1u);
  // Each pass makes a new clip, so nothing is merged and only the cap limits the count.
  for (int i = 0; i < 20; ++i) source.PlayOneShot(AudioClip::Silence("c" + std::to_string(i), 1.0));
  EXPECT_EQ(source.VoiceCount(), AudioSource::kMaxOneShotVoices);
  // In a new frame the clip is no longer merged with its earlier play, but the cap still holds.
  Frame();
  source.PlayOneShot(second);
  EXPECT_EQ(source.VoiceCount(), AudioSource::kMaxOneShotVoices);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
  source.SetClip(second);
  source.SetLoop(true);
  source.Play();
  source.GetGameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  // Play on a source whose object is inactive starts nothing and logs a warning with the object's
  // name.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Play on the disabled source 'speaker'"));
}

TEST_F(AudioSourceTest, AnUnloadedClipFallsSilent) {
  auto clip = AudioClip::Silence("gone", 2.0);
  source.SetClip(clip);
  source.Play();
  // The clip now feeds both the main voice and a one-shot; both have to end for IsPlaying to turn
  // false.
  source.PlayOneShot(clip);
  clip->Unload();
  Frame();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ResettingTheOutputRestartsItAndKeepsTheSources) {
  source.SetClip(second);
  source.Play();
  Frame(0.25);
  const auto config = Engine::AudioSettings::GetConfiguration();
  // The configuration is handed back unchanged, and the output still restarts and counts it.
  EXPECT_TRUE(Engine::AudioSettings::Reset(config));
  EXPECT_EQ(Engine::AudioSystem::Get().RestartCount(), 1);
  EXPECT_TRUE(source.IsPlaying());
  Frame(0.25);
  // 0.25 s before the restart and 0.25 s after it add up, so the position survives.
  EXPECT_NEAR(source.PlaybackTime(), 0.5, 1e-6);
}

// Listening to the null device: what the mixer renders.
class AudioMixTest : public Testing::EngineTest {
 protected:
  // Capture is switched on and the raw pointer taken before ownership moves to the audio system.
  // The listener is valid only as long as the system keeps this device.
  AudioMixTest() {
    auto device = std::make_unique<Engine::NullAudioDevice>();
    device->SetCapture(true);
    listener = device.get();
    Engine::AudioSystem::Get().SetDevice(std::move(device));
  }
  // The largest absolute sample over all channels. An empty capture gives 0, the same as silence.
  float Peak() const {
    float peak = 0;
    for (float s : listener->Captured()) peak = std::max(peak, std::abs(s));
    return peak;
  }
  Engine::NullAudioDevice* listener = nullptr;
  AudioSource& source = Engine::GameObject::Create("speaker").AddComponent<AudioSource>();
};

TEST_F(AudioMixTest, RendersAFrameOfSoundPerFrameAtTheSourceAndGroupVolume) {
  const Engine::AudioMixer::GroupSpec groups[] = {{"Master", ""}, {"Music", "Master"}};
  const Engine::AudioMixer::ParameterSpec params[] = {{"musicVolume", "Music", 0}};
  auto mixer = Engine::AudioMixer::Create("mixer", groups, params);
  source.SetOutputAudioMixerGroup(mixer->FindGroup("Music"));
  source.SetClip(AudioClip::Tone("la", 1.0, 440));
  source.SetVolume(0.5f);
  source.Play();
  Frame(0.1);
  const auto& config = Engine::AudioSettings::GetConfiguration();
  // Samples are counted per channel: at 48000 Hz in stereo, 0.1 s would be 4800 * 2 = 9600 values.
  EXPECT_EQ(listener->Captured().size(), static_cast<size_t>(config.sampleRate / 10 * config.channels));
  EXPECT_NEAR(Peak(), 0.5f, 0.01f);

  // Without clearing, the louder samples of the previous frame would still set the peak.
  listener->ClearCaptured();
  // -6.0206 dB halves the gain, so the source volume of 0.5 comes out at 0.25.
  mixer->SetFloat("musicVolume", -6.0206f);
  Frame(0.1);
  EXPECT_NEAR(Peak(), 0.25f, 0.01f);

  listener->ClearCaptured();
  mixer->SetFloat("musicVolume", -80.0f);
  Frame(0.1);
  EXPECT_EQ(Peak(), 0.0f);
  // A group at the silent floor mutes the output only; the source goes on playing.
  EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioClipTest, DecodesPcmWav) {
  // 0.5 s of 16-bit stereo at 22050 Hz, the left channel at half scale.
  const int rate = 22050, frames = rate / 2;
  std::vector<uint8_t> wav = Testing::PcmWav(rate, 2, frames);
  // 16384 of 32768 is half scale. Channel 0 is the left one and lands at even indices of the
  // decoded samples, so Samples()[1] is the first right sample.
  for (int i = 0; i < frames; ++i) Testing::SetSample(wav, 2, i, 0, 16384);
  auto clip = AudioClip::FromWav("stereo", wav);
  EXPECT_EQ(clip->Frequency(), rate);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_NEAR(clip->Samples()[0], 0.5f, 1e-3);
  EXPECT_EQ(clip->Samples()[1], 0.0f);

  const uint8_t junk[] = {1, 2, 3, 4};
  EXPECT_THROW(
      {
        try {
          AudioClip::FromWav("junk", junk);
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("'junk'"), std::string::npos);
          // Rethrown so that EXPECT_THROW still sees the exception after its message has been
          // checked.
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
