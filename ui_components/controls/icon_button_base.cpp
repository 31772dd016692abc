/*
 * Holds the untemplated half of the icon buttons: IconButtonBase passes its parts in, so each
 * derived button shares this code. Init connects the button's events and sets the background,
 * LayOut sizes the boxes from the outside in, padding container, button box, then icon box, and
 * SetGrayed changes the alpha of the whole view.
 */
#include "ui_components/controls/icon_button_base.h"

#include <algorithm>

#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/typed_views/alignment_names.h"
#include "ui_components/controls/component_assets.h"

namespace Velmo::Components {

using UI::Extensions;

void ParamViewIconButtonBase::ReadIconButtonBase(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("ButtonId", ButtonId);
  r.Get("CustomizeId", CustomizeId);
  r.GetEnum("Alignment", Alignment, UI::TryParseAlignment);
  r.Get("MaxSize", MaxSize);
  r.Get("EnableMaxSize", EnableMaxSize);
  r.Get("PreserveRatio", PreserveRatio);
  Assets::GetSprite(r, "Background", Background);
  r.Get("HasBackground", HasBackground);
  r.Get("GrayedIconAlpha", GrayedIconAlpha);
  r.Get("IconSizeRatio", IconSizeRatio);
  r.Get("IconPreserveAspect", IconPreserveAspect);
  r.Get("ClickSoundId", ClickSoundId);
  r.Get("AdaptHeightToContent", AdaptHeightToContent);
}

namespace IconButtonDetail {

// With PreserveRatio the cap at MaxSize holds even when EnableMaxSize is false. A MaxSize of 100 x
// 50 has ratio 2; in an area of 80 x 60 (ratio 1.33) the width is the limit, giving 80 x 40. A
// MaxSize of 50 x 50 in an area of 80 x 40 is limited by the height, giving 40 x 40.
Engine::Vector2 ButtonBoxSize(const ParamViewIconButtonBase& params, Engine::Vector2 area) {
  const Engine::Vector2 max = params.MaxSize;
  // A ratio needs a height: without one the box fills the area instead of dividing by zero.
  if (params.PreserveRatio && max.y > 0) {
    const float ratio = max.x / max.y;
    if (ratio > area.x / area.y) {
      const float width = std::min(area.x, max.x);
      return {width, width / ratio};
    }
    const float height = std::min(area.y, max.y);
    return {ratio * height, height};
  }
  if (params.EnableMaxSize && !params.PreserveRatio) return {std::min(area.x, max.x), std::min(area.y, max.y)};
  return area;
}

void Init(UI::UIView& view, const ParamViewIconButtonBase& params, const std::string& fallbackId,
          UI::BetterButton& button, Engine::UI::Image* background, Engine::Event<>& onDown, Engine::Event<>& onUp) {
  // The qualified call bypasses virtual dispatch; a plain view.Init() would reach
  // IconButtonBase::Init again, which calls this function, and recurse without end.
  view.UI::UIView::Init();
  // The lambdas hold references to the caller's events, so those must live as long as the button
  // can fire.
  button.OnDown += [&onDown] { onDown.Invoke(); };
  button.OnUp += [&onUp] { onUp.Invoke(); };
  if (!params.ClickSoundId.empty()) {
    button.OnClick += [sound = params.ClickSoundId] { Audio::AudioManager::Play(sound, 0, 1); };
  }
  if (background) {
    background->SetSprite(
        UI::CustomizeId::GetSprite(&view, params.CustomizeId, fallbackId, params.Background, "background"));
    background->GetGameObject().SetActive(params.HasBackground);
  }
}

void LayOut(UI::UIView& view, const ParamViewIconButtonBase& params, UI::RectFrame& paddingContainer,
            UI::RectFrame& buttonContainer, UI::RectFrame& iconContainer) {
  const UI::UIUtils::Padding& padding = params.Padding;
  padding.ApplyPaddingToSize(view.RectFrame(), paddingContainer);
  const Engine::Vector2 box = ButtonBoxSize(params, Extensions::Size(paddingContainer));
  Extensions::SetSize(buttonContainer, box);
  Extensions::SetSize(iconContainer, box.x * params.IconSizeRatio.x, box.y * params.IconSizeRatio.y);
  // The box is measured against the old height and then kept; the view's height follows it. A box
  // 40 high with 8 of padding above and below makes the view 56 high, and the padding is applied
  // again because the container was sized from the previous height.
  if (params.AdaptHeightToContent) {
    Extensions::SetHeight(view.RectFrame(), box.y + padding.Top() + padding.Bottom());
    padding.ApplyPaddingToSize(view.RectFrame(), paddingContainer);
  }
  Extensions::MoveToTopMargin(paddingContainer, padding.Top());
  Extensions::MoveToLeftMargin(paddingContainer, padding.Left());
  UI::UIUtils::AlignmentAnchorAndPivot::ApplyTo(buttonContainer, params.Alignment);
}

void SetGrayed(UI::UIView& view, float alpha, bool animated, float duration) {
  Engine::UI::CanvasGroup& group = view.CanvasGroup();
  if (!animated) {
    group.SetAlpha(alpha);
    return;
  }
  // The link ties the fade to the view's object, so the tween does not outlive it.
  Engine::DOFade(group, alpha, duration).SetLink(view.GetGameObject());
}

}  // namespace IconButtonDetail
}  // namespace Velmo::Components
