#pragma once
// InfoMessage: the banner that shows a short message over the game (welcome, magic step,
// symbolism, end of the tutorial): it pops in (fade and shrink from 1.6), holds 2 s, fades out
// and calls back, with ambient sparkles under its text. A touch during the pop-in or the hold
// ends the hold at once; every touch speeds the fade-out up by 1.2.
//
// A new Display while a message runs ends the running one at once and runs its end callback
// before the new message starts, so that no caller's continuation is lost; the sparkles taken
// stay with the banner for the new message.
#include <functional>
#include <optional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game_screen/messages/info_message_data.h"
#include "gems/vfx/effects/effects.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class InfoMessage : public UI::UIView {
 public:
  using InfoLayoutPosition = InfoMessageTypes::InfoLayoutPosition;

  static constexpr int OrderParticles = 5;
  static constexpr float InfoMessageApparitionDuration = 0.6f;
  static constexpr float InfoMessageDisplayDuration = 2;
  static constexpr float InfoMessageHideDuration = 0.4f;
  static constexpr float SkipSpeedUp = 1.2f;

  float InfoMessageTopMargin = 120;
  float InfoMessageBottomMargin = 120;

  // Set by the template.
  Engine::Ref<Engine::UI::Image> image;
  Engine::Ref<Engine::UI::Label> message;

  // The text, its style and colour, the backdrop's colour; then the layout.
  void SetData(const InfoMessageData& data);
  // Shows the current data; endCallback runs once the banner has gone.
  void Display(std::function<void()> endCallback);
  // The player's touch while a message shows.
  void TrySkipAndSpeedUpMessageDisplay();
  // The banner's rectangle over the screen's centre (the view's parent covers the screen): at
  // the top under the safe area, or at the bottom, the latter also without data.
  void SetLayout() override;

  bool IsSkippable() const { return isSkippable; }
  const Engine::Sequence& CurrentAnimation() const { return currentAnimation; }
  VFX::AmbientExplosionParticleSystem* AmbientVFX() const { return ambientVFX.Get(); }

  void OnDestroy() override;

 private:
  void StartParticles();
  void StopParticles();
  void Hide();
  // Ends the running message at once with its callback (a new one is about to start).
  void FinishRunningMessage();

  Engine::Sequence currentAnimation;
  Engine::Ref<VFX::AmbientExplosionParticleSystem> ambientVFX;
  std::optional<InfoMessageData> currentData;
  bool isSkippable = false;
  std::function<void()> endCallback_;
};

}  // namespace Velmo::Sparvo
