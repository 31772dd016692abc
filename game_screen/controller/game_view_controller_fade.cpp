// The colour fade between the board's themes and its background layers.
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_manager.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/social/velmo_social.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/config/color_theme.h"
#include "foundation/config/layout_facade.h"
#include "game_screen/controller/game_view_controller.h"

namespace Velmo::Sparvo {

namespace GS = Gameplay::Sparvo;

// Builds a single sequence: the slots fade out first if embosses are to go, then the board colour
// and the background layers change together, the shadows switch halfway, and the embosses come
// back last. Without a board it returns before building anything, and callback is not run.
void GameViewController::FadeTo(BackgroundType target, bool showShadows, bool showEmbosses,
                                std::function<void()> callback) {
  GS::BoardView* board = gameManager->Board();
  if (!board) return;
  const float d = Facade::mainConfig().SparvoColorFadeDuration;
  // Fades share this id, so a new one replaces a fade still running; two at once would drive the
  // same colours and layer alphas.
  Engine::Tweening::Kill(kColorThemeTransitionId);
  Engine::Sequence s = Engine::Tweening::NewSequence();
  s.SetId(kColorThemeTransitionId).SetLink(board->GetGameObject());
  // Read while building, because the callbacks below change currentSlotVisibility only as the
  // sequence plays. A fade cut short can leave Transitioning, which is neither Hidden nor Visible,
  // so the next fade still takes its fade-out or fade-in step.
  const SlotVisibility visibilityAtStart = currentSlotVisibility;

  if (!showEmbosses && visibilityAtStart != SlotVisibility::Hidden) {
    s.AppendCallback([this] { currentSlotVisibility = SlotVisibility::Transitioning; });
    s.Append(board->FadeOutSlots(board->Slots()));
  }

  Engine::Color color, completeColor;
  // The two plain backgrounds set currentColor at once, not at the end of the fade. The theme case
  // leaves currentColor as it was.
  switch (target) {
    case BackgroundType::Theme:
      color = ThemedColor("boardView", Params()->BoardViewColor);
      completeColor = ThemedColor("completeView", Params()->CompleteViewColor);
      break;
    case BackgroundType::Black: completeColor = color = currentColor = ColorTheme::dark(); break;
    case BackgroundType::Default: completeColor = color = currentColor = ColorTheme::light(); break;
  }
  // Appended, so it waits for any slot fade-out. The tweens joined below start together with it.
  s.Append(board->SetColor(color, d));
  if (GameCompleteView* complete = _completeView.Get()) s.Join(complete->SetColor(completeColor));

  if (SparvoBackgroundView* background = _backgroundView.Get()) {
    auto& black = background->BlackImageCanvasGroup();
    auto& fallback = background->DefaultImageCanvasGroup();
    auto& theme = background->ThemeImageCanvasGroup();
    // The steps fit a stack of black, default and theme from back to front. Going to a lower
    // layer, the target is set opaque underneath and the layer covering it fades out; going to a
    // higher one, the target fades in on top.
    if (background->ThemeImageVisible()) {
      if (target == BackgroundType::Black) {
        black.SetAlpha(1);
        // Cleared because this layer would otherwise cover the black one as the theme fades out.
        fallback.SetAlpha(0);
        s.Join(Engine::DOFade(theme, 0, d));
      } else if (target == BackgroundType::Default) {
        fallback.SetAlpha(1);
        s.Join(Engine::DOFade(theme, 0, d));
      }
      // A fade to the theme while it shows already changes no layer.
    } else if (background->DefaultImageVisible()) {
      if (target == BackgroundType::Black) {
        black.SetAlpha(1);
        s.Join(Engine::DOFade(fallback, 0, d));
      } else if (target == BackgroundType::Theme) {
        s.Join(Engine::DOFade(theme, 1, d));
      }
    } else if (background->BlackImageVisible()) {
      if (target == BackgroundType::Default)
        s.Join(Engine::DOFade(fallback, 1, d));
      else if (target == BackgroundType::Theme)
        s.Join(Engine::DOFade(theme, 1, d));
    }
  }

  // Duration covers the steps added so far, so subtracting half of d lands in the middle of the
  // colour fade. With a slot fade of 0.3 and d of 0.4, the length is 0.7 and the shadows switch at
  // 0.5, provided no joined tween outlasts d.
  s.InsertCallback(s.Duration() - d / 2, [this, showShadows] {
    if (GS::BoardView* b = gameManager->Board()) b->SetShadowVisibility(showShadows);
  });

  if (showEmbosses && visibilityAtStart != SlotVisibility::Visible) {
    // The fade-in is started from a callback and not appended, so it adds nothing to the
    // sequence's length.
    s.AppendCallback([this] {
      currentSlotVisibility = SlotVisibility::Transitioning;
      if (GS::BoardView* b = gameManager->Board()) b->FadeInEmbosses(b->Slots());
    });
  }
  // The visibility is settled before callback runs, so a callback that starts another fade reads
  // the final state.
  s.AppendCallback([this, showEmbosses, callback = std::move(callback)] {
    currentSlotVisibility = showEmbosses ? SlotVisibility::Visible : SlotVisibility::Hidden;
    if (callback) callback();
  });
}

// FadeTo only sets the sequence up, so the game mode and the gesture delegate are reset without
// waiting for the colours to arrive.
void GameViewController::ResetVisualizeMode() {
  HideCompleteView(nullptr);
  FadeTo(BackgroundType::Theme, true, true, nullptr);
  gameManager->ResetGameMode();
  gameManager->ResetGestureDelegate();
}

// Compares squared distance over all four channels, alpha included, so the limit is a distance of
// 0.00001. One channel off by 1/255 gives about 0.000015 squared, far above 1e-10, and counts as
// not light.
bool GameViewController::IsLightBackground() const {
  const Engine::Color light = ColorTheme::light();
  const float dr = currentColor.r - light.r, dg = currentColor.g - light.g, db = currentColor.b - light.b,
              da = currentColor.a - light.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void GameViewController::ShareScreenshot(const std::vector<OverlaysData>& overlaysData) {
  Engine::Camera* camera = viewportCamera.Get();
  if (!camera) return;
  UpdateViewportCamera();
  if (GS::BoardView* board = gameManager->Board()) board->DisableNumbers(board->Slots());
  if (auto* palette = _shopView.Get()) palette->GetGameObject().SetActive(false);
  Audio::AudioManager::Play("Photo");
  // Kept so the camera gets its own colour back after the capture, which is taken on currentColor.
  // This relies on the colour being used before ScreenCaptureAndShare returns.
  const Engine::Color background = camera->BackgroundColor();
  camera->SetBackgroundColor(currentColor);
  Engine::Camera* main = mainCamera.Get();
  // The area takes the main camera's pixel size, or the viewport camera's own when there is no
  // main camera.
  const Engine::Rect area(0, 0, static_cast<float>(main ? main->PixelWidth() : camera->PixelWidth()),
                          static_cast<float>(main ? main->PixelHeight() : camera->PixelHeight()));
  VelmoSocial::ScreenCaptureAndShare("Sparvo.jpg", *camera, area, overlaysData);
  camera->SetBackgroundColor(background);
  using Analytics::VelmoAnalyticsEvents;
  VelmoAnalyticsEvents::LogSparvoShare(
      IsLightBackground() ? VelmoAnalyticsEvents::BackgroundMode::Light : VelmoAnalyticsEvents::BackgroundMode::Dark,
      creation->sparvo, "NA");
  if (auto* palette = _shopView.Get()) palette->GetGameObject().SetActive(true);
}

}  // namespace Velmo::Sparvo
