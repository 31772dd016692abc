/*
 * Builds the callout template and runs a text balloon that floats on a spring above a physics body
 * until it is let go. The creating calls instantiate the template, attach the balloon with
 * InitializePhysics, start the appearance animation and, if the settings ask for it, queue the
 * callout with CalloutManager; settings must be in place before, as each of these steps reads
 * them. Text and font setters only mark the layout dirty, and LateUpdate then measures the text
 * and moves the spring's anchor to its lower edge. FixedUpdate ages the balloon, decides on
 * release, moves the string's pieces and applies the lift. Once released, the callout pulls its
 * string in and destroys itself above the top of the screen.
 */
#include "ui_components/controls/callout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/vector_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/callout_manager.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;
using Utility::VectorExtensions;

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kBackdropRatio = 1.25f;
constexpr float kAlmostZero = 1e-5f;

// Vectors too short to have a usable direction give the fallback, which avoids a division by zero.
Engine::Vector2 Normalized(Engine::Vector2 v, Engine::Vector2 fallback) {
  const float length = v.Magnitude();
  return length > kAlmostZero ? v / length : fallback;
}

// Measures a wrapped label for the width limit and places it at `bottom` units from the
// container's bottom, with its backdrop behind it; returns its size.
Engine::Vector2 PlaceText(Engine::UI::Label& label, Engine::UI::Image& backdrop, float maxWidth, float bottom) {
  label.SetEnableWordWrapping(true);
  // An infinite width means no limit; the measurement gets a large finite number in its place.
  const float limit = std::isfinite(maxWidth) ? maxWidth : 1e6f;
  const Engine::Vector2 preferred = label.GetPreferredValues(limit, 1e6f);
  // The measured width can still exceed the limit, so it is cut: 230 preferred with a limit of 200
  // gives 200, with the height kept.
  const Engine::Vector2 size{std::min(preferred.x, limit), preferred.y};
  auto& rect = label.GetRectTransform();
  Extensions::SetSize(rect, size);
  Extensions::MoveToBottomMargin(rect, bottom);
  auto& back = backdrop.GetRectTransform();
  // The backdrop is a quarter larger than the text, 100 x 20 for a text of 80 x 16. Only the
  // text's size is returned, so the excess does not count in the layout.
  Extensions::SetSize(back, size * kBackdropRatio);
  Extensions::MoveToBottomMargin(back, bottom);
  return size;
}

Engine::Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }

// The size is a local scale and so multiplies with the parent's: the shine's 0.4 under the knot's
// 5 comes to 2.
Engine::SpriteRenderer& Dot(Engine::Transform& parent, const char* name, const char* sprite, float size, Engine::Color color) {
  Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
  object.GetTransform().SetLocalScale({size, size, 1});
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  renderer.SetSprite(Assets::FindSprite(sprite));
  renderer.SetColor(color);
  return renderer;
}

Engine::UI::Label& CalloutText(Engine::Transform& canvas, const char* name, float fontSize, const char* style,
                               Engine::UI::Image*& backdrop) {
  using namespace TemplateBuilding;
  // Created before the text, so that as the earlier sibling it lies behind it.
  auto& back = At(canvas, std::string(name) + "Background", {0.5f, 0}, {60, 20});
  backdrop = &AddImage(back.GetGameObject(), Assets::FindSprite("CalloutBubble"), Engine::Color::White());
  backdrop->SetType(Engine::UI::Image::Type::Sliced);
  backdrop->SetPixelsPerUnitMultiplier(2);
  auto& text = At(canvas, name, {0.5f, 0}, {60, 20});
  auto& label = AddLabel(text.GetGameObject(), fontSize, Engine::Color::Black());
  // UpdateLayout sets the font size from the template's size and the ratio; automatic sizing would
  // override that.
  label.SetEnableAutoSizing(false);
  Loc::LocalisationPackageExtensions::SetFontStyle(label, style);
  return label;
}

