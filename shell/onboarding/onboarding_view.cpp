/*
 * Builds and runs the onboarding screen: a logo that turns into a blurred halo, with a text and a
 * button above it that follow a configured list of steps. The template creates the object tree and
 * fills the view's references; Init shows the first step, and SetLayout places everything in its
 * resting pose. Clicks and automatic delays move from step to step, with text steps animated here
 * and tutorial and dismiss steps handed to the delegate. The current step index is shared by these
 * paths. SetLayout must run before the entrance animation, which takes its end pose from the
 * layout.
 */
#include "shell/onboarding/onboarding_view.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/render/blur.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/localisation/text_extensions_for_localisation.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "shell/loading/custom_ui_gems.h"
#include "shell/loading/loading_foreground.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
using Loc::LocalisationPackageExtensions;

constexpr const char* kTemplate = "OnboardingView";
constexpr float kTextFontSize = 22;
// The margin on each side of the glow picture, as a share of the gem texture's longer side. The
// template uses the same share to enlarge the glow's rectangle, so the two must change together.
constexpr float kBlurPadding = 0.35f;
constexpr float kLogoShareWithoutLoadingScreen = 0.5f;
// Our mascot's figure rises a fifth above its box: this share of the screen keeps his hat under
// the text.
constexpr float kVareHeightShare = 0.45f;  // of the logo's side, around it, so the glow is not cut
const Engine::Color kTextColor{0.33f, 0.29f, 0.31f, 1};
const Engine::Color kHaloShadowTint{1, 0.62f, 0.75f, 0.3f};  // the logo's shadow, pink under the halo

std::optional<OnboardingView::StepType> ParseStepType(std::string_view name) {
  using T = OnboardingView::StepType;
  if (name == "Text") return T::Text;
  if (name == "Tutorial") return T::Tutorial;
  if (name == "Dismiss") return T::Dismiss;
  return std::nullopt;
}

std::optional<OnboardingView::AnalyticsStepId> ParseAnalyticsStep(std::string_view name) {
  using A = OnboardingView::AnalyticsStepId;
  if (name == "None") return A::None;
  if (name == "VareHello") return A::VareHello;
  if (name == "VareColorNow") return A::VareColorNow;
  if (name == "VareLetsChoose") return A::VareLetsChoose;
  return std::nullopt;
}

// An enumeration given by its name or by its number in 0..last.
template <class E, class Parse>
void ReadEnum(const Engine::AssetReader& r, std::string_view key, E& field, Parse parse, int last) {
  // A missing key leaves the field at its default. A number must lie in 0..last, so with last = 2
  // both -1 and 3 are rejected; anything else is read as a name. When an enumeration grows, its
  // parser and the last value passed in Read must grow with it.
  if (!r.Has(key)) return;
  if (r.Value()[std::string(key)].is_number_integer()) {
    const int value = r.Required<int>(key);
    if (value < 0 || value > last) r.Fail(key, "unknown value " + std::to_string(value));
    field = static_cast<E>(value);
    return;
  }
  r.GetEnum(key, field, parse);
}

void SetAlpha(Engine::UI::Graphic& graphic, float alpha) {
  Engine::Color c = graphic.Color();
  c.a = alpha;
  graphic.SetColor(c);
}

