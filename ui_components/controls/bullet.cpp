/*
 * Builds the two bubble templates from tunable values and carries out their label, colour and
 * visibility changes. Each registration loads its parameters and BuildBullet assembles background,
 * gradient, label and component; the icon variant then adds an icon and gives label and icon a
 * canvas group each. At Start the component applies its theme over the template's values. Three
 * alphas stay separate: the root group shows or hides the whole bubble, while the label and icon
 * groups only choose its content. The animated methods return their sequences, so a caller can
 * combine them.
 */
#include "ui_components/controls/bullet.h"

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::CustomizeId;

// The tunable values of the bubble templates ("Templates/Bullet", "Templates/BulletWithIcon").
class BulletTemplateParams : public Engine::EditorAsset {
 public:
  float size = 24;
  std::string fontStyle = "LinealBold";
  float fontSize = 14;
  Engine::Color textColor = Engine::Color::White();
  Engine::Color topColor{1.0f, 0.45f, 0.55f, 1};
  Engine::Color bottomColor{0.87f, 0.2f, 0.38f, 1};
  std::string icon;
  Engine::Color iconColor = Engine::Color::White();
  void Read(const Engine::AssetReader& r) override {
    r.Get("size", size);
    r.Get("fontStyle", fontStyle);
    r.Get("fontSize", fontSize);
    r.Get("textColor", textColor);
    r.Get("topColor", topColor);
    r.Get("bottomColor", bottomColor);
    r.Get("icon", icon);
    r.Get("iconColor", iconColor);
    // Stays last: a new field needs its Get above this call, or its key counts as unread.
    r.RejectUnread();
  }
};

// T must be Bullet or derive from it, because the references are filled through Bullet's members.
template <class T>
T& BuildBullet(Engine::GameObject& root, const BulletTemplateParams& params) {
  using namespace TemplateBuilding;
  // Comes before FindSprite below, which looks the circle up by name.
  ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta({params.size, params.size});
  auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
  auto& backgroundRect = Stretched(root.GetTransform(), "Background");
  auto& image = AddImage(backgroundRect.GetGameObject(), Assets::FindSprite("UICircle"), Engine::Color::White());
  auto& gradient = backgroundRect.GetGameObject().AddComponent<UI::ImageGradient>();
  gradient.image = &image;
  gradient.SetWhiteColor(params.topColor);
  gradient.SetBlackColor(params.bottomColor);
  auto& labelRect = Stretched(root.GetTransform(), "Label");
  // On a stretched rect the size delta is relative to the parent, so a negative one is an inset:
  // at size 24 the label gets 24 - 4.8 = 19.2 units a side.
  labelRect.SetSizeDelta({-params.size * 0.2f, -params.size * 0.2f});
  auto& label = AddLabel(labelRect.GetGameObject(), params.fontSize, params.textColor);
  // A long number shrinks to fit the inset box, down to size 6.
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(6);
  T& bullet = root.AddComponent<T>();
  // Kept on the component because Start needs it as the default for the themed style; the label
  // itself is styled a few lines below.
  bullet._fontStyle = params.fontStyle;
  bullet._canvasGroup = &group;
  bullet._label = &label;
  bullet._background = &gradient;
  Loc::LocalisationPackageExtensions::SetFontStyle(label, params.fontStyle);
  return bullet;
}

const Engine::TemplateRegistration kBulletTemplate("Bullet", [](Engine::GameObject& root) {
  BuildBullet<Bullet>(root, *UI::LoadTemplateParams<BulletTemplateParams>("Bullet"));
});

const Engine::TemplateRegistration kBulletWithIconTemplate("BulletWithIcon", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  const auto params = UI::LoadTemplateParams<BulletTemplateParams>("BulletWithIcon");
  auto& bullet = BuildBullet<BulletWithIcon>(root, *params);
  // A group of its own lets the label fade without touching the root group, which would hide the
  // whole bubble.
  bullet._labelCanvasGroup = &bullet._label->GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& iconRect = Stretched(root.GetTransform(), "Icon");
  // A wider inset than the label's: 24 - 7.2 = 16.8 units a side at size 24.
  iconRect.SetSizeDelta({-params->size * 0.3f, -params->size * 0.3f});
  bullet._icon = &AddImage(iconRect.GetGameObject(), Assets::FindSprite(params->icon), params->iconColor, true);
  bullet._iconCanvasGroup = &iconRect.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  // Puts both new groups at exact 0 and 1, the values CrossFade compares with to tell that a mode
  // is already reached.
  bullet.SetToLabelMode();
});

}  // namespace

void Bullet::SetLabel(std::string value) {
  if (_label) _label->SetText(std::move(value));
}
void Bullet::SetLabel(int value) { SetLabel(std::to_string(value)); }

// Without a canvas group the alpha reads 0, so the bubble counts as fully hidden.
float Bullet::Alpha() const { return _canvasGroup ? _canvasGroup->Alpha() : 0; }
void Bullet::Show() {
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
}
void Bullet::Hide() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}
bool Bullet::IsVisible() const { return Alpha() != 0; }
// Halfway through a fade, at alpha 0.5 say, neither this nor IsFullyHidden holds, but IsVisible
// does.
bool Bullet::IsFullyVisible() const { return Alpha() == 1; }
bool Bullet::IsFullyHidden() const { return Alpha() == 0; }

