#pragma once
// Callout: a speech balloon with a title and an optional sub-title that floats above a body on
// a springy string. It hangs by a spring joint on a rigid body (an object's, or a fixed point's),
// rises with a constant lift and sways with the body. It breaks loose when its life time is
// over (unless persistent), when it moves or spins too fast, when its body is gone or no longer
// simulated, or when the callout manager makes room; loose, it pulls its string in, fades it,
// flies up and destroys itself above the screen. Its physics runs at every fixed step, its
// layout once per frame after the frame's updates.
//
// The template: the callout's root > "Balloon" (the balloon's body) > the text canvas (a
// world-space canvas whose rectangle is the container, centred on the body) with the texts and
// their backdrops, the balloon's sprites and the string's pieces.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/font_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_components/controls/callout_settings.h"

namespace Velmo::Components {

class Callout : public Engine::Component {
 public:
  static constexpr float BreakForce = 250;   // speed that breaks a balloon loose; the most it keeps
  static constexpr float BreakTorque = 500;  // spin, degrees per second, with the same two roles
  static constexpr float ReleasedLinkVelocityMultiplier = 100;
  static constexpr float ReleasedLinkAlphaMultiplier = 2;
  static constexpr float MaxLinkLengthMultiplier = 1.5f;

  struct RenderersOrderOffsets {
    Engine::Ref<Engine::SpriteRenderer> sprite;
    int orderInLayerOffset = 0;
  };

  // Template fields.
  std::shared_ptr<CalloutSettings> _settings;
  Engine::Ref<Engine::UI::Label> _title, _subTitle;
  Engine::Ref<Engine::UI::Image> _titleBackground, _subTitleBackground;
  std::vector<Engine::Ref<Engine::SpriteRenderer>> _coloredRenderers;
  std::vector<Engine::Ref<Engine::SpriteRenderer>> _whiteRenderers;
  std::vector<Engine::Ref<Engine::Transform>> _linkComponents;
  std::vector<float> _linkComponentsRelativeDistancesFromAnchor;
  Engine::Ref<Engine::UI::Canvas> _textCanvas;
  std::vector<RenderersOrderOffsets> _spriteOrders;
  Engine::Ref<Engine::UI::CanvasGroup> _containerCanvasGroup;
  Engine::Ref<Engine::Rigidbody2D> _balloonRigidbody;

  Engine::Event<> OnDisplay, OnDisplayEnd, OnRelease;

  // A balloon on the body, the string's end `anchorOffset` above its centre, from the template
  // given or the manager's default one. False, with the balloon already queued on that body in
  // `callout`, when there is one.
  static bool TryCreateOn(Engine::Rigidbody2D& rigidbody, float anchorOffset, Callout*& callout,
                          const std::string& overrideTemplate = "", std::shared_ptr<CalloutSettings> overrideSettings = nullptr,
                          float maxWidth = std::numeric_limits<float>::infinity());
  // A balloon under `parent` hanging on a new fixed point "CalloutAnchor" at the world point.
  static Callout& CreateAnchoredCallout(Engine::Transform& parent, Engine::Vector2 anchorPosition,
                                        const std::string& overrideTemplate = "",
                                        std::shared_ptr<CalloutSettings> overrideSettings = nullptr,
                                        float maxWidth = std::numeric_limits<float>::infinity());

  const std::string& Text() const { return _title->Text(); }
  void SetText(std::string text);
  const std::string& SubText() const { return _subTitle->Text(); }
  void SetSubText(std::string text);
  Engine::Color Color() const { return _title->Color(); }
  void SetColor(Engine::Color color);
  Engine::Color TextBackgroundImageColor() const { return _titleBackground->Color(); }
  void SetTextBackgroundImageColor(Engine::Color color);
  float FontRatio() const { return _fontRatio; }
  void SetFontRatio(float ratio);
  void SetFontMaterials(std::shared_ptr<Engine::FontAsset> fontAsset, const std::string& fontMaterial);
  void SetDepth(const std::string& layerName, int orderInLayer);

  void Release(bool releaseQuick = false);
  void ResetReleaseTime();
  void ApplyTorque(float angularChangeInDegrees);
  void ApplyImpulse(Engine::Vector2 relativeForce);
  void BumpBalloonScale(float duration, float maxAdditionalScale);

  Engine::Rigidbody2D* LinkedRigidbody() const { return _linkedRigidbody2D.Get(); }
  Engine::Vector3 ContainerPosition() const;
  float MaxLinkLength() const { return _settings->SpringLenght * MaxLinkLengthMultiplier; }
  bool IsAnchored() const { return _isAnchored; }
  float UpSpeed() const { return _upSpeed; }
  float LifeTime() const { return _lifeTime; }
  Engine::SpringJoint2D* SpringJoint() const { return _springJoint.Get(); }
  // The string's end on the balloon, in the balloon body's frame.
  Engine::Vector2 AnchorLocalPosition() const { return _anchorLocalPosition; }

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The steps (public for the template and tests).
  void InitializePhysics(Engine::Rigidbody2D& rigidbody, float anchorOffset);
  void ShowAnimation();
  void UpdateLayout();
  bool CanBeReleased() const;

 private:
  static Callout& Instantiate(const std::string& overrideTemplate, Engine::Transform* parent,
                              std::shared_ptr<CalloutSettings> overrideSettings, float maxWidth);
  void DrawAttachedLink();
  void PullLinkIn(float step);
  void SetSpritesAlpha(float alpha);
  Engine::Vector2 BalloonWorldPoint(Engine::Vector2 local) const;
  Engine::Routine Bump(float duration, float maxAdditionalScale);

  bool _isAnchored = true;
  float _upSpeed = 0;
  float _connectedAnchorOffset = 0;
  float _maxWidth = std::numeric_limits<float>::infinity();
  Engine::Vector2 _connectedAnchorLocalPosition;
  Engine::Vector2 _anchorLocalPosition;
  float _lifeTime = 0;
  float _initialTemplateFontSize = 0;
  float _initialTemplateSubTitleFontSize = 0;
  float _fontRatio = 1;
  float _lineSpace = 3;
  bool _layoutDirty = true;
  Engine::Ref<Engine::Rigidbody2D> _linkedRigidbody2D;
  Engine::Ref<Engine::SpringJoint2D> _springJoint;
  Engine::Ref<Engine::GameObject> _staticAnchorObject;
};

}  // namespace Velmo::Components