// The logo's turn at slice 0, blurred on the CPU into a glow a little larger than the gem.
std::shared_ptr<Engine::Sprite> BlurredLogo(const Engine::Texture2DArray& gem) {
  const int side = std::max(gem.Width(), gem.Height());
  // For a gem of 200 by 200 pixels the margin is 70, the padded picture is 340 wide, and the blur
  // below works at 85.
  const int pad = static_cast<int>(side * kBlurPadding);
  const int size = side + 2 * pad;
  auto padded = Engine::Texture2D::Create(size, size);
  // The margin starts fully transparent, so the blur has room to fade out around the gem.
  padded->Fill({0, 0, 0, 0});
  for (int y = 0; y < gem.Height(); ++y)
    for (int x = 0; x < gem.Width(); ++x) padded->SetPixel32(x + pad, y + pad, gem.GetPixel32(x, y, 0));
  // Blurring at a quarter of the size saves work on the CPU and widens the glow once it is
  // stretched back; the lower bound of 8 keeps tiny textures from shrinking to nothing.
  const int small = std::max(8, size / 4);
  auto a = Engine::Texture2D::Create(small, small), b = Engine::Texture2D::Create(small, small);
  auto out = Engine::Texture2D::Create(small, small);
  Engine::Render::BlurMaterial blur;
  blur.SetSpread(1.5f);
  // The first pass also does the shrinking, since it reads the padded picture and writes to a
  // small one.
  blur.Blit(*padded, *a, Engine::Render::BlurMaterial::kHorizontalPass);
  // Each round goes from a to b and back to a, so the result is in a when the final pass reads it.
  for (int pass = 0; pass < 2; ++pass) {
    blur.Blit(*a, *b, Engine::Render::BlurMaterial::kVerticalPass);
    blur.Blit(*b, *a, Engine::Render::BlurMaterial::kHorizontalPass);
  }
  blur.Blit(*a, *out, Engine::Render::BlurMaterial::kFinalPass);
  // The small picture is shown much enlarged, and bilinear filtering keeps its pixels from
  // showing.
  out->SetFilterMode(Engine::FilterMode::Bilinear);
  out->Apply();
  return Engine::Sprite::FromTexture(out, 1);
}

// A square of the logo's parts: a centred child holding an image.
Engine::UI::RectTransform& Square(Engine::Transform& parent, const char* name) {
  return Components::TemplateBuilding::At(parent, name, {0.5f, 0.5f}, {100, 100});
}

// BlurryLogoContainer > BlurryLogoBackground, BlurryShadow, BlurryGems; LogoContainer > Shadow,
// Gems; ContentContainer > Text, TransitionText, TransitionButton, Button.
const Engine::TemplateRegistration kViewTemplate(kTemplate, [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& view = root.AddComponent<OnboardingView>();
  const auto params = UI::LoadTemplateParams<OnboardingView::TemplateParams>(kTemplate);
  view.steps = params->steps;
  view.backgroundColor = params->backgroundColor;
  Fill(Engine::UI::RequireRectTransform(root));
  Gems::CustomUIGemData logo = CustomUiGems::PackagedCircleLogoGem();
  // Without a gem texture there is no glow picture and no gem is created below, but the containers
  // still exist, so layout and animation work on the same tree.
  const std::shared_ptr<Engine::Sprite> glow = logo.GemTexture() ? BlurredLogo(*logo.GemTexture()) : nullptr;

  auto& blurry = Square(root.GetTransform(), "BlurryLogoContainer");
  view.blurryLogoCanvasGroup = &blurry.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& backdrop = Square(blurry, "BlurryLogoBackground");
  view.blurryLogoBackgroundCanvasGroup = &backdrop.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  AddImage(backdrop.GetGameObject(), glow, {1, 1, 1, 0.7f}, true);
  auto& blurryShadow = Square(blurry, "BlurryShadow");
  AddImage(blurryShadow.GetGameObject(), logo.Shadow(), kHaloShadowTint, true);
  auto& blurryGems = Square(blurry, "BlurryGems");
  // The glow picture holds the gem with its padding around it.
  auto& blurryGlow = Stretched(blurryGems, "Glow");
  // Anchors outside 0..1 let the glow reach beyond its parent by the margin. For a parent 300 wide
  // it runs from -105 to 405, which puts the blurred gem exactly over the area of the sharp one.
  blurryGlow.SetAnchorMin({-kBlurPadding, -kBlurPadding});
  blurryGlow.SetAnchorMax({1 + kBlurPadding, 1 + kBlurPadding});
  AddImage(blurryGlow.GetGameObject(), glow, Engine::Color::White(), true);

  auto& sharp = Square(root.GetTransform(), "LogoContainer");
  view.logoCanvasGroup = &sharp.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& shadow = Square(sharp, "Shadow");
  AddImage(shadow.GetGameObject(), logo.Shadow(), Engine::Color::White(), true);
  auto& gems = Square(sharp, "Gems");
  if (logo.GemTexture()) Fill(Gems::CustomUIGemImpl::Instantiate(logo, &gems).RectFrame());

  auto& content = AlongTop(root.GetTransform(), "ContentContainer", 160);
  view.contentCanvasGroup = &content.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  const auto label = [&](const char* name) -> Engine::UI::Label& {
    auto& rect = AlongTop(content, name, 3 * kTextFontSize);
    auto& text = AddLabel(rect.GetGameObject(), kTextFontSize, kTextColor);
    text.SetEnableWordWrapping(true);
    return text;
  };
  const auto button = [&](const char* name, Engine::Ref<Engine::UI::CanvasGroup>& group) -> UI::VelmoButton& {
    // The canvas group sits on a holder and the button fills that holder. Fading works on the
    // holder's group, and SetLayout sizes and places the holder through the button's parent, so
    // this nesting must stay.
    auto& rect = At(content, name, {0.5f, 0}, {OnboardingView::ButtonMaxSize, OnboardingView::ButtonHeight});
    group = &rect.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
    Engine::GameObject& object = Engine::Templates::Instantiate("VelmoButton", &rect);
    Fill(Engine::UI::RequireRectTransform(object));
    return *object.GetComponent<UI::VelmoButton>();
  };
  view.transitionText = &label("TransitionText");
  view.text = &label("Text");
  view.transitionButton = &button("TransitionButton", view.transitionButtonCanvasGroup);
  view.button = &button("Button", view.buttonCanvasGroup);
  view.contentContainer = &content;
  view.logoContainer = &sharp;
  view.gemsRect = &gems;
  view.shadowRect = &shadow;
  view.blurryLogoContainer = &blurry;
  view.blurryGemsRect = &blurryGems;
  view.blurryShadowRect = &blurryShadow;
  view.blurryLogoBackground = &backdrop;
});

}  // namespace