// Root (the callout) > Balloon (its body) > Text (a world-space canvas, the container: the
// sub-title and the title over their backdrops), the string's pieces and its knot.
void BuildCallout(Engine::GameObject& root) {
  ComponentSprites::Register();
  // Awake reads the font sizes of both labels, so the object stays inactive until its parts are
  // attached and is activated as the last step.
  root.SetActive(false);
  Callout& callout = root.AddComponent<Callout>();
  Engine::GameObject& balloon = Engine::GameObject::Create("Balloon", &root.GetTransform());
  auto& body = balloon.AddComponent<Engine::Rigidbody2D>();
  body.SetAngularDrag(2);
  body.SetInertia(60);  // about a balloon of 80 x 30 units at its default mass
  callout._balloonRigidbody = &body;
  auto& canvasObject = Engine::UI::CreateUIObject("Text", &balloon.GetTransform());
  auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
  canvas.SetRenderMode(Engine::UI::RenderMode::WorldSpace);
  canvas.SetSortingOrder(10);
  Engine::UI::RequireRectTransform(canvasObject).SetSizeDelta({60, 40});
  callout._textCanvas = &canvas;
  callout._containerCanvasGroup = &canvasObject.AddComponent<Engine::UI::CanvasGroup>();
  Engine::UI::Image* subBackdrop = nullptr;
  Engine::UI::Image* titleBackdrop = nullptr;
  callout._subTitle = &CalloutText(canvasObject.GetTransform(), "SubTitle", 11, "LinealMedium", subBackdrop);
  callout._title = &CalloutText(canvasObject.GetTransform(), "Title", 15, "LinealBold", titleBackdrop);
  callout._subTitleBackground = subBackdrop;
  callout._titleBackground = titleBackdrop;
  const Engine::Color pink = Hex("#E2487A");
  constexpr int kPieces = 10;
  for (int i = 0; i < kPieces; ++i) {
    auto& piece = Dot(balloon.GetTransform(), "Link", "UICircle", 2.2f, pink);
    callout._linkComponents.emplace_back(&piece.GetTransform());
    // Spreads the pieces evenly at 0.05, 0.15 and so on up to 0.95 of the string, counted from the
    // body's end; the knot below takes 1, the balloon's end. This list must stay parallel to
    // _linkComponents.
    callout._linkComponentsRelativeDistancesFromAnchor.push_back((i + 0.5f) / kPieces);
    callout._coloredRenderers.emplace_back(&piece);
    // Offsets are added to the order given to SetDepth: string pieces lowest, then the knot, then
    // the shine.
    callout._spriteOrders.push_back({&piece, -2});
  }
  auto& knot = Dot(balloon.GetTransform(), "Knot", "UICircle", 5, pink);
  callout._linkComponents.emplace_back(&knot.GetTransform());
  callout._linkComponentsRelativeDistancesFromAnchor.push_back(1);
  callout._coloredRenderers.emplace_back(&knot);
  callout._spriteOrders.push_back({&knot, -1});
  // A child of the knot, so it follows without an entry among the link pieces. Being in the white
  // list, it is skipped by SetColor but still fades with the rest.
  auto& shine = Dot(knot.GetTransform(), "Shine", "UICircle", 0.4f, {1, 1, 1, 0.8f});
  shine.GetTransform().SetLocalPosition({-0.15f, 0.15f, 0});
  callout._whiteRenderers.emplace_back(&shine);
  callout._spriteOrders.push_back({&shine, 0});
  callout.SetColor(pink);
  callout.SetTextBackgroundImageColor(Engine::Color::White());
  root.SetActive(true);
}

const Engine::TemplateRegistration kTemplate("Callout", BuildCallout);

}  // namespace

Callout& Callout::Instantiate(const std::string& overrideTemplate, Engine::Transform* parent,
                              std::shared_ptr<CalloutSettings> overrideSettings, float maxWidth) {
  const std::string& name = overrideTemplate.empty() ? CalloutManager::DefaultTemplate() : overrideTemplate;
  Engine::GameObject& object = Engine::Templates::Instantiate(name, parent);
  // The template must carry a Callout on its root object, as the result is used unchecked.
  Callout& callout = *object.GetComponent<Callout>();
  // A null override keeps the settings the callout already has.
  if (overrideSettings) callout._settings = std::move(overrideSettings);
  callout._maxWidth = maxWidth;
  return callout;
}

