/*
 * Tests the audio manager from its static calls down to the sources that sound. Most tests call
 * Start to pack, load and initialise the small test bundle, play events by id, step frames of 0.1
 * s and then read the audio sources, the players' counters and the captured log. Two clocks are at
 * work: clips sound in real time, while fades, play intervals and the count of simultaneous plays
 * follow scaled game time. The expected numbers come from the clip lengths and event settings in
 * the test bundle, so a change there moves them. Tests that alter the global time scale or random
 * generator put it back at their end.
 */
#include "foundation/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/audio/audio_event_id.h"
#include "tests/foundation/audio/audio_test_bundle.h"

namespace {

using Velmo::Audio::AudioManager;

// Tail of the message after the event id, beginning with the closing quote. Being a std::string,
// it can be joined to a literal such as "The audio event id \"Seq" with a plain +.
const std::string kNotFound = "\" doesn't exist Audio Clip Database! You might also check if the assetbundle have been saved and loaded correctly";

class AudioManagerTest : public AudioTesting::AudioTest {};

// The two shared sources come first, then one child for each event that loops or can be stopped,
// in bundle order. The nine players are the six events of kRules and the three of kLoops.
TEST_F(AudioManagerTest, InitMakesSharedSourcesAndOneObjectPerLoopingOrStoppableEvent) {
  Start();
  EXPECT_EQ(AudioManager::Instance(), &manager);
  std::vector<std::string> children;
  for (Engine::Transform* child : root.GetTransform().Children()) children.push_back(child->GetGameObject().Name());
  EXPECT_EQ(children, (std::vector<std::string>{"OneShot-Mixer-Music", "OneShot-Mixer-SFX", "Music", "Custom", "Stoppable"}));
  EXPECT_EQ(manager.AudioClipPlayers().size(), 9u);
  // Seq neither loops nor can be stopped, so it has no source of its own and plays on the shared
  // SFX one.
  EXPECT_EQ(Player("Seq").audioSource.Get(), &Sfx());
  EXPECT_EQ(Player("Jingle").audioSource.Get(), manager.OneShotSource(Velmo::Audio::MixerCategory::Music));  // Music by default
  EXPECT_EQ(Sfx().OutputAudioMixerGroup()->Name(), "SFX");
  EXPECT_EQ(SourceOf("Music").OutputAudioMixerGroup()->Name(), "Music");
  EXPECT_EQ(SourceOf("Custom").OutputAudioMixerGroup()->Name(), "SFX");
  // An empty error log also shows that both spellings of a group path in the database work, with
  // ".json" and without.
  EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(AudioManagerTest, AnUnknownEventIdLogsAndDoesNothing) {
  Start();
  // One call for each static method that takes an event id alone, so each has to cope with an
  // unknown one.
  const std::vector<std::function<void()>> calls = {
      [] { AudioManager::Play("Nope"); },   [] { AudioManager::PlayAgain("Nope"); },
      [] { AudioManager::Stop("Nope"); },   [] { AudioManager::Pause("Nope"); },
      [] { AudioManager::UnPause("Nope"); }, [] { AudioManager::ResetSequencialIndex("Nope"); }};
  for (const auto& call : calls) {
    // Cleared before each call because the whole list of errors is compared: a call that logged
    // twice, or not at all, would fail.
    log.Clear();
    call();
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"The audio event id \"Nope" + kNotFound});
  }
  EXPECT_FALSE(Sfx().IsPlaying());
}

TEST_F(AudioManagerTest, WithoutTheDatabaseThereAreNoPlayers) {
  auto entries = Entries();
  // Relies on the order in Entries(), where the mixer is at index 0 and the database at index 1.
  entries.erase(entries.begin() + 1);  // no AudioClipDatabase
  Start(entries);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The AudioManager database loading has failed."));
  AudioManager::Play("Seq");
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The audio event id \"Seq" + kNotFound));
  AudioManager::SetMusicVolume(1);  // nothing to set, nothing thrown
}

