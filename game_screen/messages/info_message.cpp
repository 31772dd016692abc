/*
 * Shows one text banner at a time with a sound and particles, then tells the caller when it has
 * gone. SetData supplies the text and lays it out, and must come before Display, which plays the
 * entrance and the waiting time and then moves on to Hide. The running sequence, its end callback
 * and the skippable flag are shared state: starting another message or tapping acts on whichever
 * phase currentAnimation holds. Callbacks may show a further message, so the state is cleared
 * before they are called.
 */
#include "game_screen/messages/info_message.h"

#include <algorithm>
#include <utility>

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "game_screen/messages/message_sprites.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {

namespace {

using Utility::DeviceUtility;

constexpr float kDefaultMaxFontSize = 34;
constexpr float kTabletPortraitMaxFontSize = 50;
// How far the glow reaches beyond the banner's rectangle.
constexpr float kBackdropBleed = 28;

// Root (the banner's rectangle, alpha 0) > Backdrop (the tinted glow), Message (the text).
const Engine::TemplateRegistration kTemplate("InfoMessage", [](Engine::GameObject& root) {
  using namespace Velmo::Components::TemplateBuilding;
  // Has to precede the loading of the backdrop sprite below.
  MessageSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Anchors and pivot sit at the centre, which is why SetLayout works out positions from the
  // middle of the screen.
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  auto& view = root.AddComponent<InfoMessage>();
  view.CanvasGroup().SetAlpha(0);
  auto& backdrop = Stretched(root.GetTransform(), "Backdrop");
  backdrop.SetOffsetMin({-kBackdropBleed, -kBackdropBleed});
  backdrop.SetOffsetMax({kBackdropBleed, kBackdropBleed});
  view.image = &AddImage(backdrop.GetGameObject(), UI::PackagedSprites::Load("InfoMessageBackdrop"), Engine::Color::White());
  view.image->SetType(Engine::UI::Image::Type::Sliced);
  auto& text = AddLabel(Stretched(root.GetTransform(), "Message").GetGameObject(), kDefaultMaxFontSize,
                        Engine::Color::White());
  text.SetEnableWordWrapping(true);
  text.SetEnableAutoSizing(true);
  // Auto-sizing picks a size between this minimum and the maximum, which SetLayout raises on a
  // portrait tablet.
  text.SetFontSizeMin(16);
  text.SetRichText(true);
  view.message = &text;
});

}  // namespace

void InfoMessage::SetData(const InfoMessageData& data) {
  currentData = data;
  message->SetText(Loc::LocalisationPackageExtensions::Localized(data.Message()));
  // An empty style keeps the one from the message before.
  if (!data.FontStyle().empty()) message->SetFontStyle(data.FontStyle());
  message->SetColor(data.MessageColor());
  image->SetColor(data.BackgroundBlurColor());
  // Laid out again for each text, as the banner's height and position depend on it.
  SetLayout();
}

void InfoMessage::SetLayout() {
  if (DeviceUtility::IsTablet() && DeviceUtility::Orientation() == DeviceUtility::DeviceOrientation::PORTRAIT) {
    InfoMessageBottomMargin = 280;
    message->SetFontSizeMax(kTabletPortraitMaxFontSize);
  }
  const float W = static_cast<float>(DeviceUtility::Width());
  const float H = static_cast<float>(DeviceUtility::Height());
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  // A quarter of the width, capped at 80: a width of 300 gives 75, and from 320 on it stays 80.
  const float height = std::min(0.25f * W, 80.0f);
  const bool top = currentData && currentData->LayoutPosition() == InfoLayoutPosition::Top;
  // Measured from the screen's centre. At the bottom, with H 1000, an inset of 20 and a margin of
  // 280, it is 300 - 500 = -200; a banner 80 high is then centred at -160. At the top, the margin
  // reaches down to the lower edge, so it includes the banner's height.
  const float lowerEdge = top ? H / 2 - inset.top - InfoMessageTopMargin : inset.bottom + InfoMessageBottomMargin - H / 2;
  // The text takes the banner's height; a text that does not fit even at its smallest size
  // makes the banner grow upwards.
  UI::RectFrame& frame = RectFrame();
  UI::RectFrame& text = UI::Extensions::GetRectFrame(*message);
  text.SetOffsetMin({0, 0});
  text.SetOffsetMax({0, 0});
  // The starting size must be set before the mesh update, because auto-sizing fits the text to
  // this rectangle.
  frame.SetSizeDelta({0.8f * W, height});
  message->ForceMeshUpdate();
  const float bannerHeight = std::max(height, message->GetRenderedValues().y);
  frame.SetSizeDelta({0.8f * W, bannerHeight});
  frame.SetAnchoredPosition({0, lowerEdge + bannerHeight / 2});
}