bool Callout::TryCreateOn(Engine::Rigidbody2D& rigidbody, float anchorOffset, Callout*& callout,
                          const std::string& overrideTemplate, std::shared_ptr<CalloutSettings> overrideSettings,
                          float maxWidth) {
  // One callout per body: if the body already shows one, that one is handed back unchanged, the
  // other arguments are ignored and the result is false.
  if (Callout* existing = CalloutManager::FindCalloutDisplayedOn(&rigidbody)) {
    callout = existing;
    return false;
  }
  callout = &Instantiate(overrideTemplate, nullptr, std::move(overrideSettings), maxWidth);
  callout->InitializePhysics(rigidbody, anchorOffset);
  callout->ShowAnimation();
  if (callout->_settings->IsInQueue) CalloutManager::AddToQueue(*callout);
  return true;
}

Callout& Callout::CreateAnchoredCallout(Engine::Transform& parent, Engine::Vector2 anchorPosition,
                                        const std::string& overrideTemplate,
                                        std::shared_ptr<CalloutSettings> overrideSettings, float maxWidth) {
  Callout& callout = Instantiate(overrideTemplate, &parent, std::move(overrideSettings), maxWidth);
  Engine::GameObject& anchor = Engine::GameObject::Create("CalloutAnchor", &parent);
  anchor.GetTransform().SetPosition({anchorPosition.x, anchorPosition.y, 0});
  auto& body = anchor.AddComponent<Engine::Rigidbody2D>();
  // A kinematic body is not moved by forces, so the spring pulls the balloon and leaves the anchor
  // where it was put.
  body.SetBodyType(Engine::RigidbodyType2D::Kinematic);
  // Remembered so that OnDestroy can remove the anchor along with the callout.
  callout._staticAnchorObject = &anchor;
  callout.InitializePhysics(body, 0);
  callout.ShowAnimation();
  if (callout._settings->IsInQueue) CalloutManager::AddToQueue(callout);
  return callout;
}

void Callout::Awake() {
  if (!_settings) _settings = std::make_shared<CalloutSettings>();
  // The template's sizes are the base for each later layout, so they are recorded before a ratio
  // is applied.
  _initialTemplateFontSize = _title->FontSize();
  _initialTemplateSubTitleFontSize = _subTitle->FontSize();
}

void Callout::InitializePhysics(Engine::Rigidbody2D& rigidbody, float anchorOffset) {
  _linkedRigidbody2D = &rigidbody;
  _connectedAnchorOffset = anchorOffset;
  // The spring wants this point in the body's own axes. Undoing the body's rotation puts it
  // straight above the centre at this moment: with the body at 90 degrees and an offset of 10 it
  // is (10, 0) locally, which the rotation turns back into (0, 10). Later the point turns with the
  // body.
  _connectedAnchorLocalPosition = VectorExtensions::Rotate({0, anchorOffset}, -rigidbody.Rotation() * kDegToRad);
  Engine::Rigidbody2D& balloon = *_balloonRigidbody;
  auto& spring = balloon.GetGameObject().AddComponent<Engine::SpringJoint2D>();
  spring.SetConnectedAnchor(_connectedAnchorLocalPosition);
  // Provisional for a new callout: UpdateLayout moves the anchor once the text has been measured.
  spring.SetAnchor(_anchorLocalPosition);
  spring.SetDistance(_settings->SpringLenght);
  spring.SetDampingRatio(0.9f);
  spring.SetFrequency(2);
  spring.SetConnectedBody(&rigidbody);
  _springJoint = &spring;
  balloon.SetInterpolation(Engine::RigidbodyInterpolation2D::Interpolate);
  balloon.SetMass(_settings->BalloonMass);
  // The balloon is centred on the root first, so that placing the root below places the balloon.
  balloon.GetTransform().SetLocalPosition({0, 0, 0});
  GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
  _upSpeed = _settings->BaseUpSpeed;
  const Engine::Vector2 body = rigidbody.Position();
  // Starts above the body: at y 100, with a spring length of 60 and an offset of 10, the root goes
  // to 180. The depth is left as it was.
  const Engine::Vector3 at{body.x, body.y + _settings->SpringLenght + 2 * anchorOffset, GetTransform().Position().z};
  GetTransform().SetPosition(at);
}

