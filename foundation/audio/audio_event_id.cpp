/*
 * Translates between AudioEventID values and the text ids used by the AudioManager. One table,
 * indexed by the enumeration value, serves both directions, and the AudioManagerExtensions calls
 * turn a value into its name before passing it on.
 */
#include "foundation/audio/audio_event_id.h"

#include <string>

namespace Velmo::Sparvo {
namespace {

// The order must match the enumeration exactly: entry 0 is "BannerClick" and entry 56 is "Tick".
// Too many names fail to compile, but too few would leave empty entries at the end without an
// error, so the enum, the count and this table change together.
constexpr std::array<std::string_view, kAudioEventIDCount> kNames = {
    "BannerClick",
    "CenterBanner_off",
    "ClickSparvo",
    "ClickGem",
    "CollectGemCard",
    "DiscoverBirthstone",
    "FingerClick",
    "GameLoop",
    "GaugeFill",
    "GaugeFull",
    "GemCard",
    "GemCardCheck",
    "GemCardEmpty",
    "GemCardMoveUp",
    "GemCardText",
    "GemCollision",
    "GlyptarGaugeCollect",
    "GemDropTinkle",
    "GiftClick",
    "GiftShake",
    "GiftToGauge",
    "MagicalStart",
    "MagicFill",
    "MagicGemShake",
    "MenuLoop",
    "Next",
    "NextGemName",
    "Oblong",
    "Overlay",
    "Photo",
    "ZazoAppearance",
    "Popup_on",
    "Scroll",
    "SendMessage",
    "TickOff",
    "TickOn",
    "Timelaps",
    "Video",
    "SparvoSymbolic",
    "VareFrontAppearance",
    "VareFrontSwoosh",
    "VureSwooshLeft",
    "SparvoSpell",
    "MagicalGemUp",
    "VureMagicWand",
    "Purr",
    "OblongAppearance",
    "DoubleMiaou",
    "UndoButton_on",
    "PuppetPopout_R",
    "Purr_R",
    "MiaouEndLevel",
    "VareDisappearance_R",
    "UndoButton_off",
    "Fuse",
    "HintButton",
    "Tick",
};

}  // namespace

std::string_view ToString(AudioEventID id) {
  const auto i = static_cast<size_t>(id);
  return i < kNames.size() ? kNames[i] : std::string_view();
}

// Compares whole names with case, so "Tick" gives value 56 and "tick" gives nothing.
std::optional<AudioEventID> ParseAudioEventID(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AudioEventID>(i);
  return std::nullopt;
}

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference. The cast from index to value relies on the enumeration running from 0 without gaps.
const std::array<AudioEventID, kAudioEventIDCount>& AllAudioEventIDs() {
  static const auto all = [] {
    std::array<AudioEventID, kAudioEventIDCount> values{};
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<AudioEventID>(i);
    return values;
  }();
  return all;
}

// A value outside the enumeration has no name, so the manager receives an empty id for it.
void AudioManagerExtensions::Play(AudioEventID id, float fadeDuration, float volume) {
  Audio::AudioManager::Play(std::string(ToString(id)), fadeDuration, volume);
}

void AudioManagerExtensions::Stop(AudioEventID id, float fadeDuration) {
  Audio::AudioManager::Stop(std::string(ToString(id)), fadeDuration);
}

void AudioManagerExtensions::Pause(AudioEventID id, float fadeDuration) {
  Audio::AudioManager::Pause(std::string(ToString(id)), fadeDuration);
}

void AudioManagerExtensions::UnPause(AudioEventID id, float fadeDuration, float volume) {
  Audio::AudioManager::UnPause(std::string(ToString(id)), fadeDuration, volume);
}

}  // namespace Velmo::Sparvo