void OnboardingView::TemplateParams::Read(const Engine::AssetReader& r) {
  // Clears the list first, so that reading twice does not append the steps of the second read to
  // the first.
  steps.clear();
  const std::vector<Engine::AssetReader> entries = r.Elements("steps");
  for (const Engine::AssetReader& entry : entries) {
    StepConfig step;
    ReadEnum(entry, "Type", step.Type, ParseStepType, 2);
    entry.Get("TextLocKey", step.TextLocKey);
    entry.Get("PlayVfxOnTextAppear", step.PlayVfxOnTextAppear);
    entry.Get("ButtonLocKey", step.ButtonLocKey);
    ReadEnum(entry, "OnButtonClickAnalyticsEvent", step.OnButtonClickAnalyticsEvent, ParseAnalyticsStep, 3);
    entry.Get("AutoStepToNext", step.AutoStepToNext);
    entry.Get("AutoStepToNextDelay", step.AutoStepToNextDelay);
    if (step.AutoStepToNextDelay < 0) entry.Fail("AutoStepToNextDelay", "a delay is not negative");
    entry.RejectUnread();
    steps.push_back(std::move(step));
  }
  // Tested before back() is used below, which needs a list that is not empty.
  if (steps.empty()) r.Fail("steps", "the onboarding needs at least its closing Dismiss step");
  if (steps.back().Type != StepType::Dismiss)
    entries.back().Fail("Type", "the last step must be Dismiss, so that the onboarding ends");
  r.Get("backgroundColor", backgroundColor);
  r.RejectUnread();
}

// Shifts the configured ids by one, because "None" takes 0 there and has no analytics counterpart:
// 1 becomes 0 and 3 becomes 2. An id of 0 throws, so callers must sort out None first, as
// OnButtonClick does.
Analytics::VelmoAnalyticsEvents::OnboardingStepId OnboardingView::ConvertAnalyticsStepId(int id) {
  if (id < 1 || id > 3) throw std::logic_error("No onboarding analytics step " + std::to_string(id));
  return static_cast<Analytics::VelmoAnalyticsEvents::OnboardingStepId>(id - 1);
}