TEST_F(AudioManagerTest, AGroupWithoutPathIsSkipped) {
  // The group without a path stands first, so finding "Music" afterwards shows that loading goes
  // on to the next group.
  Start(Entries(AudioTesting::kRules, R"({"audioClipGroups": [{"Id": "Rules", "Path": ""}, {"Id": "Loops", "Path": "groups/Loops.json"}],
    "audioMixer": "AudioMixer", "musicMixerGroup": "Music", "sfxMixerGroup": "SFX"})"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "AudioClipGroup 'Rules' path isn't set. It won't be loaded."));
  EXPECT_EQ(manager.FindPlayer("Seq"), nullptr);
  EXPECT_NE(manager.FindPlayer("Music"), nullptr);
}

TEST_F(AudioManagerTest, ADuplicateEventIdEndsInitAndKeepsThePlayersMadeSoFar) {
  // Both events are called "Seq" and sit in the first group. The first becomes a player, the
  // second makes Init throw, and the Loops group behind it is not reached, which is why "Music"
  // has no player.
  auto entries = Entries(R"({"AudioClipPlayers": [
    {"AudioEventId": "Seq", "AudioClips": ["clips/a"], "MaxSimultaneous": 1},
    {"AudioEventId": "Seq", "AudioClips": ["clips/b"], "MaxSimultaneous": 1}]})");
  // The same steps as Start, written out because Init has to run inside EXPECT_THROW.
  Engine::AssetBundleArchive::Write(Velmo::AssetBundle::AssetBundleManager::PathFor("audio"), entries);
  bundles.StartRoutine(bundles.LoadAsyncAssetBundle("audio"));
  Frame();
  EXPECT_THROW(manager.Init(), std::invalid_argument);
  EXPECT_NE(manager.FindPlayer("Seq"), nullptr);
  EXPECT_EQ(manager.FindPlayer("Music"), nullptr);
}

TEST_F(AudioManagerTest, AuthoringErrorsNameTheAssetAndTheKey) {
  struct Case {
    const char* rules;
    const char* message;
  };
  // The first case has no event id, so its message gives the position, "AudioClipPlayers[0]". The
  // second has one and is named by it, "(X)". Each rule set breaks one rule and keeps the others,
  // so a single error is expected.
  const Case cases[] = {
      {R"({"AudioClipPlayers": [{"AudioClips": ["clips/a"], "MaxSimultaneous": 1}]})", "AudioClipPlayers[0]: Missing required property 'AudioEventId'."},
      {R"({"AudioClipPlayers": [{"AudioEventId": "X", "AudioClips": ["clips/a"]}]})", "(X): Missing required property 'MaxSimultaneous'."},
      {R"({"AudioClipPlayers": [{"AudioEventId": "X", "AudioClips": ["clips/zzz"], "MaxSimultaneous": 1}]})", "the clip 'clips/zzz'"},
      {R"({"AudioClipPlayers": [{"AudioEventId": "X", "AudioClips": [], "MaxSimultaneous": 1}]})", "'AudioClips' must list"},
      {R"({"AudioClipPlayers": [{"AudioEventId": "X", "AudioClips": ["clips/a"], "MaxSimultaneous": 0}]})", "'MaxSimultaneous' must be 1 or more"},
      {R"({"AudioClipPlayers": [{"AudioEventId": "X", "AudioClips": ["clips/a"], "LoopFadeIn": -1, "MaxSimultaneous": 1}]})", "'LoopFadeIn' must be 0 or more"},
      {R"({"AudioClipPlayers": [{"AudioEventId": "X", "AudioClips": ["clips/a"], "SelectionMethod": "Shuffle", "MaxSimultaneous": 1}]})", "'SelectionMethod' is no known value"},
  };
  for (const Case& c : cases) {
    Engine::AssetBundleArchive::Write(Velmo::AssetBundle::AssetBundleManager::PathFor("audio"), Entries(c.rules));
    // Opens the bundle directly, without either manager, so the load of the group asset is tested
    // by itself.
    auto bundle = Engine::AssetBundle::LoadFromFile(Velmo::AssetBundle::AssetBundleManager::PathFor("audio"));
    log.Clear();
    EXPECT_EQ(bundle->LoadAsset<Velmo::Audio::AudioClipGroupDatabase>("groups/Rules"), nullptr);
    const auto errors = log.Messages(Engine::LogType::Error);
    // Stops the test here if the count is wrong, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AudioClipGroupDatabase 'groups/Rules.json'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    // Unloads the bundle with its assets before the next case writes to the same path, so no case
    // works with what an earlier one loaded.
    bundle->Unload(true);
  }
}

