/*
 * Reads, fills and measures the label shared by the text views. Init sets content, colours and
 * font limits on the label; LayOut then measures that label inside the padded content box, so it
 * needs Init to have run. Both are free functions taking the view and its parts, which lets the
 * class template in the header stay thin.
 */
#include "ui_components/controls/text_view_base.h"

#include <algorithm>

#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/typed_views/alignment_names.h"
#include "ui_components/controls/component_assets.h"

namespace Velmo::Components {

using UI::Extensions;

void ParamViewTextBase::ReadTextBase(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  r.Get("TextLocId", TextLocId);
  r.Get("FontStyle", FontStyle);
  r.Get("EnableTextWrapping", EnableTextWrapping);
  r.Get("EnableAutoSize", EnableAutoSize);
  Assets::Get(r, "FontSizeMax", FontSizeMax);
  r.GetEnum("Alignment", Alignment, UI::TryParseAlignment);
  r.Get("Color", Color);
  r.Get("Underlined", Underlined);
  r.Get("AdaptHeightToContent", AdaptHeightToContent);
}

namespace TextViewDetail {

void Init(UI::UIView& view, const ParamViewTextBase& params, const DynamicParamTextViewBase* dynamic,
          const std::string& fallbackId, Engine::UI::Label& text) {
  // The qualified name bypasses virtual dispatch: the view's own Init override leads here, so a
  // virtual call would recurse without end.
  view.UI::UIView::Init();
  Loc::LocalisationPackageExtensions::SetFontStyle(
      text, UI::CustomizeId::GetString(&view, params.CustomizeId, fallbackId, params.FontStyle, "fontStyle"));
  // A runtime Text wins whenever it is present, even when it is an empty string; only an absent
  // one falls back to the term.
  std::string content = dynamic && dynamic->Text ? *dynamic->Text
                                                 : Loc::LocalisationPackageExtensions::Localized(params.TextLocId, true);
  text.SetBold(false);
  text.SetText(params.Underlined ? "<u>" + content + "</u>" : std::move(content));
  text.SetColor(dynamic && dynamic->Color
                    ? *dynamic->Color
                    : UI::CustomizeId::GetColor(&view, params.CustomizeId, fallbackId, params.Color, "text"));
  const float size = params.FontSizeMax.Value();
  text.SetFontSize(size);
  text.SetFontSizeMax(size);
  text.SetEnableAutoSizing(params.EnableAutoSize);
  text.SetEnableWordWrapping(params.EnableTextWrapping);
}

void LayOut(UI::UIView& view, const ParamViewTextBase& params, UI::RectFrame& content, UI::RectFrame& textBox,
            Engine::UI::Label& text) {
  const UI::UIUtils::Padding& padding = params.Padding;
  UI::RectFrame& frame = view.RectFrame();
  Extensions::SetHeight(content, padding.GetPaddedHeight(Extensions::Height(frame)));
  Extensions::SetWidth(content, padding.GetPaddedWidth(Extensions::Width(frame)));
  const Engine::Vector2 box = Extensions::Size(content);
  // Height is measured first at the full box width and capped; the width is then measured for that
  // height, so the text box never exceeds the content box.
  const float height = std::min(text.GetPreferredValues(box.x, box.y).y, box.y);
  Extensions::SetHeight(textBox, height);
  Extensions::SetWidth(textBox, std::min(text.GetPreferredValues(box.x, height).x, box.x));
  // With padding 5 above and below, a 40 high frame leaves a box of 30; a text 18 high turns the
  // frame into 28 and the content into 18. Since the height was capped by the box, this shrinks
  // the frame and does not grow it.
  if (params.AdaptHeightToContent) {
    Extensions::SetHeight(frame, height + padding.Top() + padding.Bottom());
    Extensions::SetHeight(content, padding.GetPaddedHeight(Extensions::Height(frame)));
  }
  Extensions::MoveToTopMargin(content, padding.Top());
  Extensions::MoveToLeftMargin(content, padding.Left());
  UI::UIUtils::AlignmentAnchorAndPivot::ApplyTo(textBox, params.Alignment);
}

}  // namespace TextViewDetail
}  // namespace Velmo::Components
