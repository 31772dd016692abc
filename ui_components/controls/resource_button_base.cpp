/*
 * Holds the parts of the resource button that do not depend on its template arguments;
 * ResourceButtonBase passes in its parameters and view parts. The flow is to read the asset, apply
 * the look once in Init, then compute sizes from the current frames in each LayOut. Pop builds the
 * short scale animation shared by the text change and the icon bump.
 */
#include "ui_components/controls/resource_button_base.h"

#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"

namespace Velmo::Components {

using UI::CustomizeId;
using UI::Extensions;

// Leaves RejectUnread to the concrete class, which may still have keys of its own to read.
void ParamViewResourceButtonBase::ReadResourceButtonBase(const Engine::AssetReader& r) {
  ReadIconButtonBase(r);
  Assets::GetSprite(r, "Icon", Icon);
  r.Get("IconColor", IconColor);
  r.Get("TextHeightRatio", TextHeightRatio);
  r.Get("TextFontStyle", TextFontStyle);
  r.Get("TextColor", TextColor);
  r.Get("HasBullet", HasBullet);
  r.Get("BulletIsLabelModeByDefault", BulletIsLabelModeByDefault);
  r.Get("BulletSizeRatio", BulletSizeRatio);
  r.Get("BulletAnchoredPosition", BulletAnchoredPosition);
}

namespace ResourceButtonDetail {

// Each lookup passes the asset's CustomizeId, the class fallback id, the asset's own value and the
// name of the part. The icon's sprite and colour share the part name "icon" and differ by the
// getter used.
void Init(UI::UIView& view, const ParamViewResourceButtonBase& p, const std::string& fallbackId,
          Engine::UI::Image& icon, Engine::UI::Label& text, BulletWithIcon& bullet) {
  icon.SetSprite(CustomizeId::GetSprite(&view, p.CustomizeId, fallbackId, p.Icon, "icon"));
  icon.SetColor(CustomizeId::GetColor(&view, p.CustomizeId, fallbackId, p.IconColor, "icon"));
  text.SetColor(CustomizeId::GetColor(&view, p.CustomizeId, fallbackId, p.TextColor, "text"));
  Loc::LocalisationPackageExtensions::SetFontStyle(
      text, CustomizeId::GetString(&view, p.CustomizeId, fallbackId, p.TextFontStyle, "fontStyle"));
  // The mode is set even when HasBullet is false, so a bubble activated later already has one.
  if (p.BulletIsLabelModeByDefault)
    bullet.SetToLabelMode();
  else
    bullet.SetToIconMode();
  bullet.GetGameObject().SetActive(p.HasBullet);
}

// SetLayout runs IconButtonDetail::LayOut on the same button and icon containers first; the icon
// size set here then replaces the one from that step. With a 120 by 48 button box and icon ratios
// of 1, the icon is 48 by 48, the right container 120 - 48 = 72 wide, and at text ratio 0.5 the
// text is 24 high if that container is 48 high.
void LayOut(UI::UIView& view, const ParamViewResourceButtonBase& p, const Parts& parts) {
  const float boxHeight = Extensions::Height(parts.buttonContainer);
  const Engine::Vector2 iconBox{boxHeight * p.IconSizeRatio.x, boxHeight * p.IconSizeRatio.y};
  Extensions::SetSize(parts.iconContainer, iconBox);
  // Only the width is set, copied from the container's current height, which makes it square.
  const float left = Extensions::Height(parts.leftContainer);
  Extensions::SetWidth(parts.leftContainer, left);
  Extensions::SetWidth(parts.rightContainer, Extensions::Width(parts.buttonContainer) - iconBox.x);
  Extensions::SetHeight(parts.text.GetRectTransform(), Extensions::Height(parts.rightContainer) * p.TextHeightRatio);
  // The bubble scales with the whole view's height, not the button box's, while its offset is in
  // fractions of the icon box. A view 60 high at ratio 0.4 gives a bubble of 24; a position of
  // {0.5, 0.5} on a 48 icon box moves it by {24, 24}.
  const float bullet = Extensions::Height(view.RectFrame()) * p.BulletSizeRatio;
  Extensions::SetSize(parts.bulletContainer, bullet, bullet);
  parts.bulletContainer.SetAnchoredPosition(
      {p.BulletAnchoredPosition.x * iconBox.x, p.BulletAnchoredPosition.y * iconBox.y});
}

Engine::Sequence Pop(Engine::Component& animated, const char* id, std::function<void()> atStart) {
  Engine::Transform& transform = animated.GetTransform();
  Engine::Ref<Engine::Transform> target(&transform);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(id).SetTarget(Engine::TweenTarget(&animated)).SetLink(animated.GetGameObject());
  // The new text and the 1.5 scale wait for the start, so building a sequence to play later
  // changes nothing yet. The target is held as a Ref and checked because the object may be gone by
  // then; atStart is empty for the icon bump.
  sequence.OnStart([target, atStart = std::move(atStart)] {
    if (atStart) atStart();
    if (target) target->SetLocalScale({1.5f, 1.5f, 1.5f});
  });
  // The tween names only its end scale; the enlarged starting scale comes from the OnStart
  // callback.
  sequence.Append(Engine::DOScale(transform, 1.0f, 0.15f));
  return sequence;
}

}  // namespace ResourceButtonDetail
}  // namespace Velmo::Components
