/*
 * Builds, fills, measures and reveals one title-and-text block. The builder gives provisional
 * sizes; SetData puts in the localised texts, and SetLayout then derives the real heights from
 * them, so it has to run again after a text or width change. For the entrance,
 * PrepareForApparition makes the block transparent and DOAppear, called once the block stands in
 * its final place, returns the sequence that reveals it.
 */
#include "gem_collection/description/gem_description_paragraph.h"

#include <limits>

#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Glyptar {

using UI::Extensions;
using Loc = Velmo::Loc::LocalisationPackageExtensions;

namespace {

// A namespace-scope object, so the builder is registered under this name during static
// initialisation.
const Engine::TemplateRegistration kTemplate("GemDescriptionParagraph", BuildGemDescriptionParagraph);

// A wrapped, left-aligned text across the paragraph's width, hung from its top.
Engine::UI::Label& AddText(Engine::Transform& parent, const char* name, float fontSize, Engine::Color color) {
  namespace TB = Components::TemplateBuilding;
  // Provisional height of one line, 26.6 for size 19 and 21 for size 15; SetLayout replaces it
  // with the measured height.
  auto& rect = TB::AlongTop(parent, name, fontSize * 1.4f);
  auto& label = TB::AddLabel(rect.GetGameObject(), fontSize, color);
  // Without wrapping the preferred height would not grow with the text when SetLayout measures at
  // a fixed width.
  label.SetEnableWordWrapping(true);
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
  return label;
}

}  // namespace

// Root (the view, across its parent's width) > Title, Description.
void BuildGemDescriptionParagraph(Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Anchored to both sides of the parent's top edge, so a width delta of 0 means the parent's full
  // width. The top pivot makes the block grow downwards when SetLayout replaces the height of 100.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 100});
  auto& view = root.AddComponent<GemDescriptionParagraph>();
  view.title = &AddText(root.GetTransform(), "Title", 19, Engine::Color::Black());
  view.description = &AddText(root.GetTransform(), "Description", 15, {0.25f, 0.22f, 0.24f, 1});
}

void GemDescriptionParagraph::Init() {
  UIView::Init();
  if (title) Loc::SetFontStyle(*title, titleFontStyle);
  if (description) Loc::SetFontStyle(*description, descriptionFontStyle);
}

void GemDescriptionParagraph::SetData(const std::string& titleKey, const std::string& textKey,
                                      Engine::Color titleColor) {
  if (title) {
    title->SetText(Loc::Localized(titleKey));
    title->SetColor(titleColor);
  }
  // The description's colour is not touched here; a caller that wants it tinted sets it on the
  // label, as the sheet does.
  if (description) description->SetText(Loc::Localized(textKey));
}

void GemDescriptionParagraph::SetLayout() {
  UIView::SetLayout();
  if (!title || !description) return;
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  // Each label is measured at its current width with no limit on height, so long texts wrap to as
  // many lines as they need. Heights come first because the description hangs from the title's
  // bottom and the root is then stretched to the description's bottom.
  for (Engine::UI::Label* label : {title.Get(), description.Get()}) {
    auto& rect = label->GetRectTransform();
    Extensions::SetHeight(rect, label->GetPreferredValues(Extensions::Width(rect), kUnbounded).y);
  }
  Extensions::MoveToTopMargin(title->GetRectTransform(), 0);
  Extensions::MoveUnder(description->GetRectTransform(), title->GetRectTransform(), 0);
  Extensions::ExpandHeightUnderChild(RectFrame(), description->GetRectTransform(), 0);
}

void GemDescriptionParagraph::PrepareForApparition() { CanvasGroup().SetAlpha(0); }

Engine::Sequence GemDescriptionParagraph::DOAppear(float duration) {
  UI::RectFrame& rect = RectFrame();
  // The current position is taken as the destination and the offset is applied at once, when the
  // sequence is built and not when it plays. With place.y at -130 the block jumps to -110 and
  // drops back to -130. Calling this while an earlier run is still moving would record a displaced
  // position as the destination.
  const Engine::Vector2 place = rect.AnchoredPosition();
  rect.SetAnchoredPosition({place.x, place.y + kAppearOffset});
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("GemDescriptionParagraphAppearAnimation").SetLink(GetGameObject());
  sequence.Append(Engine::DOFade(CanvasGroup(), 1, duration));
  sequence.Join(Engine::DOAnchorPosY(rect, place.y, duration).SetEase(Engine::Ease::OutQuint));
  return sequence;
}

}  // namespace Velmo::Glyptar
