/*
 * Fills the description sheet from its data, lays it out for phone or tablet and plays its
 * introduction. SetData creates the gem and the paragraphs and passes the check button its state;
 * SetLayout has to follow, since the new paragraphs have no height or place yet.
 * PrepareAnimatedIntroduction then hides what AnimateIntroduction reveals, and the latter reads
 * the laid-out positions while it builds its sequence. A step counter shared by these two and the
 * sound methods tracks how many text sounds have played. Clicks on the cross and the check are
 * passed on as events, and the sheet does not close itself here.
 */
#include "gem_collection/description/gem_description_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/shake_transform_extensions.h"
#include "foundation/util/string_utility_extensions.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Glyptar {

using Audio::AudioManager;
using UI::Extensions;
using Utility::DeviceUtility;
namespace Effects = VFX::GemParticleSystemExtensions;
using Loc = Velmo::Loc::LocalisationPackageExtensions;

namespace {
const Engine::TemplateRegistration kTemplate("GemDescriptionView", BuildGemDescriptionView);
constexpr float kTabletMaxWidth = 500;
constexpr float kParagraphSpacing = 30;
}  // namespace

void GemDescriptionView::Init() {
  UIView::Init();
  if (titleText) Loc::SetFontStyle(*titleText, titleTextFontStyle);
  // The handlers hold a reference they test before use, not a bare this, so a click arriving after
  // the view is gone does nothing. Each Init call subscribes again, so it should run once per
  // view.
  Engine::Ref<GemDescriptionView> self(this);
  if (closeButton)
    closeButton->OnClick += [self] {
      if (self) self->CloseEvent();
    };
  if (checkButton)
    checkButton->OnCheck += [self] {
      if (self) self->OnCheckButtonClick();
    };
}

void GemDescriptionView::SetData(const std::shared_ptr<GemDescriptionData>& value) {
  data = value;
  // With no data or no gem the method stops here: the new value is stored, but the parts keep what
  // they showed before.
  if (!data || !data->Gem) return;
  const Gems::GemInfos& infos = *data->Gem;
  // Three catalogue colours are used: 0 for the texts and the cross, 1 and 2 for the top and
  // bottom of the sheet.
  const Engine::Color textColor = infos.colors[0];
  if (titleText) titleText->SetText(Utility::StringUtilityExtensions::CapitalizeFirstLetter(Loc::Localized(infos.name)));

  // Only the first call creates the gem and attaches the tap handler. Later calls swap the data of
  // the existing gem, so one tap keeps playing one drop effect however often the sheet is
  // refilled.
  if (!gem && gemContainer) {
    Gems::Gem& made = Gems::Gem::Instantiate(infos.key, &gemContainer->GetTransform());
    made.SetEnableSparkle(false);
    made.SetSize(Extensions::Size(*gemContainer));
    gem = &made;
    Engine::Ref<GemDescriptionView> self(this);
    Extensions::AddActionOnEventTrigger(
        *gemContainer,
        [self](Engine::UI::BaseEventData&) {
          if (self) self->PlayDropVFX();
        },
        Engine::UI::EventKind::PointerClick);
  } else if (gem) {
    gem->SetGemData(infos.key);
  }

  for (const auto& paragraph : paragraphs)
    if (paragraph) {
      // Unlinked before it is destroyed, so that the view does not keep a sub-view whose object is
      // going away.
      RemoveSubView(*paragraph);
      Engine::Destroy(&paragraph->GetGameObject());
    }
  paragraphs.clear();
  if (descriptionParent)
    for (const GemDescriptionParagraphContent& content : data->Paragraphs) {
      auto& paragraph = UI::UIFactory::Create<GemDescriptionParagraph>(&descriptionParent->GetTransform());
      paragraph.SetData(content.Title, content.Description, textColor);
      // The sheet is coloured after the gem: its texts take the gem's text colour.
      if (paragraph.description) paragraph.description->SetColor(textColor);
      LinkSubView(paragraph);
      paragraphs.emplace_back(&paragraph);
    }

  if (closeButtonContainer) closeButtonContainer->GetGameObject().SetActive(data->HasCross());
  if (footerContainer) footerContainer->GetGameObject().SetActive(data->HasCheck());
  if (checkButton) {
    AnimatedCheckButtonData checkData;
    checkData.GemInfos = &infos;
    checkData.Text = data->CollectText;
    checkData.TextFontStyleKey = data->CollectTextStyleKey;
    // The inverse of collecting. CheckCollect gives IsChecked false, so the click plays the check
    // animation before OnCheck; Check gives true, so the click is reported at once.
    checkData.IsChecked = !data->IsCollectEnable();
    checkData.OnCheckAudio = data->AudioEvents.CheckButtonClic;
    checkButton->SetData(checkData);
  }
  if (popupBackground) {
    popupBackground->SetTopColor(infos.colors[1]);
    popupBackground->SetBottomColor(infos.colors[2]);
  }
  if (closeImage) closeImage->SetColor(textColor);
  if (titleText) titleText->SetColor(textColor);
}

