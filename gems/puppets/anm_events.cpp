/*
 * Plays a sound named by a clip event; other event names are ignored, as is everything while
 * SoundEnabled is false.
 */
#include "gems/puppets/anm_events.h"

#include "foundation/audio/audio_manager.h"

void AnmEvents::PlaySound(const std::string& soundId) {
  if (SoundEnabled) Velmo::Audio::AudioManager::Play(soundId, 0, 1);
}

void AnmEvents::OnAnimationEvent(const Engine::AnimationEvent& event) {
  if (event.functionName == "PlaySound") PlaySound(event.stringParameter);
}
