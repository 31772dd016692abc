/*
 * Turns a card record into visible parts, lays them out and brings the buttons in. SetData
 * switches parts on or off and makes the gem; SetLayout then stacks the active parts and sizes the
 * containers around them from the inside out. Click handlers are wired once in Init and look up
 * the current record when tapped, so new data needs no new wiring. PrepareAnimatedIntroduction
 * makes the buttons transparent, and TryAnimateIntroduction reveals them in turn, with a flag for
 * each that has been shown.
 */
#include "gem_collection/card/gem_popup_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "gems/catalogue/gem_db.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/vfx_manager.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"

namespace Velmo::Glyptar {

namespace {

using UI::Extensions;
using Utility::DeviceUtility;
namespace Effects = VFX::GemParticleSystemExtensions;

// Template parts are optional, so a null part is simply passed over.
void SetShown(Engine::Component* part, bool shown) {
  if (part) part->GetGameObject().SetActive(shown);
}
// Looks at the part's own switch and not at its parents', so the answer holds while the card
// itself is inactive.
bool IsShown(const Engine::Component* part) { return part && part->GetGameObject().ActiveSelf(); }

void SetLabel(Engine::UI::Label* label, const std::string& text, const std::string& fontStyle, Engine::Color color) {
  if (!label) return;
  label->SetText(text);
  Loc::LocalisationPackageExtensions::SetFontStyle(*label, fontStyle);
  label->SetColor(color);
}

// A button brought in: a value 0 -> 1 over 0.3 s, out-back, giving its scale and its group's alpha.
Engine::Sequence ShowButton(Engine::Component* button, Engine::UI::CanvasGroup* group, const std::string& sound,
                            bool grows) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  // A missing button gives an empty sequence, so callers can still add to the result.
  if (!button) return sequence;
  Engine::Ref<Engine::Component> target(button);
  Engine::Ref<Engine::UI::CanvasGroup> alpha(group);
  if (!sound.empty()) sequence.AppendCallback([sound] { Audio::AudioManager::Play(sound); });
  sequence.Append(Engine::Tweening::Float(0, 1, GemPopupView::ButtonShowDuration, [target, alpha, grows](float v) {
                    if (target) {
                      // Both cases shrink to 1, from 1.3 when grows is true and from 2 otherwise;
                      // at v = 0.5 they give 1.15 and 1.5. OutBack takes v briefly above 1, which
                      // makes the button a little smaller than its final size before it settles.
                      const float scale = grows ? 1 + 0.3f * (1 - v) : 2 - v;
                      target->GetTransform().SetLocalScale({scale, scale, 1});
                    }
                    // The same overshoot would push the alpha past 1, hence the clamp.
                    if (alpha) alpha->SetAlpha(std::clamp(v, 0.0f, 1.0f));
                  }).SetEase(Engine::Ease::OutBack));
  sequence.SetLink(button->GetGameObject());
  return sequence;
}

void Hide(Engine::UI::CanvasGroup* group) {
  if (group) group->SetAlpha(0);
}

}  // namespace

float GemPopupView::PopupWidth(float screenWidth, float screenHeight) {
  // The shorter side counts, so turning the screen keeps the width. A 500 by 900 screen gives 360;
  // 1080 by 1920 would give 777.6 and is capped at 400.
  return std::min(0.72f * std::min(screenWidth, screenHeight), 400.0f);
}

void GemPopupView::Init() {
  UIView::Init();
  // A click could arrive after the view is gone, so each handler tests this reference before using
  // the view.
  Engine::Ref<GemPopupView> self(this);
  if (inCardButton)
    inCardButton->OnClick.Subscribe([self] {
      // The action is handed the button itself, and no sound is played here, unlike in the two
      // handlers further down.
      if (self && self->data && self->data->InCardButtonData && self->data->InCardButtonData->Action)
        self->data->InCardButtonData->Action(*self->inCardButton);
    });
  if (outCardButton)
    outCardButton->OnClick.Subscribe([self] {
      if (self && self->data && self->data->OutCardButtonData && self->data->OutCardButtonData->Action)
        self->data->OutCardButtonData->Action(*self->outCardButton);
    });
  if (TopCornerButton)
    TopCornerButton->OnClick.Subscribe([self] {
      if (!self || !self->data) return;
      // The sound comes first and plays even if the record has no action.
      Audio::AudioManager::Play(self->data->AudioEvents.TopCornerButtonClick);
      if (self->data->TopCornerButtonAction) self->data->TopCornerButtonAction();
    });
  if (outCardRoundButton)
    outCardRoundButton->OnClick.Subscribe([self] {
      if (!self || !self->data) return;
      Audio::AudioManager::Play(self->data->AudioEvents.OutCardRoundButtonClick);
      if (self->data->OutCardRoundButtonAction) self->data->OutCardRoundButtonAction();
    });
}

