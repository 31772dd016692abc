/*
 * Runs one overlay that covers the screen with a loading panel or a plain colour by fading a
 * canvas group. The static functions find the overlay through an application service and do
 * nothing when there is none; in that case their callbacks do not run either. Each request first
 * stops the fade in progress, because all fades share one animation slot, and then starts its own.
 * A colour transition chains a fade-in, an action and a fade-out. When a fade-out ends, the
 * overlay is reset to hidden.
 */
#include "ui_components/popups/full_screen_transition.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/templates.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/tween/velmo_tweens.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::CustomizeId;
using Float = UI::VelmoTween_AnimFloat_UnscaledDeltaTime;

struct TransitionInstance final : Engine::Service {
  // Becomes empty when the overlay is destroyed, so Instance then returns null rather than a
  // dangling pointer.
  Engine::Ref<FullScreenTransition> transition;
};

TransitionInstance& Holder() { return Engine::Application::Current().GetService<TransitionInstance>(); }

Engine::Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }

// Root (stretched; canvas, group, theming) > Image, Color and Loading layers; the loading layer
// holds a backdrop and a rounded square with the ring over the text.
void Build(Engine::GameObject& root) {
  using namespace TemplateBuilding;
  // The root stays inactive until the references below are stored, because Awake dereferences
  // them. Activating it at the end lets Awake run, which then hides the overlay again.
  root.SetActive(false);
  auto& rect = Fill(Engine::UI::RequireRectTransform(root));
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  root.AddComponent<Engine::UI::GraphicRaycaster>();
  auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
  root.AddComponent<UI::CustomizeId>()._customizeIdFallback = "FullScreenTransition";
  auto& imageLayer = Stretched(rect, "Image");
  auto& image = AddImage(imageLayer.GetGameObject(), nullptr, Engine::Color::White());
  auto& colorLayer = Stretched(rect, "Color");
  auto& color = AddImage(colorLayer.GetGameObject(), nullptr, Engine::Color::White());
  color.SetRaycastTarget(true);  // the overlay takes every touch
  auto& loading = Stretched(rect, "Loading");
  auto& backdrop = AddImage(Stretched(loading, "Background").GetGameObject(), nullptr, Hex("#000000B3"));
  backdrop.SetRaycastTarget(true);
  auto& squareRect = At(loading, "Square", {0.5f, 0.5f}, {132, 132});
  squareRect.SetPivot({0.5f, 0.5f});
  auto& square = AddImage(squareRect.GetGameObject(), nullptr, Hex("#2B2440"));
  // The ring comes from its own template, which must be registered and carry a LoadingRing
  // component: Awake uses that component without a check.
  Engine::GameObject& ringObject = Engine::Templates::Instantiate("LoadingRing", &squareRect);
  auto& ringRect = Engine::UI::RequireRectTransform(ringObject);
  ringRect.SetSizeDelta({56, 56});
  ringRect.SetAnchoredPosition({0, 14});
  auto& textRect = At(squareRect, "Text", {0.5f, 0}, {120, 28});
  textRect.SetAnchoredPosition({0, 16});
  auto& text = AddLabel(textRect.GetGameObject(), 16, Hex("#F2EEF8"));

  auto& transition = root.AddComponent<FullScreenTransition>();
  // Both values are plain defaults: the theme may override the font style, and Start looks up the
  // key for the text.
  transition._loadingFontStyle = "LinealMedium";
  transition._loadingLocKey = "loading";
  transition._canvas = &canvas;
  transition._canvasGroup = &group;
  transition._imageContainer = &imageLayer.GetGameObject();
  transition._image = &image;
  transition._colorContainer = &colorLayer.GetGameObject();
  transition._colorImage = &color;
  transition._loadingContainer = &loading.GetGameObject();
  transition._loadingBackground = &backdrop;
  transition._loadingSquareBackground = &square;
  transition._loadingRing = ringObject.GetComponent<UI::LoadingRing>();
  transition._loadingText = &text;
  root.SetActive(true);
}

const Engine::TemplateRegistration kTemplate("FullScreenTransition", Build);

}  // namespace

FullScreenTransition* FullScreenTransition::Instance() { return Holder().transition.Get(); }

bool FullScreenTransition::IsActive() {
  FullScreenTransition* t = Instance();
  return t && t->GetGameObject().ActiveSelf();
}