void GemDescriptionView::SetLayout() {
  if (!popupContainer || !embossContainer || !titleContainer || !footerContainer || !descriptionContainer ||
      !descriptionContent)
    return;
  const bool tablet = DeviceUtility::DeviceType() == DeviceUtility::Device::PAD;
  const Engine::Vector2 viewSize = Extensions::Size(RectFrame());
  UI::RectFrame& popup = *popupContainer;
  float topInset = 0, bottomMargin = 0;
  if (tablet) {
    popup.SetAnchorMin({0.5f, 0.5f});
    popup.SetAnchorMax({0.5f, 0.5f});
    popup.SetPivot({0.5f, 0.5f});
    popup.SetAnchoredPosition({0, 0});
    // The width is capped: a view 600 wide gives 450, while one 1024 wide would give 768 and is
    // held at 500. The height here is an upper bound that is cut further down when the text is
    // short.
    Extensions::SetSize(popup, std::min(0.75f * viewSize.x, kTabletMaxWidth), 0.8f * viewSize.y);
  } else {
    Extensions::SetFullScreen(popup);
    const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
    topInset = inset.top;
    // The insets are applied on phones only; on a tablet both margins stay 0 because the sheet is
    // centred away from the screen edges.
    bottomMargin = data && data->BottomMarginOverride != 0 ? data->BottomMarginOverride : inset.bottom;
  }
  if (roundedMask) roundedMask->SetEnabled(tablet);
  const float popupWidth = Extensions::Width(popup);

  Extensions::MoveToTopMargin(*embossContainer, topInset + 20);
  Extensions::MoveUnder(*titleContainer, *embossContainer, 33);
  if (titleText) {
    const float preferred = titleText->GetPreferredValues().x;
    // The pill is the text plus 30 units, up to 90% of the sheet. On a sheet 400 wide a text of
    // 200 gives 230, and one of 350 gives 360 instead of 380.
    Extensions::SetWidth(*titleContainer, std::min(preferred + 30, 0.9f * popupWidth));
  }
  Extensions::MoveToBottomMargin(*footerContainer, bottomMargin);
  if (closeButtonContainer) {
    Extensions::SetSize(*closeButtonContainer, crossSize);
    Extensions::MoveToTopMargin(*closeButtonContainer, topInset + crossOffset.y);
    Extensions::MoveToLeftMargin(*closeButtonContainer, crossOffset.x);
  }
  // Needs the title and footer already in place: the area runs from 30 units under the one to 20
  // above the other.
  Extensions::ExpandUnder(*descriptionContainer, *titleContainer, 30);
  Extensions::ExpandAbove(*descriptionContainer, *footerContainer, 20);

  GemDescriptionParagraph* previous = nullptr;
  for (const auto& paragraph : paragraphs) {
    if (!paragraph) continue;
    // Each paragraph is measured before it is placed, since the next one hangs from its bottom
    // edge.
    paragraph->SetLayout();
    if (previous) Extensions::MoveUnder(paragraph->RectFrame(), previous->RectFrame(), kParagraphSpacing);
    else Extensions::MoveToTopMargin(paragraph->RectFrame(), 0);
    previous = paragraph.Get();
  }
  // The bottom of the last paragraph is the height of the whole stack; with no paragraphs it is 0.
  const float contentHeight = previous ? Extensions::GetDistanceFromTopToObjectBottom(previous->RectFrame()) : 0;
  Extensions::SetHeight(*descriptionContent, contentHeight);
  Extensions::MoveToTopMargin(*descriptionContent, 0);

  const float containerHeight = Extensions::Height(*descriptionContainer);
  // Strictly greater, so content exactly as high as the area still counts as scrolling.
  const bool fits = containerHeight > contentHeight;
  if (descriptionScrollRect) {
    descriptionScrollRect->SetVertical(!fits);
    if (auto* bar = descriptionScrollRect->verticalScrollbar()) bar->GetGameObject().SetActive(!fits);
  }
  if (fits && tablet) {
    // On tablets the sheet gives up the unused height. With an area of 500 and content of 380, the
    // sheet loses 120 and the area becomes exactly 380. The header and footer are placed again
    // because the sheet's edges have moved; phones keep the full screen and leave the space empty.
    Extensions::SetHeight(popup, Extensions::Height(popup) - (containerHeight - contentHeight));
    Extensions::MoveToTopMargin(*embossContainer, topInset + 20);
    Extensions::MoveUnder(*titleContainer, *embossContainer, 33);
    Extensions::MoveToBottomMargin(*footerContainer, bottomMargin);
    Extensions::SetHeight(*descriptionContainer, contentHeight);
    Extensions::MoveUnder(*descriptionContainer, *titleContainer, 30);
  }
  if (checkButton) checkButton->SetLayout();
}