// The first gem colour is for text, while the second and third make the card's gradient. Without a
// catalogue row the text is black.
Engine::Color GemPopupView::GemTextColor() const {
  return data && data->GemInfos ? data->GemInfos->colors[0] : Engine::Color::Black();
}

void GemPopupView::SetData(const GemPopupData& value) {
  // Only the address is kept, and click handlers and animations read it later, so the record has
  // to stay alive for as long as the view uses it.
  data = &value;
  const Engine::Color textColor = GemTextColor();
  // The card wears the gem's colours, which its text colour is made to be read on.
  if (cardShape && value.GemInfos) {
    cardShape->SetTopColor(value.GemInfos->colors[1]);
    cardShape->SetBottomColor(value.GemInfos->colors[2]);
  }
  // The order is title, its style, subtitle, its style, colour. The first four are all strings, so
  // swapping two would still compile.
  if (topTextGroup)
    topTextGroup->SetData({value.Title, value.TitleFontStyleKey, value.Subtitle, value.SubtitleFontStyleKey, textColor});
  if (bottomTextGroup)
    bottomTextGroup->SetData(
        {value.BottomTitle, value.BottomTitleFontStyleKey, value.BottomSubtitle, value.BottomSubtitleFontStyleKey, textColor});

  // The container shows if the corner has a text or a button; each of those is then switched
  // separately.
  SetShown(TopCornerContainer.Get(), value.HasTopCorner());
  SetShown(TopCornerText.Get(), value.HasTopCornerText());
  if (value.HasTopCornerText()) SetLabel(TopCornerText.Get(), value.TopCornerText, value.TopCornerTextFontStyleKey, textColor);
  SetShown(TopCornerButtonContainer.Get(), value.HasTopCornerButton());
  if (TopCornerButtonGradient && value.GemInfos) {
    TopCornerButtonGradient->SetWhiteColor(value.GemInfos->colors[1]);
    TopCornerButtonGradient->SetBlackColor(value.GemInfos->colors[2]);
  }
  SetShown(BottomCornerContainer.Get(), value.HasBottomCorner());
  if (value.HasBottomCorner()) SetLabel(BottomCornerText.Get(), value.BottomCornerText, value.BottomCornerTextFontStyleKey, textColor);

  SetShown(inCardButtonContainer.Get(), value.HasInCardButton());
  // SetButtonData takes the gem's colours from data, so the assignment at the top has to come
  // before this.
  if (value.HasInCardButton() && inCardButton) SetButtonData(*inCardButton, value.InCardButtonData->Style);
  SetShown(outCardButtonContainer.Get(), value.HasOutCardButton());
  if (value.HasOutCardButton() && outCardButton) SetButtonData(*outCardButton, value.OutCardButtonData->Style);

  SetShown(outCardRoundButtonContainer.Get(), value.HasOutCardRoundButton());
  if (outCardRoundButtonIcon) {
    // The sprite's name depends on the platform. GemCardSprites::Register supplies share_android,
    // so it belongs before this call.
    outCardRoundButtonIcon->SetSprite(UI::PackagedSprites::Load(Engine::Resources::PlatformVariantName("share")));
    outCardRoundButtonIcon->SetColor(textColor);
  }

  // The former gem goes first, or a second call with new data would leave two in the frame.
  if (gem) Engine::Destroy(&gem->GetGameObject());
  gem = nullptr;
  // Also taken without a catalogue row, but then the emboss is hidden too and the frame stays
  // empty.
  if (value.HideGem || !value.GemInfos) {
    SetShown(embosse.Get(), value.GemInfos != nullptr);
    if (embosse && value.GemInfos) embosse->SetSprite(Gems::GemDB::GetGemEmbossSprite(value.GemInfos->key, ""));
  } else {
    SetShown(embosse.Get(), false);
    if (frame) {
      Gems::Gem& made = Gems::Gem::Instantiate(value.GemInfos->key, &frame->GetTransform());
      made.SetEnableSparkle(false);
      gem = &made;
      // A clear picture over the gem takes its taps.
      auto& hit = made.GetGameObject().AddComponent<Engine::UI::Image>();
      hit.SetColor({1, 1, 1, 0});
      hit.SetRaycastTarget(true);
      Engine::Ref<GemPopupView> self(this);
      Extensions::AddActionOnEventTrigger(
          made, [self](Engine::UI::BaseEventData&) {
            if (self) self->OnGemClicked();
          },
          Engine::UI::EventKind::PointerClick);
    }
  }
}