void Callout::SetText(std::string text) {
  _title->SetText(std::move(text));
  _layoutDirty = true;
}

void Callout::SetSubText(std::string text) {
  _subTitle->SetText(std::move(text));
  _layoutDirty = true;
}

void Callout::SetColor(Engine::Color color) {
  _title->SetColor(color);
  _subTitle->SetColor(color);
  for (const auto& sprite : _coloredRenderers)
    if (sprite) sprite->SetColor(color);
}

void Callout::SetTextBackgroundImageColor(Engine::Color color) {
  for (Engine::UI::Image* backdrop : {_titleBackground.Get(), _subTitleBackground.Get()}) {
    backdrop->SetColor(color);
    // A fully transparent backdrop is switched off instead of being drawn invisibly; a later
    // colour with alpha above 0 turns it on again.
    backdrop->SetEnabled(color.a > 0);
  }
}

void Callout::SetFontRatio(float ratio) {
  _fontRatio = ratio;
  _layoutDirty = true;
}

void Callout::SetFontMaterials(std::shared_ptr<Engine::FontAsset> fontAsset, const std::string& fontMaterial) {
  for (Engine::UI::Label* label : {_title.Get(), _subTitle.Get()}) {
    label->SetFont(fontAsset);
    label->SetMaterialName(fontMaterial);
  }
  _layoutDirty = true;
}

void Callout::SetDepth(const std::string& layerName, int orderInLayer) {
  _textCanvas->SetSortingLayerName(layerName);
  _textCanvas->SetSortingOrder(orderInLayer);
  for (const RenderersOrderOffsets& entry : _spriteOrders) {
    if (!entry.sprite) continue;
    entry.sprite->SetSortingLayerName(layerName);
    // With an order of 20 the string pieces get 18, the knot 19 and the shine 20, level with the
    // text canvas.
    entry.sprite->SetSortingOrder(orderInLayer + entry.orderInLayerOffset);
  }
}

void Callout::UpdateLayout() {
  // Distance of the title from the container's bottom; it stays 0 when there is no sub-title.
  float margin = 0;
  Engine::Vector2 sub{0, 0};
  if (!_subTitle->Text().empty()) {
    // From the template's size at every layout, so the ratio never compounds.
    _subTitle->SetFontSize(_initialTemplateSubTitleFontSize * _fontRatio);
    sub = PlaceText(*_subTitle, *_subTitleBackground, _maxWidth, 0);
    _subTitleBackground->GetGameObject().SetActive(true);
    // The title sits above the sub-title: a height of 12 and a line space of 4 put it at 16.
    margin = sub.y + _lineSpace;
  } else {
    _subTitle->SetText("");
    _subTitleBackground->GetGameObject().SetActive(false);
  }
  _title->SetFontSize(_initialTemplateFontSize * _fontRatio);
  const Engine::Vector2 title = PlaceText(*_title, *_titleBackground, _maxWidth, margin);
  auto& container = _textCanvas->GetRectTransform();
  // As wide as the wider text and as high as both with the gap: a margin of 16 and a title of 18
  // give 34.
  Extensions::SetSize(container, std::max(title.x, sub.x), margin + title.y);
  // The middle of the lower edge, measured from the container's centre: a height of 34 at scale 1
  // gives (0, -17). The rect's height leaves out its own scale, hence the factor.
  _anchorLocalPosition = {0, -Extensions::Height(container) / 2 * container.LocalScale().y};
  // There is no spring before InitializePhysics or after Release, yet the text may be laid out at
  // either time.
  if (_springJoint) _springJoint->SetAnchor(_anchorLocalPosition);
  _layoutDirty = false;
}

