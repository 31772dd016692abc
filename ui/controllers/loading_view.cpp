/*
 * Builds the loading curtain from a template, puts it above the rest of the interface and fades it
 * through its canvas group. AddView creates the view, parents it to the root canvas and tags its
 * object; RemoveViews later finds curtains by that tag alone, so no reference to them has to be
 * kept. The two fades share a tween id and are linked to the curtain's object.
 */
#include "ui/controllers/loading_view.h"

#include "engine/core/application.h"
#include "engine/core/templates.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/template_params.h"
#include "ui/controllers/ui_factory.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::UI {
namespace {

class LoadingViewParams : public Engine::EditorAsset {
 public:
  Engine::Color backgroundColor{0.9411765f, 0.9215686f, 0.9215686f, 1};
  Engine::Color logoColor{0.90588236f, 0.4627451f, 0.6117647f, 1};
  float logoSize = 96;
  Engine::Color textColor{0.3f, 0.3f, 0.3f, 1};
  float textSize = 18;
  // The text's top edge below the logo's centre.
  float textOffset = 72;
  void Read(const Engine::AssetReader& r) override {
    r.Get("backgroundColor", backgroundColor);
    r.Get("logoColor", logoColor);
    r.Get("logoSize", logoSize);
    r.Get("textColor", textColor);
    r.Get("textSize", textSize);
    r.Get("textOffset", textOffset);
    r.RejectUnread();
  }
};

// Anchors at opposite corners with no size delta make the rectangle follow its parent's size.
void Stretch(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

const Engine::TemplateRegistration kTemplate("LoadingView", [](Engine::GameObject& root) {
  const auto params = LoadTemplateParams<LoadingViewParams>("LoadingView");
  Stretch(Engine::UI::RequireRectTransform(root));
  auto& background = root.AddComponent<Engine::UI::Image>();
  background.SetColor(params->backgroundColor);

  auto& logoRect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Logo", &root.GetTransform()));
  logoRect.SetSizeDelta({params->logoSize, params->logoSize});
  auto& logo = logoRect.GetGameObject().AddComponent<Engine::UI::Image>();
  logo.SetColor(params->logoColor);
  logo.SetPreserveAspect(true);
  // The logo is decoration and stays out of hit testing, as does the text below.
  logo.SetRaycastTarget(false);

  auto& textRect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Text", &root.GetTransform()));
  textRect.SetAnchorMin({0, 0.5f});
  textRect.SetAnchorMax({1, 0.5f});
  // With the pivot on the top edge, the anchored position places the top of the text, not its
  // middle. By default the top lies 72 below the centre line and the box is 18 * 2 = 36 high, so
  // it spans 72 to 108 below; a centred logo of 96 ends at 48, which leaves a gap of 24.
  textRect.SetPivot({0.5f, 1});
  // The anchors already span the parent's width, so the zero adds nothing to it; only the height
  // is given, as two font sizes.
  textRect.SetSizeDelta({0, params->textSize * 2});
  textRect.SetAnchoredPosition({0, -params->textOffset});
  auto& text = textRect.GetGameObject().AddComponent<Engine::UI::Label>();
  text.SetFontSize(params->textSize);
  text.SetColor(params->textColor);
  text.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Top);
  text.SetRaycastTarget(false);

  auto& view = root.AddComponent<LoadingView>();
  view.backgroundImage = &background;
  view.logoImage = &logo;
  view.textComponent = &text;
});

}  // namespace

LoadingView& LoadingView::AddView() {
  LoadingView& view = UIFactory::Create<LoadingView>(nullptr);
  Engine::GameObject& object = view.GetGameObject();
  view.RectFrame().SetParent(&UIViewController::RootCanvas().GetTransform(), false);
  auto& canvas = object.AddComponent<Engine::UI::Canvas>();
  object.AddComponent<Engine::UI::GraphicRaycaster>();
  // The curtain's canvas sits inside the root canvas, so it must override sorting for its own
  // layer and order to count.
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerID(SortingLayerExtensions::GetTopLayer());
  canvas.SetSortingOrder(kSortingOrder);
  view.SetRenderingCanvas(&canvas);
  // RemoveViews finds the curtain only by this tag.
  object.SetTag(TAG);
  return view;
}

void LoadingView::RemoveViews() {
  for (Engine::GameObject* object : Engine::Application::Current().GetScene().FindGameObjectsWithTag(TAG, true)) {
    // Deactivated as well as destroyed, so that the curtain is hidden without depending on when
    // the destruction takes effect.
    object->SetActive(false);
    Engine::Destroy(object);
  }
}

Engine::Tween LoadingView::AnimateShow(float duration, std::function<void()> callback) {
  // Resets the alpha first, so the fade-in starts from clear even if the group was already
  // visible; AnimateHide has no such reset.
  CanvasGroup().SetAlpha(0);
  return Engine::DOFade(CanvasGroup(), 1, duration)
      .SetId(kFadeTweenId)
      .SetLink(GetGameObject())
      .SetTarget(*this)
      .OnComplete([callback = std::move(callback)] {
        // Calling an empty std::function throws, so the callback may be left out only because of
        // this check.
        if (callback) callback();
      });
}

Engine::Tween LoadingView::AnimateHide(float duration, std::function<void()> callback) {
  return Engine::DOFade(CanvasGroup(), 0, duration)
      .SetId(kFadeTweenId)
      .SetLink(GetGameObject())
      .SetTarget(*this)
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

}  // namespace Velmo::UI