void OnboardingView::Init() {
  UIView::Init();
  for (UI::VelmoButton* b : {button.Get(), transitionButton.Get()})
    if (b) UI::VelmoButtonExtensions::SetLocalizedContent(*b, FontStyle::ScriptLarge);
  for (Engine::UI::Label* t : {text.Get(), transitionText.Get()})
    if (t) TextExtensionsForLocalisation::SetLocalizedContent(*t, FontStyle::LinealMedium_Colored);
  // The transition button only displays the outgoing label during a crossfade; clicks belong to
  // the main button.
  if (transitionButton) transitionButton->SetInteractable(false);
  if (!steps.empty()) SetToStep(0);
  if (button) {
    // The handler holds a reference that it tests on each click, so a click arriving after the
    // view is gone does nothing. The animation callbacks below follow the same pattern.
    Engine::Ref<OnboardingView> self(this);
    button->OnClick += [self] {
      if (self) self->OnButtonClick();
    };
  }
}

void OnboardingView::SetLayout() {
  UIView::SetLayout();
  if (!contentContainer || !logoContainer || !blurryLogoContainer || !button || !transitionButton) return;
  const float W = Extensions::Width(RectFrame()), H = Extensions::Height(RectFrame());
  // The loading screen's logo size; a share of the screen when no loading screen was laid out.
  const float G = LoadingForeground::GemsSize > 0 ? LoadingForeground::GemsSize : kLogoShareWithoutLoadingScreen * std::min(W, H);
  const Engine::Rect safe = Utility::DeviceUtility::SafeAreaRect();
  const Utility::DeviceUtility::Inset inset = Utility::DeviceUtility::SafeAreaInset();
  // The content takes 85 percent of the width up to a limit of 400: a width of 400 gives 340,
  // while 600 gives 400 instead of 510.
  const float contentWidth = std::min(0.85f * W, 400.0f);
  Extensions::SetWidth(*contentContainer, contentWidth);
  for (UI::RectFrame* square : {blurryLogoBackground.Get(), gemsRect.Get(), shadowRect.Get(), blurryGemsRect.Get(),
                                blurryShadowRect.Get()})
    if (square) Extensions::SetSize(*square, G, G);
  // The logo's parts keep the loading screen's size G, and the containers are scaled up to 80
  // percent of the screen's height. With H = 800 and G = 200 the scale is 3.2 and the logo
  // measures 640.
  const float logoScale = 0.8f * H / G;
  for (UI::RectFrame* container : {logoContainer.Get(), blurryLogoContainer.Get()}) {
    container->SetLocalScale({logoScale, logoScale, 1});
    // Lowers the logo by 93 percent of half its scaled side. With H = 800 that is 297.6 against a
    // half side of 320, so its top edge stays 22.4 above the middle and its lower part runs off
    // the screen.
    container->SetAnchoredPosition({0, -0.93f * 0.8f * H * 0.5f});
  }
  for (UI::RectFrame* s : {shadowRect.Get(), blurryShadowRect.Get()})
    if (s) s->SetAnchoredPosition({0, 0});
  if (VarePuppet) {
    VarePuppet->SetSize(kVareHeightShare * H);
    VarePuppet->SetLocalPosition(0, -0.5f * safe.height);
  }
  // The resting state after the entrance: sharp logo hidden, blurred one visible, its backdrop
  // off. AnimateFromLoadingScreen ends on these same values.
  if (logoCanvasGroup) logoCanvasGroup->SetAlpha(0);
  if (blurryLogoCanvasGroup) blurryLogoCanvasGroup->SetAlpha(1);
  if (blurryLogoBackgroundCanvasGroup) blurryLogoBackgroundCanvasGroup->SetAlpha(0);

  Extensions::SetHeight(*contentContainer, 0.25f * safe.height);
  Extensions::MoveToTopMargin(*contentContainer, inset.top);
  const float buttonWidth = std::min(contentWidth, ButtonMaxSize);
  for (UI::VelmoButton* b : {button.Get(), transitionButton.Get()}) {
    // The button fills its holder, so the holder is what gets sized and moved.
    UI::RectFrame& holder = *static_cast<UI::RectFrame*>(b->GetRectFrame().Parent());
    Extensions::SetSize(holder, buttonWidth, ButtonHeight);
    Extensions::MoveToBottomMargin(holder, 0);
    b->SetButtonMaxSize({buttonWidth, ButtonHeight});
  }
  UI::RectFrame& buttonHolder = *static_cast<UI::RectFrame*>(button->GetRectFrame().Parent());
  for (Engine::UI::Label* t : {text.Get(), transitionText.Get()}) {
    auto& rect = t->GetRectTransform();
    // The texts take the space left between the button and the top margin. The button's holder
    // must already be in place, and the lower edge is set before the text is stretched upwards.
    Extensions::MoveAbove(rect, buttonHolder, ButtonTopMargin);
    Extensions::ExpandToTopMargin(rect, TextTopMargin);
  }
}

