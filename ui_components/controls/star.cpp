/*
 * Builds the two star templates and switches their lit foreground between shown and hidden.
 * BuildStar creates the layers and stores the foreground's frame, gradient and canvas group in the
 * look, and ColoredStar's methods dereference them without checks. Show and Hide set alpha and
 * scale at once; Animate moves the same two values to the same end states over time. The unlit
 * background stays as built, so it is what remains when the foreground is hidden.
 */
#include "ui_components/controls/star.h"

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/util/color_extensions.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components::StarGauge {
namespace {

// Shared by Hide and Animate so that the instant and the animated form end at the same scale.
constexpr float kHiddenScale = 0.01f;
// The looks' fades are timed to end with the scaling: 0.1 + 0.1 for the hard shadow and 0 + 0.2 on
// white. A change here needs matching fade values in the header.
constexpr float kScaleDuration = 0.2f;

Engine::Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }

// Root (the star) > [Shadow] > Background (the unlit star) > Foreground (the lit star, a
// gradient under a canvas group).
template <class Look>
void BuildStar(Engine::GameObject& root, bool hardShadow) {
  using namespace TemplateBuilding;
  // Comes before the lookup below, so that the component sprites are registered when IconStar is
  // asked for.
  ComponentSprites::Register();
  auto star = Assets::FindSprite("IconStar");
  Engine::UI::RequireRectTransform(root).SetSizeDelta({40, 40});
  Look& look = root.AddComponent<Look>();
  // The layers are created from back to front: shadow, unlit star, lit star.
  if (hardShadow) {
    auto& shadow = Stretched(root.GetTransform(), "Shadow");
    shadow.SetAnchoredPosition({0, -3});
    AddImage(shadow.GetGameObject(), star, Hex("#00000033"), true);
  }
  AddImage(Stretched(root.GetTransform(), "Background").GetGameObject(), star, Hex(hardShadow ? "#D9D2E6" : "#FFFFFF"),
           true);
  auto& foreground = Stretched(root.GetTransform(), "Foreground");
  auto& image = AddImage(foreground.GetGameObject(), star, Engine::Color::White(), true);
  auto& gradient = foreground.GetGameObject().AddComponent<UI::ImageGradient>();
  gradient.image = &image;
  gradient.SetWhiteColor(Hex("#FFE07A"));
  gradient.SetBlackColor(Hex("#F5A623"));
  look._foregroundRt = &foreground;
  look._foregroundGradient = &gradient;
  look._foregroundCanvasGroup = &foreground.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  look._showStarAudioId = "TickOn";
  look._hideStarAudioId = "TickOff";
}

// The registered names repeat the strings that TemplateName() returns, so each pair has to change
// together.
const Engine::TemplateRegistration kHardShadow("StarColoredHardShadow", [](Engine::GameObject& root) {
  BuildStar<StarColoredHardShadow>(root, true);
});
const Engine::TemplateRegistration kOnWhite("StarColoredOnWhite", [](Engine::GameObject& root) {
  BuildStar<StarColoredOnWhite>(root, false);
});

}  // namespace

const char* StarColoredHardShadow::TemplateName() { return "StarColoredHardShadow"; }
const char* StarColoredOnWhite::TemplateName() { return "StarColoredOnWhite"; }

void ColoredStar::SetColor(Engine::Color, Engine::Color topGradient, Engine::Color bottomGradient) {
  _foregroundGradient->SetWhiteColor(topGradient);
  _foregroundGradient->SetBlackColor(bottomGradient);
}

void ColoredStar::Show() {
  _foregroundCanvasGroup->SetAlpha(1);
  _foregroundRt->SetLocalScale({1, 1, 1});
}

void ColoredStar::Hide() {
  _foregroundCanvasGroup->SetAlpha(0);
  _foregroundRt->SetLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
}

Engine::Sequence ColoredStar::AnimateShow() { return Animate(true); }
Engine::Sequence ColoredStar::AnimateHide() { return Animate(false); }

Engine::Sequence ColoredStar::Animate(bool show) {
  // Ends an animation still running on this star before a new one is built. Passing true completes
  // it rather than stopping it midway, which leaves the alpha at exactly 0 or 1 for the equality
  // test below.
  Engine::Tweening::KillTarget(Engine::TweenTarget(this), true);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(Engine::TweenTarget(this)).SetLink(GetGameObject());
  const float from = show ? 0.0f : 1.0f;
  // Checked while the sequence is built, not when it plays. Showing a star at alpha 0 adds the
  // "TickOn" sound; showing one already at alpha 1 stays silent, though the tweens are still
  // added.
  if (GetGameObject().ActiveInHierarchy() && Alpha() == from) {
    const std::string& sound = show ? _showStarAudioId : _hideStarAudioId;
    // The capture copies the string although sound is a reference, so the callback does not depend
    // on the star's members.
    sequence.AppendCallback([sound] { Audio::AudioManager::Play(sound); });
  }
  const float scale = show ? 1.0f : kHiddenScale;
  // Both tweens are inserted at fixed times, so they overlap instead of following each other. When
  // the hard-shadow star hides, it shrinks from 0 to 0.2 s but keeps its alpha until 0.1 s; the
  // on-white star fades for the whole 0.2 s.
  sequence.Insert(0, Engine::DOScale(*_foregroundRt, scale, kScaleDuration));
  sequence.Insert(FadeStart(), Engine::DOFade(*_foregroundCanvasGroup, show ? 1.0f : 0.0f, FadeDuration()));
  return sequence;
}

}  // namespace Velmo::Components::StarGauge
