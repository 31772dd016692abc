/*
 * Builds a stretched raw image from the template and drives its transparency with a float tween.
 * Show and Hide both go through Run, whose tween passes each value to SetProgressColor, the one
 * place that writes the image's colour after the template has wired the view.
 */
#include "ui/controllers/colored_presentation_view.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/ui/rect_transform.h"
#include "ui/controllers/template_params.h"

namespace Velmo::UI {
namespace {

class ColoredPresentationViewParams : public Engine::EditorAsset {
 public:
  Engine::Color backgroundColor = Engine::Color::White();
  void Read(const Engine::AssetReader& r) override {
    r.Get("backgroundColor", backgroundColor);
    r.RejectUnread();
  }
};

const Engine::TemplateRegistration kTemplate("ColoredPresentationView", [](Engine::GameObject& root) {
  const auto params = LoadTemplateParams<ColoredPresentationViewParams>("ColoredPresentationView");
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  auto& image = root.AddComponent<Engine::UI::RawImage>();
  auto& view = root.AddComponent<ColoredPresentationView>();
  view.backgroundImage = &image;
  view.backgroundColor = params->backgroundColor;
  // Has to come after the image and colour are wired, since it reads both; progress 0 leaves the
  // backdrop invisible until Show runs.
  view.SetProgressColor(0);
});

}  // namespace

Engine::Tween ColoredPresentationView::Show(float duration) { return Run(0, 1, duration); }

// Starts from full progress whatever the image shows at that moment.
Engine::Tween ColoredPresentationView::Hide(float duration) { return Run(1, 0, duration); }

Engine::Tween ColoredPresentationView::Run(float from, float to, float duration) {
  // The tween's callback goes through this reference, not a bare this, so a step that comes after
  // the view is destroyed is skipped.
  Engine::Ref<ColoredPresentationView> self(this);
  return Engine::Tweening::Float(from, to, duration,
                                 [self](float value) {
                                   if (self) self->SetProgressColor(value);
                                 })
      .SetId(kTweenId)
      .SetLink(GetGameObject())
      .SetTarget(*this);
}

void ColoredPresentationView::SetProgressColor(float progress) {
  if (!backgroundImage) return;
  // Works on a copy so that backgroundColor keeps its full alpha. With an alpha of 0.6, progress
  // 0.5 gives 0.3 and progress 1 gives 0.6 again; writing the result back would shrink it at each
  // step.
  Engine::Color c = backgroundColor;
  c.a = backgroundColor.a * progress;
  backgroundImage->SetColor(c);
}

}  // namespace Velmo::UI