void Callout::LateUpdate() {
  // Several setters called in one frame cost a single layout here.
  if (_layoutDirty) UpdateLayout();
}

// Reads the physics body and not the transform, since interpolation smooths the transform between
// physics steps. The body's scale is not applied.
Engine::Vector2 Callout::BalloonWorldPoint(Engine::Vector2 local) const {
  const Engine::Rigidbody2D& body = *_balloonRigidbody;
  return body.Position() + VectorExtensions::Rotate(local, body.Rotation() * kDegToRad);
}

bool Callout::CanBeReleased() const {
  if (!_isAnchored) return false;
  const Engine::Rigidbody2D* linked = _linkedRigidbody2D.Get();
  // A balloon cannot stay tied to a body that is gone, disabled or no longer simulated, so this is
  // tested ahead of the lifetime, and persistent callouts are released by it too.
  if (!linked || !linked->Simulated() || !linked->IsActiveAndEnabled()) return true;
  if (_lifeTime > _settings->MaxLifeTime && !_settings->IsPersistent) return true;
  // Both break limits are compared with speeds, angular here and linear below, whatever their
  // names suggest. Persistence does not exempt a callout from them.
  if (std::abs(_balloonRigidbody->AngularVelocity()) > BreakTorque) return true;
  return _balloonRigidbody->Velocity().Magnitude() > BreakForce;
}

void Callout::FixedUpdate() {
  const float step = Engine::Time::FixedDeltaTime();
  _lifeTime += step;
  // Tested before the string is drawn, so a balloon released in this step goes straight to the
  // released branch.
  if (CanBeReleased()) Release(false);
  if (_isAnchored) {
    DrawAttachedLink();
  } else {
    PullLinkIn(step);
    // Tests the lower anchor and not the centre, so that the balloon has risen past the top edge
    // before it is destroyed. The return skips the lift on an object already being removed.
    if (BalloonWorldPoint(_anchorLocalPosition).y > static_cast<float>(Utility::DeviceUtility::Height())) {
      Engine::Destroy(&GetGameObject());
      return;
    }
  }
  // Pushes at the point opposite the string's anchor. Lift at the top against the spring's pull at
  // the bottom turns the balloon upright; it goes on after release and carries the balloon away.
  _balloonRigidbody->AddForceAtPosition({0, _upSpeed}, BalloonWorldPoint(-_anchorLocalPosition));
}

void Callout::Release(bool releaseQuick) {
  // A second call does nothing, so the event and the manager's notice come once per callout.
  if (!_isAnchored) return;
  _isAnchored = false;
  if (releaseQuick) _upSpeed *= _settings->UpSpeedQuickReleaseMultiplier;
  Engine::Rigidbody2D& balloon = *_balloonRigidbody;
  const Engine::Vector2 velocity = balloon.Velocity();
  // The speed that broke the string may be high, so it is cut to the limit with its direction
  // kept: (30, 40) under a limit of 25 becomes (15, 20).
  if (velocity.Magnitude() > BreakForce) balloon.SetVelocity(velocity / velocity.Magnitude() * BreakForce);
  balloon.SetAngularVelocity(std::clamp(balloon.AngularVelocity(), -BreakTorque, BreakTorque));
  // Listeners run while the spring and the linked body are still set; the manager is told after
  // both are cleared.
  OnRelease.Invoke();
  if (Engine::SpringJoint2D* spring = _springJoint.Get()) {
    spring->SetEnabled(false);  // the Box2D joint goes at once
    Engine::Destroy(spring);
  }
  // Cleared so that UpdateLayout and OnDestroy no longer touch the spring.
  _springJoint = nullptr;
  _linkedRigidbody2D = nullptr;
  CalloutManager::NotifyRelease(*this);
}