void FullScreenTransition::CreateInstance(Engine::Transform& parent, int layerID, int order) {
  Engine::GameObject& root = Engine::Templates::Instantiate("FullScreenTransition", &parent);
  // Awake has already made the new overlay the current instance, replacing any earlier one. What
  // remains is to give its canvas its own sorting layer and order in place of the parent's.
  if (auto* transition = root.GetComponent<FullScreenTransition>()) {
    transition->_canvas->SetOverrideSorting(true);
    transition->_canvas->SetSortingLayerID(layerID);
    transition->_canvas->SetSortingOrder(order);
  }
}

void FullScreenTransition::ShowLoader(float duration, OnComplete onComplete) {
  if (FullScreenTransition* t = Instance()) {
    // Stopping comes first because the old fade's end callback may run at this point. If that was
    // a fade-out, it resets the overlay, and would wipe out the new loader if it came later.
    t->StopRunningFade();
    t->AnimShowLoader(duration, std::move(onComplete));
  }
}

// One fade-out serves both cases, since ResetOverlay switches off every layer whichever was
// showing.
void FullScreenTransition::HideLoader(float duration, OnComplete onComplete) { HideColor(duration, std::move(onComplete)); }

void FullScreenTransition::ShowColor(float duration, OnComplete onComplete) {
  if (FullScreenTransition* t = Instance()) ShowColor(t->ThemedColorTransition(), duration, std::move(onComplete));
}

void FullScreenTransition::ShowColor(Engine::Color color, float duration, OnComplete onComplete) {
  if (FullScreenTransition* t = Instance()) {
    t->StopRunningFade();
    t->AnimShowColor(color, duration, std::move(onComplete));
  }
}

void FullScreenTransition::HideColor(float duration, OnComplete onComplete) {
  if (FullScreenTransition* t = Instance()) {
    t->StopRunningFade();
    t->AnimFadeOut(duration, std::move(onComplete));
  }
}

void FullScreenTransition::DoColorTransition(float duration, std::function<void()> inBetweenAction, OnComplete onComplete) {
  if (FullScreenTransition* t = Instance())
    DoColorTransition(t->ThemedColorTransition(), duration, std::move(inBetweenAction), std::move(onComplete));
}

void FullScreenTransition::DoColorTransition(Engine::Color color, float duration, std::function<void()> inBetweenAction,
                                             OnComplete onComplete) {
  if (FullScreenTransition* t = Instance()) {
    t->StopRunningFade();
    t->AnimColorTransition(color, duration, std::move(inBetweenAction), std::move(onComplete));
  }
}

void FullScreenTransition::Awake() {
  Holder().transition = this;
  // Only hides the overlay and leaves the colours alone, so they can still be read below.
  ResetOverlay();
  _loadingRing->SetColors(_loadingRingFrontColor, _loadingRingBackColor);
  // The template's colours are saved before a theme or a caller changes them. They serve as
  // fallbacks later, when the images may still carry the colour of an earlier show.
  _loadingBackgroundColor = _loadingBackground->Color();
  _loadingSquareBackgroundColor = _loadingSquareBackground->Color();
  _loadingTextColor = _loadingText->Color();
  _colorTransitionColor = _colorImage->Color();
}

void FullScreenTransition::Start() {
  LocalisationPackageExtensions::SetLocalizedContent(*_loadingText, _loadingLocKey);
}

// Fades advance only from here, so the object has to be active for one to progress; the show
// functions activate it before they start theirs.
void FullScreenTransition::Update() { UI::VelmoTween::Update(_animation); }

// Returns to the resting state: every layer off, the ring stopped and alpha at 0, ready for the
// next fade-in.
void FullScreenTransition::ResetOverlay() {
  GetGameObject().SetActive(false);
  _imageContainer->SetActive(false);
  _colorContainer->SetActive(false);
  _loadingContainer->SetActive(false);
  _loadingRing->StopAnimation();
  _canvasGroup->SetAlpha(0);
}

// Falls back to the colour saved in Awake, not the image's current one, which AnimShowColor
// overwrites with each caller's colour.
Engine::Color FullScreenTransition::ThemedColorTransition() const {
  return CustomizeId::GetColor(*this, _colorTransitionColor, "colorTransition");
}

