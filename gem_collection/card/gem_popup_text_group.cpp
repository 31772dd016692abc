/*
 * Fills a title and a subtitle and stacks them by their measured heights. SetData decides which
 * labels are active and SetLayout goes by that state alone, so the data has to be set before the
 * layout.
 */
#include "gem_collection/card/gem_popup_text_group.h"

#include "engine/core/game_object.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"

namespace Velmo::Glyptar {

namespace {

void Show(Engine::UI::Label* label, bool shown, const std::string& text, const std::string& fontStyle, Engine::Color color) {
  if (!label) return;
  label->GetGameObject().SetActive(shown);
  // A hidden label keeps its former text, style and colour.
  if (!shown) return;
  label->SetText(text);
  Loc::LocalisationPackageExtensions::SetFontStyle(*label, fontStyle);
  label->SetColor(color);
}

}  // namespace

void GemPopupTextGroup::SetData(const GemPopupTextGroupData& data) {
  const Engine::Color color = data.HasColor() ? *data.Color : Engine::Color::Black();
  Show(title.Get(), data.HasTitle(), data.Title, data.TitleFontStyleKey, color);
  Show(subtitle.Get(), data.HasSubtitle(), data.Subtitle, data.SubtitleFontStyleKey, color);
  GetGameObject().SetActive(data.HasTitle() || data.HasSubtitle());
}

void GemPopupTextGroup::SetLayout() {
  if (!GetGameObject().ActiveSelf()) return;
  const float width = UI::Extensions::Width(RectFrame());
  float bottom = 0;
  for (Engine::UI::Label* label : {title.Get(), subtitle.Get()}) {
    if (!label || !label->GetGameObject().ActiveSelf()) continue;
    auto& rect = label->GetRectTransform();
    // The height is asked for at the group's width, so wrapped lines are counted.
    UI::Extensions::SetSize(rect, width, label->GetPreferredValues(width, 0).y);
    // bottom stays 0 until a label is placed, so the first one starts at the top. After a title
    // ending at 40 the subtitle starts at 40 plus the spacing.
    UI::Extensions::MoveToTopMargin(rect, bottom > 0 ? bottom + SpaceBetweenTexts : 0);
    bottom = UI::Extensions::GetDistanceFromTopToObjectBottom(rect);
  }
  UI::Extensions::SetHeight(RectFrame(), bottom);
  UIView::SetLayout();
}

}  // namespace Velmo::Glyptar