void Callout::ResetReleaseTime() {
  // Starts the lifetime count again; after release there is nothing left to postpone.
  if (_isAnchored) _lifeTime = 0;
}

void Callout::ApplyTorque(float angularChangeInDegrees) {
  // Multiplying by the inertia makes the result independent of it: 90 adds 90 degrees per second
  // to the spin, here an impulse of about 94 at an inertia of 60.
  _balloonRigidbody->AddTorque(angularChangeInDegrees * kDegToRad * _balloonRigidbody->Inertia(),
                               Engine::ForceMode2D::Impulse);
}

void Callout::ApplyImpulse(Engine::Vector2 relativeForce) {
  // The force is given in the balloon's own axes, so a tilted balloon is pushed along its tilt.
  _balloonRigidbody->AddRelativeForce(relativeForce, Engine::ForceMode2D::Impulse);
}

Engine::Vector3 Callout::ContainerPosition() const { return _containerCanvasGroup->GetTransform().Position(); }

void Callout::DrawAttachedLink() {
  const Engine::Rigidbody2D* linked = _linkedRigidbody2D.Get();
  if (!linked) return;
  const Engine::Vector2 p = linked->Position();
  const Engine::Vector2 c = p + VectorExtensions::Rotate(_connectedAnchorLocalPosition, linked->Rotation() * kDegToRad);
  const Engine::Vector2 a = BalloonWorldPoint(_anchorLocalPosition);
  // Points from the body's centre out through the anchor, or straight up when the offset is 0 and
  // the two coincide.
  const Engine::Vector2 u = Normalized(c - p, {0, 1});
  const Engine::Vector2 e = Normalized(a - c, {0, 0});
  const float d = (a - c).Magnitude();
  // Beyond the maximum length the string stops growing, and its last piece falls short of the
  // balloon.
  const float length = std::min(d, MaxLinkLength());
  for (size_t i = 0; i < _linkComponents.size() && i < _linkComponentsRelativeDistancesFromAnchor.size(); ++i) {
    Engine::Transform* piece = _linkComponents[i].Get();
    if (!piece) continue;
    const float h = _linkComponentsRelativeDistancesFromAnchor[i];
    const float m = std::clamp(h, 0.0f, 1.0f);
    // Bends the string: it leaves the body along u and turns towards the balloon as m grows. With
    // c at the origin, u (0, 1), e (1, 0) and length 10, the piece at 0.5 lies at (2.5, 2.5) and
    // the knot at (10, 0), on the balloon's anchor. Only the blend is clamped, not the distance.
    const Engine::Vector2 at = c + (u + (e - u) * m) * (length * h);
    piece->SetPosition({at.x, at.y, 0});
  }
}

void Callout::PullLinkIn(float step) {
  // Works in the balloon's local space, so the pieces keep up with it while it rises and turns.
  const Engine::Vector2 end = _anchorLocalPosition;
  for (const auto& ref : _linkComponents) {
    Engine::Transform* piece = ref.Get();
    if (!piece) continue;
    const Engine::Vector3 local = piece->LocalPosition();
    const Engine::Vector2 v = Engine::Vector2{local.x, local.y} - end;
    const float length = v.Magnitude();
    if (length > 0) {
      // A tiny remainder gets a zero direction and lands exactly on the anchor, which the fade
      // below needs, as it waits for a length of 0.
      const Engine::Vector2 dir = length > kAlmostZero ? v / length : Engine::Vector2{0, 0};
      // The maximum prevents overshoot: at 2 units a step, a piece 5 away goes to 3, 1 and then 0.
      const Engine::Vector2 at = end + dir * std::max(0.0f, length - ReleasedLinkVelocityMultiplier * step);
      piece->SetLocalPosition({at.x, at.y, local.z});
    } else if (!_coloredRenderers.empty() && _coloredRenderers.front() && _coloredRenderers.front()->GetColor().a > 0) {
      // The first coloured sprite's alpha stands for the whole set. Each piece that has arrived
      // lowers it once per step, so the fade speeds up as more of them come in.
      SetSpritesAlpha(std::max(0.0f, _coloredRenderers.front()->GetColor().a - ReleasedLinkAlphaMultiplier * step));
    }
  }
}

