#pragma once
// AnmEvents: on character templates whose clips play sounds; the clips' "PlaySound" events
// (the audio event id as their text) play through the audio manager while sound is enabled.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

class AnmEvents : public Engine::Component, public Engine::AnimationEventReceiver {
 public:
  bool SoundEnabled = false;

  void EnableSound(bool enable) { SoundEnabled = enable; }
  void PlaySound(const std::string& soundId);
  void OnAnimationEvent(const Engine::AnimationEvent& event) override;
};