void InfoMessage::Display(std::function<void()> endCallback) {
  // Copied because finishing the old message runs its callback, which may call SetData and replace
  // currentData.
  const std::optional<InfoMessageData> data = currentData;
  FinishRunningMessage();
  if (data) SetData(*data);  // a callback of the finished message may have shown a text of its own
  // Stored only now; set any earlier, it would be run by FinishRunningMessage as the old message's
  // callback.
  endCallback_ = std::move(endCallback);
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale({1.6f, 1.6f, 1});
  currentAnimation = Engine::Tweening::NewSequence();
  currentAnimation.SetLink(GetGameObject())
      .InsertCallback(0,
                      [this] {
                        isSkippable = true;
                        StartParticles();
                        if (currentData && currentData->AudioEventId())
                          AudioManagerExtensions::Play(*currentData->AudioEventId(), 0, 1);
                      })
      .Append(Engine::DOFade(CanvasGroup(), 1, InfoMessageApparitionDuration).SetEase(Engine::Ease::OutQuad))
      .Join(Engine::DOScale(transform, 1, InfoMessageApparitionDuration).SetEase(Engine::Ease::OutBack))
      .AppendInterval(InfoMessageDisplayDuration)
      .AppendCallback([this] {
        // From here a tap can only speed up the fade-out, as there is no entrance left to
        // complete.
        isSkippable = false;
        Hide();
      });
}

// The fade-out takes over currentAnimation, so the message still counts as running and can be sped
// up or finished early.
void InfoMessage::Hide() {
  currentAnimation = Engine::Tweening::NewSequence();
  currentAnimation.SetLink(GetGameObject())
      .Append(Engine::DOFade(CanvasGroup(), 0, InfoMessageHideDuration).SetEase(Engine::Ease::OutCubic))
      .OnComplete([this] {
        StopParticles();
        CanvasGroup().SetAlpha(0);
        // Cleared before the callback, which may show the next message.
        currentAnimation = {};
        // The stored callback is emptied before the call, so a Display made inside it can store
        // its own without losing it.
        if (auto callback = std::exchange(endCallback_, nullptr)) callback();
      });
}

// Loops because a callback may show another message: if A's callback displays B, the next pass
// kills B and runs B's callback too, until nothing is active.
void InfoMessage::FinishRunningMessage() {
  while (currentAnimation.IsActive()) {
    // The handle is emptied before the callback, so a nested Display finds nothing running and
    // does not finish the same message twice.
    std::exchange(currentAnimation, {}).Kill();
    isSkippable = false;
    if (auto callback = std::exchange(endCallback_, nullptr)) callback();
  }
}

// A tap during the entrance or the wait jumps to the fade-out and speeds that up. Further taps
// multiply the speed again: a factor of 2 would give 2, then 4.
void InfoMessage::TrySkipAndSpeedUpMessageDisplay() {
  if (!currentAnimation.IsActive()) return;
  if (isSkippable) {
    // A copy of the handle is completed, since the last callback calls Hide, which assigns a new
    // sequence to currentAnimation while this one is still finishing.
    Engine::Sequence show = currentAnimation;
    show.Complete(true);  // its last callback starts the hide
  }
  if (currentAnimation.IsActive()) currentAnimation.SetTimeScale(currentAnimation.TimeScale() * SkipSpeedUp);
}

void InfoMessage::StartParticles() {
  if (!currentData) return;
  const Engine::Color color = currentData->SpecificParticleColor().value_or(currentData->MessageColor());
  const Engine::Vector2 rendered = message->GetRenderedValues();
  const Engine::Vector3 scale = message->GetTransform().LossyScale();
  // An effect still held from an earlier message is reused; a new one is fetched only after
  // StopParticles has let go of the last.
  if (!ambientVFX) {
    auto& effect = VFX::VFXManager::Get<VFX::AmbientExplosionParticleSystem>();
    VFX::GemParticleSystemExtensions::SetDepth(effect, GetSortingLayer(), GetSortingOrder() + OrderParticles);
    effect.SetEmissionRateRatio(0.6f);
    effect.SetRadius(rendered.x * scale.x / 2);
    ambientVFX = &effect;
  }
  ambientVFX->SetColor(color);
  const Engine::Vector3 at = message->GetTransform().Position();
  // Half the rendered text height below the message's position, with the scale turning text units
  // into world units.
  ambientVFX->GetTransform().SetPosition({at.x, at.y - rendered.y * scale.y / 2, 0});
  ambientVFX->Play();
}

void InfoMessage::StopParticles() {
  if (!ambientVFX) return;
  VFX::AmbientExplosionParticleSystem& effect = *ambientVFX;
  // Let go of first, so the next message fetches its own effect while this one's remaining
  // particles die away.
  ambientVFX = nullptr;
  effect.Stop();
  VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(effect);
}

void InfoMessage::OnDestroy() {
  // The sequence callbacks use this view, so they must not run once it is destroyed.
  currentAnimation.Kill();
  StopParticles();
  UIView::OnDestroy();
}

}  // namespace Velmo::Sparvo