// Unlike Show and Hide, the animated pair uses the canvas group unchecked, so it must be set
// first.
Engine::Sequence Bullet::DoShow(float duration) { return UI::Extensions::DoShowWithScale(*_canvasGroup, duration); }
Engine::Sequence Bullet::DoHide(float duration) { return UI::Extensions::DoHideWithScale(*_canvasGroup, duration); }

Engine::Sequence Bullet::DoValue(int value, float duration) { return DoValue(std::to_string(value), duration); }
Engine::Sequence Bullet::DoValue(std::string value, float duration) {
  // Decided by the alpha at the moment of the call: a bubble partway through a fade takes the
  // bump, and only one at exactly 0 is filled and shown.
  if (IsVisible()) return ChangeValue(std::move(value), duration);
  SetLabel(std::move(value));
  return DoShow(duration);
}

Engine::Sequence Bullet::ChangeValue(int value, float time) { return ChangeValue(std::to_string(value), time); }
Engine::Sequence Bullet::ChangeValue(std::string value, float time) {
  Engine::Transform& transform = GetTransform();
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(GetGameObject());
  sequence.Append(Engine::DOScale(transform, BumpScale, time * 0.5f));
  // The callback keeps a Ref and tests it, since the bubble may be gone by the time the tween gets
  // there.
  Engine::Ref<Bullet> self(this);
  sequence.AppendCallback([self, value = std::move(value)] {
    if (self) self->SetLabel(value);
  });
  // Ends at scale 1, not at the scale the bubble had before the bump.
  sequence.Append(Engine::DOScale(transform, 1.0f, time * 0.5f));
  return sequence;
}

void Bullet::SetFontStyle(const std::string& fontStyle) {
  if (_label) Loc::LocalisationPackageExtensions::SetFontStyle(*_label, fontStyle);
}
void Bullet::SetColor(Engine::Color color) { SetLabelColor(color); }
void Bullet::SetLabelColor(Engine::Color color) {
  if (_label) _label->SetColor(color);
}
void Bullet::SetBackgroundColor(Engine::Color top, Engine::Color bottom) {
  if (!_background) return;
  _background->SetWhiteColor(top);
  _background->SetBlackColor(bottom);
}

void Bullet::Start() {
  SetFontStyle(CustomizeId::GetString(*this, _fontStyle, "fontStyle"));
  // The present colour is passed as the default, so one set before Start survives when no theme
  // replaces it.
  if (_label) _label->SetColor(CustomizeId::GetColor(*this, _label->Color(), "text"));
  if (_background)
    SetBackgroundColor(CustomizeId::GetColor(*this, _background->WhiteColor(), "backgroundTop"),
                       CustomizeId::GetColor(*this, _background->BlackColor(), "backgroundBottom"));
}

void BulletWithIcon::Start() {
  Bullet::Start();
  if (!_icon) return;
  // The same "icon" key is asked for twice, once as a sprite and once as a colour.
  _icon->SetSprite(CustomizeId::GetSprite(*this, _icon->GetSprite(), "icon"));
  _icon->SetColor(CustomizeId::GetColor(*this, _icon->Color(), "icon"));
}

void BulletWithIcon::SetToLabelMode() {
  if (_iconCanvasGroup) _iconCanvasGroup->SetAlpha(0);
  if (_labelCanvasGroup) _labelCanvasGroup->SetAlpha(1);
}
void BulletWithIcon::SetToIconMode() {
  if (_iconCanvasGroup) _iconCanvasGroup->SetAlpha(1);
  if (_labelCanvasGroup) _labelCanvasGroup->SetAlpha(0);
}

Engine::Sequence BulletWithIcon::CrossFade(Engine::UI::CanvasGroup* out, Engine::UI::CanvasGroup* in, float duration) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(GetGameObject());
  // An interrupted fade fails the exact test, for example with the incoming group at 0.4, so both
  // halves run again from the present alphas. A missing group gives an empty sequence, which
  // callers can still append.
  if (!out || !in || (in->Alpha() == 1 && out->Alpha() == 0)) return sequence;
  sequence.Append(Engine::DOFade(*out, 0, duration * 0.5f));
  sequence.Append(Engine::DOFade(*in, 1, duration * 0.5f));
  return sequence;
}
Engine::Sequence BulletWithIcon::AnimateToIconMode(float duration) {
  return CrossFade(_labelCanvasGroup.Get(), _iconCanvasGroup.Get(), duration);
}
Engine::Sequence BulletWithIcon::AnimateToLabelMode(float duration) {
  return CrossFade(_iconCanvasGroup.Get(), _labelCanvasGroup.Get(), duration);
}

void BulletWithIcon::SetIcon(std::shared_ptr<Engine::Sprite> sprite) {
  if (_icon) _icon->SetSprite(std::move(sprite));
}
void BulletWithIcon::SetIconColor(Engine::Color color) {
  if (_icon) _icon->SetColor(color);
}
void BulletWithIcon::SetColor(Engine::Color color) {
  SetLabelColor(color);
  SetIconColor(color);
}

}  // namespace Velmo::Components
