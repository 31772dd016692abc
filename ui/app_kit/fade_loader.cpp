/*
 * Both fades first stop whatever tween runs on the canvas group, then either finish at once or
 * tween the alpha from its current value. The completion event fires on both paths, but not when
 * no canvas group is set.
 */
#include "ui/app_kit/fade_loader.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"

namespace Velmo::UI {

void FadeLoader::FadeIn(bool instant) {
  if (!canvasGroup) return;
  // Without this, a fade-out still running could reach its end and deactivate the object just
  // shown.
  Engine::Tweening::KillTarget(*canvasGroup);
  GetGameObject().SetActive(true);
  if (instant) {
    canvasGroup->SetAlpha(1);
    OnFadeInComplete.Invoke();
    return;
  }
  Engine::Ref<FadeLoader> self(this);
  Engine::DOFade(*canvasGroup, 1, fadeDuration).SetEase(fadeEasing).OnComplete([self] {
    if (self) self->OnFadeInComplete.Invoke();
  });
}

void FadeLoader::FadeOut(bool instant) {
  if (!canvasGroup) return;
  Engine::Tweening::KillTarget(*canvasGroup);
  if (instant) {
    GetGameObject().SetActive(false);
    OnFadeOutComplete.Invoke();
    return;
  }
  Engine::Ref<FadeLoader> self(this);
  Engine::DOFade(*canvasGroup, 0, fadeDuration).SetEase(fadeEasing).OnComplete([self] {
    if (!self) return;
    self->GetGameObject().SetActive(false);
    self->OnFadeOutComplete.Invoke();
  });
}

}  // namespace Velmo::UI