void GemDescriptionView::PrepareAnimatedIntroduction() {
  if (titleCanvasGroup) titleCanvasGroup->SetAlpha(0);
  if (checkButton) {
    checkButton->PrepareBeforeShow();
    // Set after PrepareBeforeShow, so 1.8 is the scale that stands when the introduction begins.
    if (checkButton->checkButton) checkButton->checkButton->GetTransform().SetLocalScale(Engine::Vector3::One() * 1.8f);
  }
  currentSoundStep = 0;
  for (const auto& paragraph : paragraphs)
    if (paragraph) paragraph->PrepareForApparition();
}

Engine::Sequence GemDescriptionView::AnimateIntroduction(std::function<void()> callback) {
  Engine::Ref<GemDescriptionView> self(this);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("GemDescriptionIntroductionAnimation").SetTarget(this).SetLink(GetGameObject());
  sequence.AppendInterval(0.25f);
  sequence.AppendCallback([self] {
    if (!self || !self->titleText) return;
    auto& sparkles = VFX::VFXManager::Get<VFX::ShowTextParticleSystem>();
    // Sorted 5 above the view's own order, so the sparkles draw over the title.
    Effects::SetDepth(sparkles, self->GetSortingLayer(), self->GetSortingOrder() + 5);
    sparkles.SetEmissionRateRatio(1);
    sparkles.PlayOn(*self->titleText);
    Effects::ReleaseAfterDisappearance(sparkles);
  });
  if (titleCanvasGroup) sequence.Append(Engine::DOFade(*titleCanvasGroup, 1, 0.5f));
  const float visibleHeight = descriptionContainer ? Extensions::Height(*descriptionContainer) : 0;
  for (const auto& paragraph : paragraphs) {
    if (!paragraph) continue;
    sequence.AppendCallback([self] {
      if (self) self->PlaySound();
    });
    // Measured before DOAppear, which shifts the paragraph up by 20 units as soon as it is called
    // and would make the depth 20 too small.
    const float depth = Extensions::GetDistanceFromTopToObjectBottom(paragraph->RectFrame());
    sequence.Append(paragraph->DOAppear(0.37f));
    // Scrolls along with the fade when the paragraph ends below the visible area. A depth of 420
    // in an area of 300 moves the content up by 120, which brings the paragraph's bottom to the
    // area's bottom.
    if (depth > visibleHeight && descriptionContent)
      sequence.Join(Engine::DOAnchorPosY(*descriptionContent, depth - visibleHeight, 0.4f));
    sequence.AppendInterval(0.17f);
  }
  sequence.AppendCallback([self] {
    if (self) self->PlaySound();
  });
  if (checkButton) sequence.Append(checkButton->Show(0.3f));
  sequence.OnComplete([self, callback = std::move(callback)] {
    Engine::Debug::Log("[GemDescriptionView] introduced");
    // The callback below does not depend on the view still being there; only the sound catch-up
    // does.
    if (self) self->TrySkipSound();
    if (callback) callback();
  });
  return sequence;
}