void GemPopupView::OnGemClicked() {
  // The delegate is told first, then the record's own action runs; either may be absent.
  if (ClickDelegate) ClickDelegate->OnGemClickAction();
  if (data && data->OnGemClickAction) data->OnGemClickAction();
}

void GemPopupView::SetButtonData(UI::VelmoButton& button, const GemPopupButtonStyleData& style) {
  button.SetText(style.Text);
  if (auto* label = button.TextComponent()) Loc::LocalisationPackageExtensions::SetFontStyle(*label, style.FontStyleKey);
  if (style.HasIcon()) {
    button.SetIconSprite(style.Icon);
    // HasIcon has checked that the option holds a value, so it can be dereferenced.
    button.SetIconOption(*style.IconOption);
  } else {
    // Set explicitly, so a button restyled by a later SetData doesn't go on showing its former
    // icon.
    button.SetIconOption(UI::VelmoButton::IconOption::None);
  }
  // One missing colour is enough to fall back on the gem's: a style that sets only TextColor still
  // gets a white label.
  if (style.UseGemColor()) {
    const Engine::Color top = data && data->GemInfos ? data->GemInfos->colors[1] : Engine::Color::White();
    const Engine::Color bottom = data && data->GemInfos ? data->GemInfos->colors[2] : Engine::Color::White();
    button.SetGradient(top, bottom);
    button.SetTextColor(Engine::Color::White());
  } else {
    button.SetGradient(*style.TopGradient, *style.BottomGradient);
    button.SetTextColor(*style.TextColor);
  }
}

// A canvas of its own on a part of the card, made once the card lies under its screen's canvas
// (a canvas made outside any canvas would take the screen's rectangle).
Engine::UI::Canvas* GemPopupView::CornerCanvas(Engine::Ref<Engine::UI::Canvas>& canvas, Engine::Component* part) {
  // Until the card has a rendering canvas this returns null and makes nothing, so a later
  // SetLayout tries again. Once made, the canvas is reused.
  if (!canvas && part && RenderingCanvas()) {
    Engine::GameObject& object = part->GetGameObject();
    canvas = &object.AddComponent<Engine::UI::Canvas>();
    object.AddComponent<Engine::UI::GraphicRaycaster>();
  }
  return canvas.Get();
}

void GemPopupView::SetCanvasOrder() {
  const std::string layer = GetSortingLayer();
  const int order = GetSortingOrder();
  // Missing canvases are made before the loop, which skips those that still can't exist.
  CornerCanvas(TopCornerCanvas, TopCornerContainer.Get());
  CornerCanvas(BottomCornerCanvas, BottomCornerContainer.Get());
  CornerCanvas(TopCornerButtonCanvas, TopCornerButtonContainer.Get());
  for (Engine::UI::Canvas* canvas : {TopCornerCanvas.Get(), BottomCornerCanvas.Get(), TopCornerButtonCanvas.Get()}) {
    if (!canvas) continue;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(layer);
    // Orders are relative to the view's own, so they are worked out again at each layout in case
    // the card has been sorted elsewhere.
    canvas->SetSortingOrder(order + (canvas == TopCornerButtonCanvas.Get() ? TOPCORNER_BUTTON_ORDER_OFFSET : CORNER_ORDER_OFFSET));
  }
}

