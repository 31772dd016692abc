#pragma once
// AudioPlayer: the gameplay's sounds, by the ids of SparvoGameplayConfig.audioEvents.
namespace Velmo::Gameplay::Sparvo {

class AudioPlayer {
 public:
  static void PlayGemClick();       // itemClick
  static void PlayGemShopClick();   // gemShopClick
  static void PlayPaintSound();     // paintSound, faded in over 0.5 s
  static void StopPaintSound();     // paintSound, faded out over 0.5 s
  static void PlayShopNextItem();   // nextStep
};

}  // namespace Velmo::Gameplay::Sparvo