TEST_F(AudioManagerTest, SequencialPlaysTheClipsInTurnAndResetStartsOver) {
  Start();
  std::vector<std::string> played;
  for (int i = 0; i < 4; ++i) {
    AudioManager::Play("Seq");
    // The newest one-shot is the last in the list. The clips last 0.5 s and the frames are short,
    // so the earlier ones are still in it; the event's limit of 10 lets them overlap.
    played.push_back(Sfx().OneShotClipAt(Sfx().OneShotCount() - 1)->Name());
    Frame();
  }
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "c", "a"}));
  // Reset puts the index at -1, the state before the first play, so the next play moves it to 0
  // and starts with clip "a" again.
  AudioManager::ResetSequencialIndex("Seq");
  EXPECT_EQ(LastIndex("Seq"), -1);
  AudioManager::Play("Seq");
  EXPECT_EQ(LastIndex("Seq"), 0);
  AudioManager::PlayAgain("Seq");  // the last clip again
  EXPECT_EQ(LastIndex("Seq"), 0);
}

TEST_F(AudioManagerTest, RandomExceptLastNeverRepeatsAClip) {
  // A fixed seed makes the run repeatable.
  Engine::Random::SetDefault(std::make_shared<Engine::Random>(42));
  Start();
  int previous = -1, changes = 0;
  // With two clips and the last one ruled out, the index has to alternate. The first play counts
  // as a change too, from -1, which makes 60 changes in 60 plays. No frame runs in between, so the
  // plays pile up, and the event's limit of 100 leaves room for them.
  for (int i = 0; i < 60; ++i) {
    AudioManager::Play("Rnd");
    const int index = LastIndex("Rnd");
    EXPECT_NE(index, previous);
    changes += index != previous;
    previous = index;
  }
  EXPECT_EQ(changes, 60);
  // The default generator is shared by the whole process; the seeded one must not stay behind for
  // later tests.
  Engine::Random::SetDefault(nullptr);
}

TEST_F(AudioManagerTest, AllAtOnceSoundsEveryClipForTheLongestLength) {
  Start();
  // Sounds clip "a" (0.5 s) and clip "long" (1.5 s) together, yet it counts as one play that lasts
  // as long as the longer clip. No single clip was chosen, so the last index stays at -1.
  AudioManager::Play("All");
  ASSERT_EQ(Sfx().OneShotCount(), 2u);
  EXPECT_EQ(Sfx().OneShotClipAt(0)->Name(), "a");
  EXPECT_EQ(Sfx().OneShotClipAt(1)->Name(), "long");
  EXPECT_EQ(LastIndex("All"), -1);
  EXPECT_EQ(Player("All").SimultaneousAudioPlaying(), 1);
  Frames(10, 0.1);  // 1 s: the longer clip still sounds
  EXPECT_EQ(Player("All").SimultaneousAudioPlaying(), 1);
  AudioManager::Play("All");  // refused: one at a time
  // Clip "a" ended at 0.5 s and left the list. The one entry is "long", so the refused play added
  // nothing.
  EXPECT_EQ(Sfx().OneShotCount(), 1u);
  // Brings the time to 1.6 s, past the 1.5 s of the longer clip.
  Frames(6, 0.1);
  EXPECT_EQ(Player("All").SimultaneousAudioPlaying(), 0);
  EXPECT_FALSE(Sfx().IsPlaying());
}

