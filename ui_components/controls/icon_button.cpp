/*
 * Registers the "IconButton" template and its parameter type, reads the icon's own parameters
 * after the shared ones, and dresses the icon when the view starts. The template wires the view's
 * references, and Init relies on them: without an icon it still hooks up the click, then stops
 * before the sprite and colour.
 */
#include "ui_components/controls/icon_button.h"

#include "engine/core/templates.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/icon_button_templates.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

const Engine::TemplateRegistration kTemplate("IconButton", [](Engine::GameObject& root) {
  // Build leaves the root inactive, so it is switched on only once the icon is wired too.
  IconButton& view = IconButtonTemplates::Build<IconButton>(root, {48, 48});
  auto& icon = TemplateBuilding::Stretched(*view._iconContainer, "Icon");
  view._icon = &TemplateBuilding::AddImage(icon.GetGameObject(), nullptr, Engine::Color::White(), true);
  root.SetActive(true);
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewIconButton>("ParamViewIconButton");
  return true;
}();

}  // namespace

void ParamViewIconButton::Read(const Engine::AssetReader& r) {
  ReadIconButtonBase(r);
  Assets::GetSprite(r, "Icon", Icon);
  r.Get("IconColor", IconColor);
  r.RejectUnread();
}

void IconButton::SetIconPreserveAspect(bool enabled) {
  if (_icon) _icon->SetPreserveAspect(enabled);
}

void IconButton::Init() {
  IconButtonBase::Init();
  Engine::Ref<IconButton> self(this);
  // Added after the base's Init, which has already subscribed the click sound. The captured Ref is
  // tested first, so a click that comes after the view is gone does nothing.
  _button->OnClick += [self] {
    if (!self) return;
    if (IIconButtonEvents* handler = self->EventsHandler()) handler->OnClick(*self);
  };
  const ParamViewIconButton& p = *Params();
  const DynamicParamIconButton* d = DynamicParams();
  if (!_icon) return;
  _icon->SetSprite(d && d->Icon ? d->Icon
                                : UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.Icon, "icon"));
  _icon->SetColor(UI::CustomizeId::GetColor(this, p.CustomizeId, CustomizeIdFallback(), p.IconColor, "icon"));
}

}  // namespace Velmo::Components