void GemPopupView::SetLayout() {
  SetCanvasOrder();
  const float width = PopupWidth(static_cast<float>(DeviceUtility::Width()), static_cast<float>(DeviceUtility::Height()));
  if (popupContainer) Extensions::SetWidth(*popupContainer, width);
  if (cardContainer) Extensions::SetWidth(*cardContainer, width);
  if (frame) {
    // The frame is made square from its width, read after the containers above have theirs. A side
    // of 300 gives a gem of 120 by 120.
    const float side = Extensions::Width(*frame);
    Extensions::SetHeight(*frame, side);
    if (gem) gem->SetSize(Engine::Vector2::One() * (side / 2.5f));
  }
  // The groups settle their own heights first, since the stacking below depends on them.
  if (topTextGroup) topTextGroup->SetLayout();
  if (bottomTextGroup) bottomTextGroup->SetLayout();
  if (cardPaddingContainer) Extensions::MoveToTopMargin(*cardPaddingContainer, CardTopPadding);

  UI::RectFrame* previous = nullptr;
  // Listed from top to bottom; a null entry stands for a part the template lacks.
  const UI::RectFrame* stack[] = {topTextGroup ? &topTextGroup->RectFrame() : nullptr, frame.Get(),
                                  bottomTextGroup ? &bottomTextGroup->RectFrame() : nullptr, inCardButtonContainer.Get()};
  for (const UI::RectFrame* element : stack) {
    if (!element || !element->GetGameObject().ActiveSelf()) continue;
    auto& rect = const_cast<UI::RectFrame&>(*element);
    // Each part goes under the last one placed and not under its neighbour in the list, so an
    // inactive part leaves no gap.
    if (previous) Extensions::MoveUnder(rect, *previous, CardSpaceBetweenElements);
    else Extensions::MoveToTopMargin(rect, 0);
    previous = &rect;
  }
  if (cardPaddingContainer) {
    // The inner container is fitted first, because the card's height is then taken from it.
    if (previous) Extensions::ExpandHeightUnderChild(*cardPaddingContainer, *previous, 0);
    else Extensions::SetHeight(*cardPaddingContainer, 0);
    if (cardContainer) Extensions::ExpandHeightUnderChild(*cardContainer, *cardPaddingContainer, CardBottomPadding);
  }
  float height = cardContainer ? Extensions::Height(*cardContainer) : 0;
  // A card 500 high with a shown button 80 high makes the popup 580 plus the margin. The round
  // button is not counted; it is placed under the popup later.
  if (IsShown(outCardButtonContainer.Get()) && cardContainer) {
    Extensions::MoveUnder(*outCardButtonContainer, *cardContainer, OutCardButtonTopMargin);
    height += Extensions::Height(*outCardButtonContainer) + OutCardButtonTopMargin;
  }
  if (popupContainer) Extensions::SetHeight(*popupContainer, height);
  // The value is 48 over the shorter side: a card of 320 by 500 gives 0.15, and sides of 48 or
  // less give 1. The inner maximum keeps an empty card from dividing by zero.
  if (cardShape && cardContainer) cardShape->SetRoundness(std::min(1.0f, 2 * 24 / std::max(1.0f, std::min(width, Extensions::Height(*cardContainer)))));

  if (outCardRoundButtonContainer && popupContainer) {
    // Half of the room left below a centred popup. With a screen of 1000, a popup of 600, an inset
    // of 30 and a button of 70, that is (200 - 30 - 70) / 2 = 50. Too little room gives 0, and a
    // tall screen no more than 100.
    const float gap = std::clamp(((static_cast<float>(DeviceUtility::Height()) - height) / 2 - DeviceUtility::SafeAreaInset().bottom -
                                  Extensions::Height(*outCardRoundButtonContainer)) / 2,
                                 0.0f, 100.0f);
    Extensions::MoveUnder(*outCardRoundButtonContainer, *popupContainer, gap);
  }
  UIView::SetLayout();
}

// The conditions match those of TryAnimateIntroduction, so a button made transparent here also has
// a step that reveals it. Change both together.
void GemPopupView::PrepareAnimatedIntroduction() {
  if (data && data->HasInCardButton()) PrepareInCardButtonForShowAnimation();
  if (data && data->HasOutCardButton()) PrepareOutCardButtonForShowAnimation();
  if (data && data->HasTopCornerButton()) PrepareTopCornerButtonForShowAnimation();
  if (data && data->HasOutCardRoundButton()) PrepareOutCardRoundButtonForShowAnimation();
}
void GemPopupView::PrepareInCardButtonForShowAnimation() { Hide(inCardButtonCanvasGroup.Get()); }
void GemPopupView::PrepareOutCardButtonForShowAnimation() { Hide(outCardButtonCanvasGroup.Get()); }
void GemPopupView::PrepareTopCornerButtonForShowAnimation() { Hide(TopCornerButtonCanvasGroup.Get()); }
void GemPopupView::PrepareOutCardRoundButtonForShowAnimation() { Hide(outCardRoundButtonCanvasGroup.Get()); }