TEST_F(AudioManagerTest, MaxSimultaneousRefusesAThirdPlayButAdvancesTheIndex) {
  Start();
  // The clip lasts 1 s and two plays may overlap. They start at 0 s and 0.2 s, so at 0.4 s both
  // slots are taken and a third play is refused.
  AudioManager::Play("Max2");
  Frames(2, 0.1);
  AudioManager::Play("Max2");
  EXPECT_EQ(Player("Max2").SimultaneousAudioPlaying(), 2);
  Frames(2, 0.1);
  AudioManager::Play("Seq");
  const int seqIndex = LastIndex("Seq");
  AudioManager::Play("Max2");  // within the first second: refused
  EXPECT_EQ(Player("Max2").SimultaneousAudioPlaying(), 2);
  EXPECT_EQ(Sfx().OneShotCount(), 3u);  // two of Max2 and one of Seq

  // The index advances before the refusal: a Sequencial event with one slot left shows it.
  AudioManager::Play("Seq");
  EXPECT_EQ(LastIndex("Seq"), seqIndex + 1);
  // At 1.1 s the first play is over and the second runs until 1.2 s, which leaves one slot free
  // for the next play.
  Frames(7, 0.1);  // 1.1 s after the first play
  EXPECT_EQ(Player("Max2").SimultaneousAudioPlaying(), 1);
  AudioManager::Play("Max2");
  EXPECT_EQ(Player("Max2").SimultaneousAudioPlaying(), 2);
}

TEST_F(AudioManagerTest, MinTimeBetweenPlayRefusesPlaysInsideTheIntervalInGameTime) {
  Start();
  // The event asks for 0.2 s between plays. The second play comes after 0.1 s and is refused, so
  // one one-shot is in the list.
  AudioManager::Play("Interval");
  Frame(0.1);
  AudioManager::Play("Interval");
  EXPECT_EQ(Sfx().OneShotCount(), 1u);
  EXPECT_FALSE(Player("Interval").CanPlay());
  Engine::Time::SetTimeScale(0);  // the interval stands still while game time is paused
  Frames(5, 0.1);
  EXPECT_FALSE(Player("Interval").CanPlay());
  // The scale is global, so it has to return to 1 both for the rest of this test and for the tests
  // after it.
  Engine::Time::SetTimeScale(1);
  Frames(2, 0.1);  // 0.3 s of game time after the first play
  AudioManager::Play("Interval");
  EXPECT_EQ(Player("Interval").SimultaneousAudioPlaying(), 2);  // counted in game time
  EXPECT_EQ(Sfx().OneShotCount(), 1u);  // the first clip ended in real time during the pause
}

TEST_F(AudioManagerTest, PlayFadesInOverTheGivenDurationAndStopsJustBelowTheTarget) {
  Start();
  // The arguments after the id are the fade time in seconds and a volume that is multiplied with
  // the event's own.
  AudioManager::Play("Music", 1.0f, 0.5f);  // target 0.8 x 0.5
  auto& music = SourceOf("Music");
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.Volume(), 0.0f);
  std::vector<float> volumes;
  for (int i = 0; i < 12; ++i) {
    Frame(0.1);
    volumes.push_back(music.Volume());
  }
  // The first step counts the frame in which the play was asked (the fixture's frame).
  EXPECT_NEAR(volumes[0], (1.0f / 60 + 0.0f) * 0.4f, 1e-4);
  EXPECT_NEAR(volumes[4], (1.0f / 60 + 0.4f) * 0.4f, 1e-4);
  EXPECT_NEAR(volumes[8], (1.0f / 60 + 0.8f) * 0.4f, 1e-4);
  // Steps are 0.1 s apart, so index 9 stands at 0.917 s and gives 0.917 x 0.4 = 0.367. Index 10
  // would stand at 1.017 s, past the fade time, so the volume stays at 0.367. That is why the last
  // two values are equal and lie between 0.35 and 0.4.
  EXPECT_LT(volumes[11], 0.4f);
  EXPECT_GT(volumes[11], 0.35f);
  EXPECT_EQ(volumes[10], volumes[11]);
}