void Callout::SetSpritesAlpha(float alpha) {
  for (const auto* list : {&_coloredRenderers, &_whiteRenderers})
    for (const auto& sprite : *list)
      if (sprite) {
        Engine::Color c = sprite->GetColor();
        // Replaces the alpha instead of scaling it, so a sprite's own transparency, such as the
        // shine's 0.8, gives way to the common value.
        c.a = alpha;
        sprite->SetColor(c);
      }
}

void Callout::ShowAnimation() {
  using Type = CalloutSettings::AnimationType;
  const Type type = _settings->Animation;
  if (type != Type::Fade && type != Type::Scaling) {
    Engine::Debug::LogWarning("Animation '" + std::to_string(static_cast<int>(type)) +
                              "' has been launch but has not be implemented yet");
    return;
  }
  const float duration = _settings->ApparitionDuration;
  // Hidden only after the type check, so a type without an animation leaves the callout visible as
  // it was built.
  _containerCanvasGroup->SetAlpha(0);
  SetSpritesAlpha(0);
  Engine::Ref<Callout> self(this);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("ShowCallout").SetTarget(Engine::TweenTarget(this)).SetLink(GetGameObject());
  sequence.AppendCallback([self] {
    if (self) self->OnDisplay.Invoke();
  });
  // The sprites lie outside the text's canvas group, so one tweened number sets their alpha while
  // the joined fade handles the text over the same time.
  sequence.Append(Engine::Tweening::Float(0, 1, duration, [self](float alpha) {
    if (self) self->SetSpritesAlpha(alpha);
  }).SetEase(Engine::Ease::Linear));
  sequence.Join(Engine::DOFade(*_containerCanvasGroup, 1, duration).SetEase(Engine::Ease::Linear));
  if (type == Type::Scaling) {
    // Scales the whole callout up from nothing; the easing runs slightly past full size before
    // settling at 1.
    GetTransform().SetLocalScale({0, 0, 0});
    sequence.Join(Engine::DOScale(GetTransform(), 1.0f, duration).SetEase(Engine::Ease::OutBack));
  }
  sequence.OnComplete([self] {
    if (self) self->OnDisplayEnd.Invoke();
  });
}

void Callout::BumpBalloonScale(float duration, float maxAdditionalScale) {
  StartRoutine(Bump(duration, maxAdditionalScale));
}

Engine::Routine Callout::Bump(float duration, float maxAdditionalScale) {
  Engine::Ref<Engine::UI::CanvasGroup> container = _containerCanvasGroup;
  float t = 0;
  while (t < duration) {
    t += Engine::Time::DeltaTime();
    // Falls from 1 to 0 and is squared below, so the bump is largest at the start and eases out.
    // With a duration of 1 and an extra scale of 0.2, the scale at 0.5 is 1 + 0.25 * 0.2 = 1.05.
    const float k = 1 - std::min(t, duration) / duration;
    const float scale = 1 + k * k * maxAdditionalScale;
    // The routine spans many frames, so the container is tested each time before use.
    if (container) container->GetTransform().SetLocalScale({scale, scale, scale});
    co_await Engine::NextFrame();
  }
  // Restores the exact scale, and is the only step when the duration is 0, since the loop and its
  // division are then skipped.
  if (container) container->GetTransform().SetLocalScale({1, 1, 1});
}

void Callout::OnDestroy() {
  // Only what this balloon made: its spring and its fixed anchor; the body it hung on keeps
  // its own joints.
  if (_springJoint) Engine::Destroy(_springJoint.Get());
  if (_staticAnchorObject) Engine::Destroy(_staticAnchorObject.Get());
  // Sent whether or not Release ran before, so the manager also hears of callouts destroyed while
  // still attached.
  CalloutManager::NotifyDestroy(*this);
}

}  // namespace Velmo::Components
