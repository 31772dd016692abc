/*
 * Filters out unset sound ids before they reach the audio manager.
 */
#include "accounts/audio_event_ids.h"

#include "foundation/audio/audio_manager.h"

namespace Velmo::Connect {

void AudioEventIds::PlayIfSet(const std::string& id) {
  if (!id.empty()) Audio::AudioManager::Play(id);
}

}  // namespace Velmo::Connect