TEST_F(AudioManagerTest, ACustomLoopFadesEachPassAndWaitsBetweenPasses) {
  Start();
  auto& custom = SourceOf("Custom");
  AudioManager::Play("Custom");  // first pass: no fade-in, fade-out over the last 0.25 s
  // The source's own loop flag stays off: with a fade and a pause around each pass, the manager
  // has to start the passes itself.
  EXPECT_FALSE(custom.Loop());
  Frames(5, 0.1);
  EXPECT_NEAR(custom.Volume(), 1.0f, 1e-5);
  Frames(3, 0.1);  // t = 0.8: a fifth of the fade-out is left
  // With 0.2 s of the 1 s clip to go and a fade-out of 0.25 s, the volume is 0.2 / 0.25 = 0.8.
  EXPECT_NEAR(custom.Volume(), 0.8f, 1e-4);
  Frames(3, 0.1);  // the clip ended at 1 s
  EXPECT_FALSE(custom.IsPlaying());
  // Time goes from 1.1 s to 2.9 s, still inside the 2 s delay that began when the clip ended at 1
  // s. Two more frames reach 3.1 s, when the second pass has begun.
  Frames(18, 0.1);  // 2 s of silence between passes
  EXPECT_FALSE(custom.IsPlaying());
  Frames(2, 0.1);
  ASSERT_TRUE(custom.IsPlaying());
  // Later passes fade in over LoopFadeIn (0.5 s).
  const double t = custom.PlaybackTime();
  EXPECT_NEAR(custom.Volume(), t / 0.5, 1e-4);
  Frames(2, 0.1);
  EXPECT_NEAR(custom.Volume(), custom.PlaybackTime() / 0.5, 1e-4);
  EXPECT_LT(custom.Volume(), 1.0f);
}

TEST_F(AudioManagerTest, StopLeavesOneShotsAndPausedEventsAlone) {
  Start();
  AudioManager::Play("Seq");
  // Seq plays on the shared SFX source, where a stop would also cut off the other events, so the
  // call leaves it sounding.
  AudioManager::Stop("Seq");
  EXPECT_TRUE(Sfx().IsPlaying());

  AudioManager::Play("Music");
  Frames(5, 0.1);
  AudioManager::Pause("Music");
  EXPECT_FALSE(Player("Music").isPlaying());
  // The stop does not touch a paused event: it stays paused, and UnPause resumes it at 0.5 s,
  // after the five frames it had played, at its full volume of 0.8.
  AudioManager::Stop("Music");
  EXPECT_TRUE(SourceOf("Music").IsPaused());
  AudioManager::UnPause("Music");
  EXPECT_TRUE(Player("Music").isPlaying());
  EXPECT_NEAR(SourceOf("Music").PlaybackTime(), 0.5, 1e-6);
  EXPECT_NEAR(SourceOf("Music").Volume(), 0.8f, 1e-6);
}

TEST_F(AudioManagerTest, StopWithAFadeLowersTheVolumeThenStops) {
  Start();
  AudioManager::Play("Music");
  Frames(2, 0.1);
  // A fade of 0.4 s. Nothing changes inside the call itself, as the volume still reads 0.8 right
  // after it.
  AudioManager::Stop("Music", 0.4f);
  auto& music = SourceOf("Music");
  EXPECT_NEAR(music.Volume(), 0.8f, 1e-6);
  Frame(0.1);  // the first step counted the frame in which Stop was asked
  // The frame in which Stop was asked lasted 0.1 s, so 0.3 s of the fade is left and the volume is
  // 0.8 x 0.3 / 0.4 = 0.6. The next frame brings it to 0.4.
  EXPECT_NEAR(music.Volume(), 0.8f * 0.3f / 0.4f, 1e-4);
  Frame(0.1);
  EXPECT_NEAR(music.Volume(), 0.8f * 0.2f / 0.4f, 1e-4);
  Frames(5, 0.1);
  EXPECT_FALSE(music.IsPlaying());
  // The play is counted until the fade has ended the sound; then its slot is free again.
  EXPECT_EQ(Player("Music").SimultaneousAudioPlaying(), 0);
}