void OnboardingView::SetButtonInteractable(bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// Shows a step at once, without animation. Both transition copies are hidden, which clears
// whatever an earlier crossfade left, and a step without a label gets an invisible button that
// cannot be clicked.
void OnboardingView::SetToStep(int index) {
  stepIndex = index;
  const StepConfig& step = Step(index);
  const std::string label = LocalisationPackageExtensions::Localized(step.ButtonLocKey);
  if (text) {
    text->SetText(LocalisationPackageExtensions::Localized(step.TextLocKey, true));
    SetAlpha(*text, step.TextLocKey.empty() ? 0 : 1);
  }
  if (transitionText) SetAlpha(*transitionText, 0);
  if (button) button->SetText(label);
  if (buttonCanvasGroup) buttonCanvasGroup->SetAlpha(label.empty() ? 0 : 1);
  if (transitionButtonCanvasGroup) transitionButtonCanvasGroup->SetAlpha(0);
  SetButtonInteractable(!label.empty());
}

void OnboardingView::AnimateToStep(int index) {
  // Past the end, the onboarding ends as its Dismiss step would end it.
  if (index < 0 || index >= static_cast<int>(steps.size())) {
    if (ActionDelegate) ActionDelegate->OnDismissStepClick();
    return;
  }
  switch (Step(index).Type) {
    case StepType::Dismiss:
      if (ActionDelegate) ActionDelegate->OnDismissStepClick();
      return;
    // The step index does not move yet. The delegate receives a callback, and the view goes to
    // this step when that callback is run; without a delegate nothing happens.
    case StepType::Tutorial: {
      Engine::Ref<OnboardingView> self(this);
      if (ActionDelegate)
        ActionDelegate->OnTutorialStepClick([self, index] {
          if (self) self->SetToStep(index);
        });
      return;
    }
    case StepType::Text:
      AnimateToTextStep(index);
      return;
  }
  // Reached only with a value outside the enumeration, since each case above returns.
  throw std::logic_error("Onboarding step type " + std::to_string(static_cast<int>(Step(index).Type)) +
                         " is not implemented");
}

void OnboardingView::AnimateToTextStep(int index) {
  // Both steps are looked up before the index moves. Looked up afterwards, "from" would be the new
  // step too, and no text or button would change.
  const StepConfig& from = Step(stepIndex);
  const StepConfig& to = Step(index);
  stepIndex = index;
  Engine::Ref<OnboardingView> self(this);
  Engine::Sequence s = Engine::Tweening::NewSequence().SetLink(GetGameObject());
  // The button is blocked from the start of the sequence until the callback after the fades, so a
  // click cannot start another step in the middle of a transition.
  s.InsertCallback(0, [self] {
    if (self) self->SetButtonInteractable(false);
  });

  // Equal keys leave the text untouched, with no fade and no effect. Otherwise there are three
  // cases: a text appears, disappears, or replaces another.
  if (from.TextLocKey != to.TextLocKey && text && transitionText) {
    Engine::UI::Label& label = *text;
    Engine::UI::Label& outgoing = *transitionText;
    const std::string incoming = LocalisationPackageExtensions::Localized(to.TextLocKey, true);
    Engine::Sequence t = Engine::Tweening::NewSequence().SetLink(label.GetGameObject());
    if (from.TextLocKey.empty()) {
      t.AppendCallback([self, &label, incoming] {
        if (!self) return;
        label.SetText(incoming);
        self->PlayTextVFX();
      });
      t.Join(Engine::DOFade(label, 1, TransitionDuration));
    } else if (to.TextLocKey.empty()) {
      // The old text is removed after its fade, since clearing it earlier would make it vanish at
      // once.
      t.Append(Engine::DOFade(label, 0, TransitionDuration));
      t.AppendCallback([self, &label] {
        if (self) label.SetText("");
      });
    } else {
      // The old text moves to the transition label at full opacity while the main label takes the
      // new text at zero. The swap itself is therefore not visible, and the two fades then cross
      // over.
      t.AppendCallback([self, &label, &outgoing, incoming] {
        if (!self) return;
        outgoing.SetText(label.Text());
        label.SetText(incoming);
        SetAlpha(outgoing, 1);
        SetAlpha(label, 0);
        self->PlayTextVFX();
      });
      t.Join(Engine::DOFade(outgoing, 0, TransitionDuration));
      t.Join(Engine::DOFade(label, 1, TransitionDuration));
    }
    // Inserted at 0, as the button's sequence is below, so text and button change side by side.
    s.Insert(0, t);
  }

  // Follows the same three cases as the text, but fades the holders' canvas groups so that the
  // whole button fades with its label. The sound is played only when a button appears where there
  // was none.
  if (from.ButtonLocKey != to.ButtonLocKey && button && transitionButton && buttonCanvasGroup &&
      transitionButtonCanvasGroup) {
    UI::VelmoButton& current = *button;
    UI::VelmoButton& outgoing = *transitionButton;
    Engine::UI::CanvasGroup& group = *buttonCanvasGroup;
    Engine::UI::CanvasGroup& outgoingGroup = *transitionButtonCanvasGroup;
    const std::string incoming = LocalisationPackageExtensions::Localized(to.ButtonLocKey);
    Engine::Sequence b = Engine::Tweening::NewSequence().SetLink(current.GetGameObject());
    if (from.ButtonLocKey.empty()) {
      b.AppendCallback([self, &current, incoming] {
        if (!self) return;
        current.SetText(incoming);
        Audio::AudioManager::Play("OblongAppearance");
      });
      b.Join(Engine::DOFade(group, 1, TransitionDuration));
    } else if (to.ButtonLocKey.empty()) {
      b.Append(Engine::DOFade(group, 0, TransitionDuration));
      b.AppendCallback([self, &current] {
        if (self) current.SetText("");
      });
    } else {
      b.AppendCallback([self, &current, &outgoing, &group, &outgoingGroup, incoming] {
        if (!self) return;
        outgoing.SetText(current.Text());
        current.SetText(incoming);
        outgoingGroup.SetAlpha(1);
        group.SetAlpha(0);
      });
      b.Join(Engine::DOFade(outgoingGroup, 0, TransitionDuration));
      b.Join(Engine::DOFade(group, 1, TransitionDuration));
    }
    s.Insert(0, b);
  }

  const bool hasButton = !to.ButtonLocKey.empty();
  // Appended, so it runs after the fades. A step without a button leaves the button blocked.
  s.AppendCallback([self, hasButton, index] {
    if (!self) return;
    self->SetButtonInteractable(hasButton);
    if (hasButton) Engine::Debug::Log("[OnboardingView] step " + std::to_string(index) + " waits for its button");
  });
  if (to.AutoStepToNext) {
    // The delay counts from the end of the fades, not from the start of the transition.
    s.AppendInterval(to.AutoStepToNextDelay);
    s.AppendCallback([self] {
      if (self) self->AnimateToNextStep();
    });
  }
}

void OnboardingView::PlayTextVFX() {
  Audio::AudioManager::Play("NextGemName");
  if (!text) return;
  auto& effect = VFX::VFXManager::Get<VFX::ShowTextParticleSystem>();
  VFX::GemParticleSystemExtensions::SetDepth(effect, "VFX", 0);
  effect.SetEmissionRateRatio(1);
  Engine::UI::Label& label = *text;
  auto& rect = label.GetRectTransform();
  // Measures the height of the text as wrapped at the label's width, not the height of its
  // rectangle. The new text must be set before this method is called, as the callbacks above do.
  const float height = label.GetPreferredValues(label.Text(), Extensions::Width(rect), 0).y;
  const Engine::Vector3 scale = rect.LossyScale();
  Engine::Vector3 at = rect.Position();
  // Raises the effect by half the text's height in world units: a height of 60 at scale 0.5 gives
  // 15. The width passed below is 70 percent of the label's, so 300 becomes 105 at that scale.
  at.y += 0.5f * height * scale.y;
  effect.PlayOn(at, rect.Rotation(), label.Color(), 0.7f * Extensions::Width(rect) * scale.x, height * scale.y);
  VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(effect);
}

void OnboardingView::OnButtonClick() {
  // Read before moving on, because the next step changes the index and the event belongs to the
  // step whose button was clicked.
  const AnalyticsStepId step = Step(stepIndex).OnButtonClickAnalyticsEvent;
  if (step != AnalyticsStepId::None)
    Analytics::VelmoAnalyticsEvents::LogOnboardingStep(ConvertAnalyticsStepId(static_cast<int>(step)));
  AnimateToNextStep();
}

// Puts both logos at scale 1 in the centre with the sharp one visible. As their parts have the
// size G from SetLayout, the picture matches the loading screen's logo when that screen was laid
// out.
void OnboardingView::PrepareAnimateFromLoadingScreen() {
  for (UI::RectFrame* container : {logoContainer.Get(), blurryLogoContainer.Get()}) {
    container->SetLocalScale({1, 1, 1});
    container->SetAnchoredPosition({0, 0});
  }
  if (logoCanvasGroup) logoCanvasGroup->SetAlpha(1);
  if (blurryLogoCanvasGroup) blurryLogoCanvasGroup->SetAlpha(0);
  if (blurryLogoBackgroundCanvasGroup) blurryLogoBackgroundCanvasGroup->SetAlpha(0);
}

Engine::Sequence OnboardingView::AnimateFromLoadingScreen() {
  // The end pose is read from the layout before the preparation below overwrites it; in the other
  // order the logo would animate from its start pose to the same pose.
  const float endScale = logoContainer->LocalScale().y;
  const float endY = logoContainer->AnchoredPosition().y;
  PrepareAnimateFromLoadingScreen();
  Engine::Ref<OnboardingView> self(this);
  const float d = AnimateFromLoadingScreenDuration;
  Engine::Sequence s = Engine::Tweening::NewSequence().SetLink(GetGameObject());
  s.InsertCallback(0, [self] {
    if (!self) return;
    if (self->VarePuppet) self->VarePuppet->Show(true);
    Audio::AudioManager::Play("VareFrontSwoosh");
  });
  // Both containers get the same movement and easing, so the blurred logo stays exactly over the
  // sharp one while it fades in.
  for (UI::RectFrame* container : {logoContainer.Get(), blurryLogoContainer.Get()}) {
    s.Insert(0, Engine::DOAnchorPosY(*container, endY, d).SetEase(Engine::Ease::OutQuad));
    s.Insert(0, Engine::DOScale(*container, endScale, d).SetEase(Engine::Ease::OutQuad));
  }
  s.Insert(0, Engine::DOFade(*blurryLogoCanvasGroup, 1, d).SetEase(Engine::Ease::OutCubic));
  // The backdrop joins in the second half, thickening the glow while the sharp logo is still
  // visible beneath it.
  s.Insert(d / 2, Engine::DOFade(*blurryLogoBackgroundCanvasGroup, 1, d / 2).SetEase(Engine::Ease::Linear));
  // By now the blurred logo is fully opaque, so the sharp logo and the backdrop can be switched
  // off, leaving the state that SetLayout sets.
  s.InsertCallback(d, [self] {
    if (!self) return;
    self->logoCanvasGroup->SetAlpha(0);
    self->blurryLogoBackgroundCanvasGroup->SetAlpha(0);
  });
  return s;
}

}  // namespace Velmo::Sparvo