void GemDescriptionView::PlaySound() {
  // Counted even when there is no data to play from. The introduction calls this once per
  // paragraph and once for the button, so four paragraphs leave the counter at 5.
  ++currentSoundStep;
  if (data) AudioManager::Play(data->AudioEvents.TextAnimation);
}

void GemDescriptionView::TrySkipSound() {
  // The counter equals the number of sounds played, so steps from it up to and including
  // MaxSoundStep are still due. If the maximum were 7, a counter of 5 would give three more
  // sounds, for steps 5, 6 and 7.
  if (!data || currentSoundStep > MaxSoundStep) return;
  Engine::Sequence skip = Engine::Tweening::NewSequence();
  skip.SetId("DescriptionSoundSkip");
  if (AudioManager* audio = AudioManager::Instance()) skip.SetTarget(&audio->GetGameObject());
  for (int step = currentSoundStep; step <= MaxSoundStep; ++step) {
    // The event name is copied into the callback, so the remaining sounds need neither the view
    // nor its data to live on.
    skip.AppendCallback([sound = data->AudioEvents.TextAnimation] { AudioManager::Play(sound); });
    skip.AppendInterval(SoundSkipInterval);
  }
  // Marks every step as played, so another call returns at once until PrepareAnimatedIntroduction
  // resets the counter.
  currentSoundStep = MaxSoundStep + 1;
}

void GemDescriptionView::PlayDropVFX() {
  if (data) AudioManager::Play(data->AudioEvents.PlayDropVFX);
  if (!gem) return;
  // The effect is kept between taps and restarted while its object is active; otherwise another is
  // fetched, and scale, density and depth are set again on it.
  if (!dropFX || !dropFX->GetGameObject().ActiveInHierarchy()) {
    auto& effect = VFX::VFXManager::Get<VFX::DropGemParticleSystem>();
    effect.SetParticleScale(1.5f);
    effect.SetDensity(1.5f);
    Effects::SetDepth(effect, "VFX", 200);
    dropFX = &effect;
  }
  dropFX->PlayOn(*gem, true);
  // The shake is applied to the gem's first graphic, not to the gem's own transform, and is
  // skipped when that entry is null.
  if (Engine::GameObject* drawing = gem->GraphicComponents()[0])
    Utility::Shake::ShakeTransformExtensions::PlateauShake(drawing->GetTransform());
}

void GemDescriptionView::CloseEvent() {
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  // Only tells the listeners; dismissing the sheet is up to them.
  OnPointerClickCloseEvent.Invoke();
}

void GemDescriptionView::OnCheckButtonClick() { OnCheckEvent.Invoke(); }

}  // namespace Velmo::Glyptar