void GemPopupView::TryAnimateIntroduction() {
  if (!data) return;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("Introduction").SetLink(GetGameObject());
  Engine::Ref<GemPopupView> self(this);
  // A step adds only a callback and a pause to the sequence. The button's own 0.3 s animation
  // starts when the callback fires, and the next step waits for the pause, not for that animation
  // to end.
  const auto step = [&](bool present, bool introduced, auto show) {
    if (!present || introduced) return;
    sequence.AppendCallback([self, show] {
      if (!self) return;
      DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
      show(*self);
    });
    sequence.AppendInterval(IntroductionInterval);
  };
  // The order of these calls is the order of appearance: top corner, in the card, below the card,
  // then round. A flag is set when its step fires, not when it is queued.
  step(data->HasTopCornerButton(), topCornerButtonIntroduced, [](GemPopupView& v) {
    v.ShowTopCornerButton();
    v.topCornerButtonIntroduced = true;
  });
  step(data->HasInCardButton(), inCardButtonIntroduced, [](GemPopupView& v) {
    v.ShowInCardButton();
    v.inCardButtonIntroduced = true;
  });
  step(data->HasOutCardButton(), outCardButtonIntroduced, [](GemPopupView& v) {
    v.ShowOutCardButton();
    v.outCardButtonIntroduced = true;
  });
  step(data->HasOutCardRoundButton(), outCardRoundButtonIntroduced, [](GemPopupView& v) {
    v.ShowOutCardRoundButton();
    v.outCardRoundButtonIntroduced = true;
  });
}

Engine::Sequence GemPopupView::ShowInCardButton() {
  return ShowButton(inCardButton.Get(), inCardButtonCanvasGroup.Get(), data ? data->AudioEvents.OblongAppearance : "", true);
}
Engine::Sequence GemPopupView::ShowOutCardButton() {
  return ShowButton(outCardButton.Get(), outCardButtonCanvasGroup.Get(), data ? data->AudioEvents.OblongAppearance : "", true);
}
Engine::Sequence GemPopupView::ShowOutCardRoundButton() {
  // Passing false makes this button start at twice its size, where the two oblong ones start at
  // 1.3.
  return ShowButton(outCardRoundButton.Get(), outCardRoundButtonCanvasGroup.Get(), data ? data->AudioEvents.ButtonShare : "", false);
}

Engine::Sequence GemPopupView::ShowTopCornerButton() {
  Engine::Sequence sequence = ShowButton(TopCornerButton.Get(), TopCornerButtonCanvasGroup.Get(), "", false);
  // Without the button or its container the burst has no place to go, so the plain reveal is
  // returned.
  if (!TopCornerButton || !TopCornerButtonContainer) return sequence;
  Engine::Ref<GemPopupView> self(this);
  // Fires 0.09 s into the 0.3 s reveal, while the button is still closing in on its final size.
  // The parts are checked again inside because they may have gone by then.
  sequence.InsertCallback(0.09f, [self] {
    if (!self || !self->TopCornerButton || !self->TopCornerButtonContainer) return;
    auto& burst = VFX::VFXManager::Get<VFX::AmbientExplosionParticleSystem>();
    Effects::SetDepth(burst, self->GetSortingLayer(), self->GetSortingOrder() + ON_CORNER_VFX_ORDER_OFFSET);
    // Half the button's width: a button 60 wide gives a radius of 30.
    burst.SetRadius(Extensions::Width(self->TopCornerButton->GetRectFrame()) / 2);
    Effects::SetSimulationSpace(burst, Engine::ParticleSystemSimulationSpace::Local);
    burst.SetEmissionRateRatio(0.2f);
    burst.SetSpeedMultiplier(0.2f);
    if (self->data && self->data->GemInfos) burst.SetColor(self->data->GemInfos->avgColor);
    burst.GetTransform().SetParent(&self->TopCornerButtonContainer->GetTransform(), false);
    // Set after parenting, which keeps only the local placement, so the burst is centred on the
    // button.
    burst.GetTransform().SetPosition(self->TopCornerButton->GetTransform().Position());
    burst.Play();
    Engine::Ref<VFX::AmbientExplosionParticleSystem> held(&burst);
    // The radius, rates and colour set above are undone only once the burst has disappeared, since
    // resetting them earlier would change it while it is still visible.
    Effects::ReleaseAfterDisappearance(burst, [held] {
      if (held) held->ResetValues();
    });
  });
  return sequence;
}

}  // namespace Velmo::Glyptar