TEST_F(AudioManagerTest, AStoppedOrPausedEventCanBePlayedAgain) {
  Start();
  // Inside its one-second interval, a stopped event plays again.
  AudioManager::Play("Stoppable");
  Frame(0.1);
  AudioManager::Stop("Stoppable");
  EXPECT_FALSE(SourceOf("Stoppable").IsPlaying());
  AudioManager::Play("Stoppable");
  EXPECT_TRUE(Player("Stoppable").isPlaying());

  // A paused event that is played anew plays, and counts as playing.
  Frame(0.1);
  AudioManager::Pause("Stoppable");
  EXPECT_FALSE(Player("Stoppable").isPlaying());
  AudioManager::Play("Stoppable");
  EXPECT_TRUE(Player("Stoppable").isPlaying());
  // A position of 0 shows that the clip started over instead of resuming where it was paused.
  EXPECT_EQ(SourceOf("Stoppable").PlaybackTime(), 0.0);
}

TEST_F(AudioManagerTest, PauseAndUnPauseOfACustomLoopResumeWhereItWas) {
  Start();
  AudioManager::Play("Custom");
  Frames(3, 0.1);
  AudioManager::Pause("Custom");
  const double at = SourceOf("Custom").PlaybackTime();
  Frames(10, 0.1);
  EXPECT_EQ(SourceOf("Custom").PlaybackTime(), at);
  // The position goes from 0.3 s to 0.5 s in the two frames below, before the loop's own fade-out
  // starts at 0.75 s, so the volume shows the resume fade alone.
  AudioManager::UnPause("Custom", 0.5f);  // resumes with a fade-in from where it paused
  EXPECT_TRUE(Player("Custom").isPlaying());
  EXPECT_EQ(SourceOf("Custom").Volume(), 0.0f);
  Frames(2, 0.1);
  EXPECT_NEAR(SourceOf("Custom").Volume(), (SourceOf("Custom").PlaybackTime() - at) / 0.5, 1e-4);
}

TEST_F(AudioManagerTest, UnPauseOfAnEventThatIsNotPausedPlaysItsLastClip) {
  Start();
  // Music has not been played yet in this test, so there is nothing to resume, and for an event
  // with its own source the call acts as a play.
  AudioManager::UnPause("Music");
  EXPECT_TRUE(Player("Music").isPlaying());
  AudioManager::UnPause("Seq");  // a one-shot event: nothing
  EXPECT_FALSE(Sfx().IsPlaying());
}

TEST_F(AudioManagerTest, FadesAndLoopDelaysStandStillWhileGameTimeIsPaused) {
  Start();
  AudioManager::Play("Music", 1.0f);
  Frames(3, 0.1);
  Engine::Time::SetTimeScale(0);
  Frame(0.1);  // the step measured before the pause still applies
  const float volume = SourceOf("Music").Volume();
  Frames(4, 0.1);
  EXPECT_EQ(SourceOf("Music").Volume(), volume);
  // Eight frames of 0.1 s have passed since the play, three before the pause and five during it,
  // and the clip moved on through all of them.
  EXPECT_NEAR(SourceOf("Music").PlaybackTime(), 0.8, 1e-6);  // the sound itself goes on
  Engine::Time::SetTimeScale(1);
}

TEST_F(AudioManagerTest, VolumesMapLinearlyOntoDecibels) {
  Start();
  struct Case {
    float volume, decibels;
  };
  // The volume is held within 0 to 1 and then mapped as 80 x (volume - 1): 0.25 gives -60, while
  // -1 ends up at -80 and 2 at 0.
  const Case cases[] = {{1, 0}, {0.5f, -40}, {0, -80}, {-1, -80}, {2, 0}, {0.25f, -60}};
  auto& mixer = *manager.AudioDatabase()->audioMixer;
  for (const Case& c : cases) {
    AudioManager::SetMusicVolume(c.volume);
    // SFX gets the complement, so mixing up the two parameters shows in the cases other than 0.5.
    AudioManager::SetSFXVolume(1 - c.volume);
    // The start value of 1 lies above the 0 dB maximum, so a GetFloat that wrote nothing would
    // fail the checks.
    float music = 1, sfx = 1;
    mixer.GetFloat("musicVolume", music);
    mixer.GetFloat("sfxVolume", sfx);
    EXPECT_FLOAT_EQ(music, c.decibels) << c.volume;
    EXPECT_FLOAT_EQ(sfx, AudioManager::VolumeToDecibels(1 - c.volume)) << c.volume;
  }
  AudioManager::SetMusicVolume(0);
  // At the bottom of the range the group is fully silent; -80 dB taken literally would leave a
  // gain of 0.0001.
  EXPECT_EQ(manager.AudioDatabase()->musicMixerGroup->Gain(), 0.0f);
}

