/*
 * Builds, fills and lays out a label whose background follows its size. The template wires the
 * parts into the view, Init adds sprite, inset and slicing on top of the shared text setup, and
 * SetLayout measures the text and derives the background box from it. The text box is a child of
 * the background box, so aligning the background carries the text along.
 */
#include "ui_components/controls/text_with_background_view.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

// Root > ContentContainer > BackgroundContainer (aligned) > Background (inset image) and
// TextContainer (top-left anchored, the label).
const Engine::TemplateRegistration kTemplate("TextWithBackgroundView", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  ComponentSprites::Register();
  const Engine::Vector2 size{200, 40};
  Engine::UI::RequireRectTransform(root).SetSizeDelta(size);
  auto& view = root.AddComponent<TextWithBackgroundView>();
  auto& content = At(root.GetTransform(), "ContentContainer", {0, 1}, size);
  auto& backgroundBox = At(content, "BackgroundContainer", {0.5f, 0.5f}, size);
  auto& backgroundRect = Stretched(backgroundBox, "Background");
  // The image starts without a sprite; Init supplies it from the theme or the parameters.
  auto& image = AddImage(backgroundRect.GetGameObject(), nullptr, Engine::Color::White());
  image.SetType(Engine::UI::Image::Type::Sliced);
  auto& scaler = backgroundRect.GetGameObject().AddComponent<UILayoutHorizontal3SlicePPUM>();
  auto& textBox = At(backgroundBox, "TextContainer", {0, 1}, size);
  auto& label = AddLabel(textBox.GetGameObject(), 30, Engine::Color::Black());
  label.SetFontSizeMin(8);
  view._contentContainer = &content;
  view._textContainer = &textBox;
  view._text = &label;
  view._backgroundContainer = &backgroundBox;
  view._background = &image;
  view._backgroundAutoPPUM = &scaler;
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewTextWithBackground>("ParamViewTextWithBackground");
  return true;
}();

}  // namespace

void ParamViewTextWithBackground::Read(const Engine::AssetReader& r) {
  ReadTextBase(r);
  Assets::GetSprite(r, "Background", Background);
  r.Get("BackgroundPPUM", BackgroundPPUM);
  Assets::Get(r, "BackgroundImagePadding", BackgroundImagePadding);
  r.Get("IsBackground3Sliced", IsBackground3Sliced);
  Assets::Get(r, "TextMargin", TextMargin);
  r.RejectUnread();
}

void TextWithBackgroundView::Init() {
  // The shared setup fills the label, which SetLayout later measures.
  TextViewBase::Init();
  const ParamViewTextWithBackground& p = *Params();
  _background->SetSprite(UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.Background, "background"));
  _background->SetPixelsPerUnitMultiplier(p.BackgroundPPUM);
  UI::RectFrame& rect = _background->GetRectTransform();
  const UI::UIUtils::Padding& inset = p.BackgroundImagePadding;
  rect.SetOffsetMin({inset.Left(), inset.Bottom()});
  // The image is stretched over its box, so the max offsets must be negative to move its right and
  // top edges inwards: insets of 4 left and 6 right give offsets 4 and -6, an image 10 narrower
  // than the box.
  rect.SetOffsetMax({-inset.Right(), -inset.Top()});
  if (p.IsBackground3Sliced) _backgroundAutoPPUM->Init();
}

void TextWithBackgroundView::SetLayout() {
  const ParamViewTextWithBackground& p = *Params();
  const UI::UIUtils::Padding& padding = p.Padding;
  const UI::UIUtils::Padding m = p.TextMargin.Value();
  UI::RectFrame& frame = RectFrame();
  UI::RectFrame& content = *_contentContainer;
  Extensions::SetHeight(content, padding.GetPaddedHeight(Extensions::Height(frame)));
  Extensions::SetWidth(content, padding.GetPaddedWidth(Extensions::Width(frame)));
  // The margin is taken off the content box before measuring, so that text plus margin still fits
  // inside it.
  const float maxHeight = m.GetPaddedHeight(Extensions::Height(content));
  const float maxWidth = m.GetPaddedWidth(Extensions::Width(content));
  const float h = std::min(_text->GetPreferredValues(Extensions::Width(*_textContainer), maxHeight).y, maxHeight);
  Extensions::SetHeight(*_backgroundContainer, h + m.Top() + m.Bottom());
  Extensions::SetHeight(*_textContainer, h);
  // The width is measured for the height just chosen and capped in the same way; a short text
  // therefore gets a narrow background instead of the full content width.
  const float w = std::min(_text->GetPreferredValues(maxWidth, h).x, maxWidth);
  Extensions::SetWidth(*_backgroundContainer, w + m.Right() + m.Left());
  Extensions::SetWidth(*_textContainer, w);
  if (p.AdaptHeightToContent) {
    // The frame must hold text, margins and padding: a text of 20 with margins 3 and 3 and padding
    // 5 and 5 gives 36. The content box then becomes 26, exactly the height of the background box.
    Extensions::SetHeight(frame, h + padding.Top() + padding.Bottom() + m.Top() + m.Bottom());
    Extensions::SetHeight(content, padding.GetPaddedHeight(Extensions::Height(frame)));
  }
  Extensions::MoveToTopMargin(content, padding.Top());
  Extensions::MoveToLeftMargin(content, padding.Left());
  // These offsets are relative to the background box, which is larger than the text by the
  // margins, so the text ends up with its margin on all four sides.
  Extensions::MoveToTopMargin(*_textContainer, m.Top());
  Extensions::MoveToLeftMargin(*_textContainer, m.Left());
  UI::UIUtils::AlignmentAnchorAndPivot::ApplyTo(*_backgroundContainer, p.Alignment);
  // This comes last because it depends on the background's final size, and it runs under the same
  // flag that let Init prepare the scaler.
  if (p.IsBackground3Sliced) _backgroundAutoPPUM->ComputeLayout();
}

}  // namespace Velmo::Components
