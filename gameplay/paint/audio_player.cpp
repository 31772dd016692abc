/*
 * Forwards each gameplay sound to AudioManager, looking its id up in the config at every call.
 */
#include "gameplay/paint/audio_player.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/config/settings_assets.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

const SparvoAudioEvents& Events() { return SparvoGameplayConfig::InstanceOrDefault()->audioEvents; }

}  // namespace

void AudioPlayer::PlayGemClick() { Audio::AudioManager::Play(Events().itemClick, 0, 1); }
void AudioPlayer::PlayGemShopClick() { Audio::AudioManager::Play(Events().gemShopClick, 0, 1); }
void AudioPlayer::PlayPaintSound() { Audio::AudioManager::Play(Events().paintSound, 0.5f, 1); }
// Has to name the same event as PlayPaintSound, since the id is all that ties the stop to the
// sound started there.
void AudioPlayer::StopPaintSound() { Audio::AudioManager::Stop(Events().paintSound, 0.5f); }
void AudioPlayer::PlayShopNextItem() { Audio::AudioManager::Play(Events().nextStep, 0, 1); }

}  // namespace Velmo::Gameplay::Sparvo