void FullScreenTransition::StopRunningFade() { UI::VelmoTween::Kill(_animation, false); }

// Moves the alpha in a straight line: from 0.8 to 0, a quarter of the way gives 0.8 - 0.8 x 0.25 =
// 0.6. The step captures a reference to the group, not this object, and skips its work if the
// group is gone. Progress is clamped so that the alpha cannot pass its end value.
void FullScreenTransition::Fade(float from, float to, float duration, OnComplete onEnd) {
  Engine::Ref<Engine::UI::CanvasGroup> group = _canvasGroup;
  Float::Create(
      _animation, duration,
      [group, from, to](float t) {
        if (group) group->SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
      },
      std::move(onEnd), UI::VelmoEases::Ease::Linear);
}

// Theme values are looked up on every show, so a changed theme takes effect the next time the
// loader appears.
void FullScreenTransition::AnimShowLoader(float duration, OnComplete onComplete) {
  LocalisationPackageExtensions::SetFontStyle(*_loadingText, CustomizeId::GetString(*this, _loadingFontStyle, "loading_fontStyle"));
  _loadingRing->SetColors(CustomizeId::GetColor(*this, _loadingRingFrontColor, "loading_frontRing"),
                          CustomizeId::GetColor(*this, _loadingRingBackColor, "loading_backRing"));
  _loadingBackground->SetColor(CustomizeId::GetColor(*this, _loadingBackgroundColor, "loading_background"));
  _loadingSquareBackground->SetColor(
      CustomizeId::GetColor(*this, _loadingSquareBackgroundColor, "loading_squareBackground"));
  _loadingText->SetColor(CustomizeId::GetColor(*this, _loadingTextColor, "loading_text"));
  // Activated after the colours are set, so the panel does not appear in old ones, and before the
  // ring and the fade start.
  GetGameObject().SetActive(true);
  _loadingContainer->SetActive(true);
  _canvasGroup->SetAlpha(0);
  _loadingRing->Reset();
  _loadingRing->StartAnimation();
  Fade(0, 1, duration, std::move(onComplete));
}

void FullScreenTransition::AnimFadeOut(float duration, OnComplete onComplete) {
  Engine::Ref<FullScreenTransition> self(this);
  // Starts from the current alpha, so hiding an overlay whose fade-in was stopped at 0.4 goes from
  // 0.4 to 0 without a jump.
  Fade(_canvasGroup->Alpha(), 0, duration, [self, onComplete = std::move(onComplete)](Status status) {
    // The reset comes before the caller's callback, so a callback that shows the overlay again
    // does not have its work undone.
    if (self) self->ResetOverlay();
    if (onComplete) onComplete(status);
  });
}

// The alpha drops to 0 before the layer is activated, so the colour cannot flash at full strength
// for a moment.
void FullScreenTransition::AnimShowColor(Engine::Color color, float duration, OnComplete onComplete) {
  _canvasGroup->SetAlpha(0);
  _colorImage->SetColor(color);
  _colorContainer->SetActive(true);
  GetGameObject().SetActive(true);
  Fade(0, 1, duration, std::move(onComplete));
}

// Splits the duration evenly: 0.6 gives a fade-in of 0.3, then the action, then a fade-out of 0.3.
void FullScreenTransition::AnimColorTransition(Engine::Color color, float duration, std::function<void()> inBetweenAction,
                                               OnComplete onComplete) {
  Engine::Ref<FullScreenTransition> self(this);
  AnimShowColor(color, duration * 0.5f,
                [self, duration, inBetweenAction = std::move(inBetweenAction), onComplete = std::move(onComplete)](Status status) {
                  // Runs while the colour covers the screen, or early if the fade-in was stopped,
                  // so the action takes place either way. It may destroy the overlay, hence the
                  // check after it; in that case onComplete is not called.
                  if (inBetweenAction) inBetweenAction();
                  if (!self) return;
                  // The fade-out is started even after a stop, because it carries onComplete and
                  // the reset. Passing the stop on to it then ends it at once, which hides the
                  // overlay and hands the status to the caller.
                  self->AnimFadeOut(duration * 0.5f, onComplete);
                  // A fade-in that was stopped ends the transition at once, with its status.
                  UI::VelmoTween::TryPropagateKill(self->_animation, status);
                });
}

}  // namespace Velmo::Components
