/*
 * Registers the toggle's template and parameters and runs its two-state logic. Both icons stay in
 * place on top of each other, and _isDown decides which one is visible through the alpha of its
 * canvas group. Clicks, SetState and SetLayout all go through UpdateVisualState, so the flag must
 * be set before it is called.
 */
#include "ui_components/controls/icon_toggle_button.h"

#include "engine/core/templates.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/icon_button_templates.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

const Engine::TemplateRegistration kTemplate("IconToggleButton", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  IconToggleButton& view = IconButtonTemplates::Build<IconToggleButton>(root, {48, 48});
  // Each icon gets a canvas group of its own, so showing or hiding it leaves the image's themed
  // colour untouched.
  for (bool down : {true, false}) {
    auto& rect = Stretched(*view._iconContainer, down ? "IconDown" : "IconUp");
    auto& image = AddImage(rect.GetGameObject(), nullptr, Engine::Color::White(), true);
    auto& group = rect.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
    (down ? view._iconDown : view._iconUp) = &image;
    (down ? view._iconDownCanvasGroup : view._iconUpCanvasGroup) = &group;
  }
  root.SetActive(true);
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewIconToggleButton>("ParamViewIconToggleButton");
  return true;
}();

}  // namespace

void ParamViewIconToggleButton::Read(const Engine::AssetReader& r) {
  ReadIconButtonBase(r);
  Assets::GetSprite(r, "IconUp", IconUp);
  Assets::GetSprite(r, "IconDown", IconDown);
  r.Get("IconUpColor", IconUpColor);
  r.Get("IconDownColor", IconDownColor);
  r.RejectUnread();
}

void IconToggleButton::SetIconPreserveAspect(bool enabled) {
  if (_iconDown) _iconDown->SetPreserveAspect(enabled);
  if (_iconUp) _iconUp->SetPreserveAspect(enabled);
}

void IconToggleButton::Init() {
  IconButtonBase::Init();
  Engine::Ref<IconToggleButton> self(this);
  _button->OnClick += [self] {
    if (!self) return;
    // The flag and the icons change before the handler runs, so IsDown() already gives the new
    // value inside OnToggle. A fresh button starts up, so its first click reports true.
    self->_isDown = !self->_isDown;
    self->UpdateVisualState(false);
    if (IIconToggleButtonEvents* handler = self->EventsHandler()) handler->OnToggle(*self, self->_isDown);
  };
  const ParamViewIconToggleButton& p = *Params();
  const DynamicParamIconToggleButton* d = DynamicParams();
  const std::string fallback = CustomizeIdFallback();
  // For each icon the runtime sprite wins over the themed one, independently of the other: giving
  // only IconDown leaves IconUp to the theme. Both images must be wired by now.
  _iconDown->SetSprite(d && d->IconDown ? d->IconDown
                                        : UI::CustomizeId::GetSprite(this, p.CustomizeId, fallback, p.IconDown, "iconToggleDown"));
  _iconUp->SetSprite(d && d->IconUp ? d->IconUp
                                    : UI::CustomizeId::GetSprite(this, p.CustomizeId, fallback, p.IconUp, "iconToggleUp"));
  _iconDown->SetColor(UI::CustomizeId::GetColor(this, p.CustomizeId, fallback, p.IconDownColor, "iconToggleDown"));
  _iconUp->SetColor(UI::CustomizeId::GetColor(this, p.CustomizeId, fallback, p.IconUpColor, "iconToggleUp"));
}

void IconToggleButton::SetLayout() {
  IconButtonBase::SetLayout();
  // Init leaves the alphas alone, so on a button not yet clicked or set, this is what hides the
  // icon of the inactive state.
  UpdateVisualState(false);
}

// Changes the state without raising OnToggle, so a handler can call it without being called back.
void IconToggleButton::SetState(bool isDown, bool animated) {
  _isDown = isDown;
  UpdateVisualState(animated);
}

void IconToggleButton::UpdateVisualState(bool /*animated*/) {
  _iconDownCanvasGroup->SetAlpha(_isDown ? 1 : 0);
  _iconUpCanvasGroup->SetAlpha(_isDown ? 0 : 1);
}

}  // namespace Velmo::Components
