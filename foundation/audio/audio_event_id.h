#pragma once
// The application's audio events. A value's name is its event id in the clip database; the
// numbers are stable (authored data stores them) and carry no other meaning.
#include <array>
#include <optional>
#include <string_view>

#include "foundation/audio/audio_manager.h"

namespace Velmo::Sparvo {

enum class AudioEventID {
  BannerClick = 0,
  CenterBanner_off = 1,
  ClickSparvo = 2,
  ClickGem = 3,
  CollectGemCard = 4,
  DiscoverBirthstone = 5,
  FingerClick = 6,
  GameLoop = 7,
  GaugeFill = 8,
  GaugeFull = 9,
  GemCard = 10,
  GemCardCheck = 11,
  GemCardEmpty = 12,
  GemCardMoveUp = 13,
  GemCardText = 14,
  GemCollision = 15,
  GlyptarGaugeCollect = 16,
  GemDropTinkle = 17,
  GiftClick = 18,
  GiftShake = 19,
  GiftToGauge = 20,
  MagicalStart = 21,
  MagicFill = 22,
  MagicGemShake = 23,
  MenuLoop = 24,
  Next = 25,
  NextGemName = 26,
  Oblong = 27,
  Overlay = 28,
  Photo = 29,
  ZazoAppearance = 30,
  Popup_on = 31,
  Scroll = 32,
  SendMessage = 33,
  TickOff = 34,
  TickOn = 35,
  Timelaps = 36,
  Video = 37,
  SparvoSymbolic = 38,
  VareFrontAppearance = 39,
  VareFrontSwoosh = 40,
  VureSwooshLeft = 41,
  SparvoSpell = 42,
  MagicalGemUp = 43,
  VureMagicWand = 44,
  Purr = 45,
  OblongAppearance = 46,
  DoubleMiaou = 47,
  UndoButton_on = 48,
  PuppetPopout_R = 49,
  Purr_R = 50,
  MiaouEndLevel = 51,
  VareDisappearance_R = 52,
  UndoButton_off = 53,
  Fuse = 54,
  HintButton = 55,
  Tick = 56,
};

inline constexpr size_t kAudioEventIDCount = 57;

// The value's name ("Tick"); empty for a value that is none of the list.
std::string_view ToString(AudioEventID id);
std::optional<AudioEventID> ParseAudioEventID(std::string_view name);
// Every value, in declaration order.
const std::array<AudioEventID, kAudioEventIDCount>& AllAudioEventIDs();

// The AudioManager calls by enumeration value.
class AudioManagerExtensions {
 public:
  static void Play(AudioEventID id, float fadeDuration = 0, float volume = 1);
  static void Stop(AudioEventID id, float fadeDuration = 0);
  static void Pause(AudioEventID id, float fadeDuration = 0);
  static void UnPause(AudioEventID id, float fadeDuration = 0, float volume = 1);
};

}  // namespace Velmo::Sparvo
