/*
 * Builds and drives an icon button with two bullets: the top one shows the owned count or an icon,
 * the bottom one the refill text. Init sets the icon and forwards clicks, and SetLayout scales the
 * bullet containers with the button's height. The count can be set at once or through a tween
 * sequence; both ways store it in _boosterCount, which the next animation compares with its new
 * value to decide what changes.
 */
#include "ui_components/controls/booster_button.h"

#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/icon_button_templates.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

// The icon button's tree with the icon, the owned count on the icon's top-right corner and the
// refill text on the middle of its bottom edge.
const Engine::TemplateRegistration kTemplate("BoosterButton", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  BoosterButton& view = IconButtonTemplates::Build<BoosterButton>(root, {64, 64});
  auto& icon = Stretched(*view._iconContainer, "Icon");
  view._icon = &AddImage(icon.GetGameObject(), nullptr, Engine::Color::White(), true);
  const auto top = IconButtonTemplates::PinBullet(*view._iconContainer, "TopBulletContainer", {0.9f, 0.9f}, "BulletWithIcon");
  const auto bottom = IconButtonTemplates::PinBullet(*view._iconContainer, "BottomBulletContainer", {0.5f, 0}, "Bullet");
  view._topBulletContainer = top.container;
  view._topBullet = top.bullet->GetComponent<BulletWithIcon>();
  view._bottomBulletContainer = bottom.container;
  view._bottomBullet = bottom.bullet->GetComponent<Bullet>();
  // Activated last, when the view's references are already filled in.
  root.SetActive(true);
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewBoosterButton>("ParamViewBoosterButton");
  return true;
}();

void SetShown(Bullet& bullet, bool shown) {
  if (shown)
    bullet.Show();
  else
    bullet.Hide();
}

}  // namespace

void ParamViewBoosterButton::Read(const Engine::AssetReader& r) {
  ReadIconButtonBase(r);
  Assets::GetSprite(r, "Icon", Icon);
  r.Get("IconColor", IconColor);
  r.Get("TopBulletSizeRatio", TopBulletSizeRatio);
  r.Get("BottomBulletSizeRatio", BottomBulletSizeRatio);
  r.RejectUnread();
}

void BoosterButton::SetIconPreserveAspect(bool enabled) {
  if (_icon) _icon->SetPreserveAspect(enabled);
}

void BoosterButton::Init() {
  IconButtonBase::Init();
  // The click handler holds a Ref instead of a bare this, so a click that comes after the view is
  // gone does nothing. The events handler is looked up at each click.
  Engine::Ref<BoosterButton> self(this);
  _button->OnClick += [self] {
    if (!self) return;
    if (IBoosterButtonEvents* handler = self->EventsHandler()) handler->OnClick(*self);
  };
  const ParamViewBoosterButton& p = *Params();
  const DynamicParamBoosterButton* d = DynamicParams();
  // An icon in the runtime parameters wins over the customised or asset sprite; the colour below
  // has no such override.
  _icon->SetSprite(d && d->Icon ? d->Icon
                                : UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.Icon, "icon"));
  _icon->SetColor(UI::CustomizeId::GetColor(this, p.CustomizeId, CustomizeIdFallback(), p.IconColor, "icon"));
}

void BoosterButton::SetLayout() {
  IconButtonBase::SetLayout();
  // Read after the base layout, so the ratios apply to the height it leaves: a height of 120 and a
  // ratio of 0.4 give a 48 by 48 container.
  const float height = Extensions::Height(RectFrame());
  const float top = height * Params()->TopBulletSizeRatio;
  const float bottom = height * Params()->BottomBulletSizeRatio;
  Extensions::SetSize(*_topBulletContainer, top, top);
  Extensions::SetSize(*_bottomBulletContainer, bottom, bottom);
}

void BoosterButton::SetRefillCount(int value) {
  _bottomBullet->SetLabel(Loc::LocalisationPackageExtensions::Localized(LOC_REFILL, std::to_string(value)));
}

void BoosterButton::SetBoosterCount(int value, bool setFreeDisplay) {
  _boosterCount = value;
  _topBullet->SetLabel(value);
  if (value > 0)
    _topBullet->SetToLabelMode();
  else
    _topBullet->SetToIconMode();
  // A count of 3 shows the top bullet alone, and 0 shows both, the top one in icon mode. The free
  // display hides both, whatever the count.
  SetShown(*_topBullet, !setFreeDisplay);
  SetShown(*_bottomBullet, value <= 0 && !setFreeDisplay);
}

Engine::Sequence BoosterButton::AnimateBoosterCount(int value, bool setFreeDisplay, float duration) {
  // Stops this button's earlier count animation, so two sequences don't move the same bullets at
  // once.
  Engine::Tweening::KillTarget(Engine::TweenTarget(this), "AnimateBoosterValue");
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("AnimateBoosterValue").SetTarget(Engine::TweenTarget(this)).SetLink(GetGameObject());
  _topBullet->SetLabel(value);
  const int previous = _boosterCount;
  if (setFreeDisplay) {
    // The cast gives both entries the type Bullet*, which the braced list needs to deduce its
    // element type.
    for (Bullet* bullet : {static_cast<Bullet*>(_topBullet.Get()), _bottomBullet.Get()})
      if (!bullet->IsFullyHidden()) sequence.Join(bullet->DoHide(duration));
  } else {
    if (!_topBullet->IsFullyVisible()) sequence.Join(_topBullet->DoShow(duration));
    // The mode switches at once and only showing or hiding is tweened. From 0 to 3 the bottom
    // bullet hides, from 3 to 0 it shows, and from 3 to 2 it is left as it is.
    if (value >= 1 && previous == 0) {
      _topBullet->SetToLabelMode();
      if (!_bottomBullet->IsFullyHidden()) sequence.Join(_bottomBullet->DoHide(duration));
    } else if (value == 0 && previous >= 1) {
      _topBullet->SetToIconMode();
      if (!_bottomBullet->IsFullyVisible()) sequence.Join(_bottomBullet->DoShow(duration));
    }
  }
  // Stored now and not when the sequence ends, so a call that interrupts this one compares with
  // the latest count. The returned sequence is empty when no bullet had to change.
  _boosterCount = value;
  return sequence;
}

}  // namespace Velmo::Components
