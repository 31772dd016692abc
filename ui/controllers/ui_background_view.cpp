/*
 * Registers the template that builds a stretched, coloured background view, and gives the view
 * cached access to its image. The registration is a namespace-scope constant, so it happens during
 * static initialisation, while the parameters are read only when the template is built.
 */
#include "ui/controllers/ui_background_view.h"

#include "engine/core/templates.h"
#include "ui/controllers/template_params.h"

namespace Velmo::UI {
namespace {

class UIBackgroundViewParams : public Engine::EditorAsset {
 public:
  Engine::Color backgroundColor = Engine::Color::White();
  void Read(const Engine::AssetReader& r) override {
    r.Get("backgroundColor", backgroundColor);
    // Must follow the last Get, since a key not yet asked for counts as unread.
    r.RejectUnread();
  }
};

void StretchOverParent(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

const Engine::TemplateRegistration kTemplate("UIBackgroundView", [](Engine::GameObject& root) {
  const auto params = LoadTemplateParams<UIBackgroundViewParams>("UIBackgroundView");
  StretchOverParent(Engine::UI::RequireRectTransform(root));
  // Added ahead of the view, so that Background() finds this coloured image instead of adding a
  // plain one.
  root.AddComponent<Engine::UI::Image>().SetColor(params->backgroundColor);
  root.AddComponent<UIBackgroundView>();
});

}  // namespace

void UIBackgroundView::Awake() {
  UIView::Awake();
  Background();
}

Engine::UI::Image& UIBackgroundView::Background() {
  if (!cachedBackground_) {
    auto* image = GetGameObject().GetComponent<Engine::UI::Image>();
    cachedBackground_ = image ? image : &GetGameObject().AddComponent<Engine::UI::Image>();
  }
  return *cachedBackground_;
}

}  // namespace Velmo::UI