TEST_F(AudioManagerTest, PauseAllThenUnpauseAllRestoresSoundsAndMixerVolumes) {
  Start();
  AudioManager::SetMusicVolume(0.5f);
  AudioManager::SetSFXVolume(1);
  AudioManager::Play("Music");
  // Puts a sound on the shared SFX source next to Music's own source, because the two are paused
  // in different ways. The clip lasts 1 s, so it is still running when everything is paused 0.2 s
  // later.
  AudioManager::Play("Max2", 0, 0.5f);
  Frames(2, 0.1);
  manager.PauseAllSounds();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "All active sounds paused."));
  EXPECT_FALSE(Sfx().IsPlaying());
  EXPECT_FALSE(Player("Music").isPlaying());
  // The shared SFX source is remembered in the list of sources and Music in the list of players.
  EXPECT_EQ(manager.pausedAudioSources.size(), 1u);
  EXPECT_EQ(manager.pausedAudioClipPlayers.size(), 1u);
  Frames(10, 0.1);
  EXPECT_NEAR(SourceOf("Music").PlaybackTime(), 0.2, 1e-6);

  AudioManager::SetMusicVolume(0);  // the settings change meanwhile
  AudioManager::SetSFXVolume(0);
  // The volumes in force at the pause win over those set meanwhile: music returns to 0.5, which is
  // -40 dB, and SFX to 1, which is 0 dB.
  manager.UnpauseAllSounds();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "All previously active sounds unpaused."));
  EXPECT_EQ(Engine::AudioSystem::Get().RestartCount(), 1);
  EXPECT_TRUE(Sfx().IsPlaying());
  EXPECT_TRUE(Player("Music").isPlaying());
  // Start values that differ from the expected -40 and 0, so a failed read cannot pass.
  float music = 0, sfx = -1;
  manager.AudioDatabase()->audioMixer->GetFloat("musicVolume", music);
  manager.AudioDatabase()->audioMixer->GetFloat("sfxVolume", sfx);
  EXPECT_FLOAT_EQ(music, -40);
  EXPECT_FLOAT_EQ(sfx, 0);
  EXPECT_TRUE(manager.pausedAudioSources.empty());
}

TEST_F(AudioManagerTest, TheCompletionCallbackRunsOnceTheSourceFallsSilent) {
  Start();
  int completed = 0;
  // The clip lasts 1 s: after 0.9 s the callback has not run, and at 1.2 s it has run once.
  AudioManager::Play("Jingle", 0, 1, [&] { ++completed; });
  Frames(9, 0.1);
  EXPECT_EQ(completed, 0);
  Frames(3, 0.1);
  EXPECT_EQ(completed, 1);
}

TEST_F(AudioManagerTest, TheEnumerationPlaysByName) {
  // Has to be changed together with the enumeration when events are added or removed.
  EXPECT_EQ(Velmo::Sparvo::kAudioEventIDCount, 57u);
  EXPECT_EQ(Velmo::Sparvo::ToString(Velmo::Sparvo::AudioEventID::Popup_on), "Popup_on");
  EXPECT_EQ(Velmo::Sparvo::ParseAudioEventID("Tick"), Velmo::Sparvo::AudioEventID::Tick);
  Start();
  Velmo::Sparvo::AudioManagerExtensions::Play(Velmo::Sparvo::AudioEventID::Tick);
  // The test bundle has no "Tick" event, so the error with that name in it proves that the
  // enumerator reached Play as its text.
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The audio event id \"Tick" + kNotFound));
}

}  // namespace
