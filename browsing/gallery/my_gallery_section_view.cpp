/*
 * Builds the toggle row from code as a registered template, then runs it. The template's toggles
 * land in the view's public fields; Init gathers them into sections, whose order fixes the index
 * shared by kTerms, SetSection and OnSectionSelected. A tap and a call from code meet in
 * SetSection, which moves the highlight, turns the new section on, raises the event and then turns
 * the others off. Init has to come before SetSection, because sections is empty until then and the
 * lookup would throw.
 */
#include "browsing/gallery/my_gallery_section_view.h"

#include "browsing/popups/popup_card.h"
#include "engine/core/templates.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/image.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;

// Indexed by position in sections, so the order has to match the list built in Init.
constexpr const char* kTerms[] = {"gallery.completed", "gallery.incomplete", "gallery.creations"};
const Engine::Color kHighlight{0.91f, 0.46f, 0.61f, 1};

ToggleSection AddToggle(Engine::UI::RectTransform& group, const std::string& name) {
  using namespace Components::TemplateBuilding;
  auto& rect = Child(group, name);
  Engine::GameObject& object = rect.GetGameObject();
  // Kept inactive while its parts are added, so the toggle goes live with its target graphic
  // already set.
  object.SetActive(false);
  auto& area = object.AddComponent<Engine::UI::Image>();
  // Alpha 0: the image serves as the toggle's graphic while the pill and the highlight show
  // through.
  area.SetColor({1, 1, 1, 0});
  auto& toggle = object.AddComponent<Engine::UI::Toggle>();
  toggle.SetTargetGraphic(&area);
  object.SetActive(true);
  auto& label = AddLabel(Stretched(rect, "Text").GetGameObject(), 14, Engine::Color::Black());
  return {&toggle, &label};
}

// Full screen row > ToggleGroup (a white pill) > Highlight, Complete, Uncomplete, Creation.
const Engine::TemplateRegistration kTemplate("MyGallerySectionView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  PopupCard::HangFromTop(rootRect, 0.5f);
  rootRect.SetSizeDelta({280, 36});
  auto& view = root.AddComponent<MyGallerySectionView>();
  auto& group = Stretched(rootRect, "ToggleGroup");
  PopupCard::RoundCorners(PopupCard::AddBackground(group), {280, 36});
  auto& highlight = Child(group, "Highlight");
  // Pinned to the left edge and stretched over the group's height: a size of {width, 0} then means
  // full height, and x counts from the left.
  highlight.SetAnchorMin({0, 0});
  highlight.SetAnchorMax({0, 1});
  highlight.SetPivot({0, 0.5f});
  auto& shape = PopupCard::AddBackground(highlight);
  shape.SetTopColor(kHighlight);
  shape.SetBottomColor(kHighlight);
  shape.SetRoundness(1);
  view.toggleAnimatedScroller = &highlight;
  view.toggleGroup = &group;
  view.completeSection = AddToggle(group, "Complete");
  view.uncompleteSection = AddToggle(group, "Uncomplete");
  view.creationSection = AddToggle(group, "Creation");
});

}  // namespace

void MyGallerySectionView::Init() {
  sections = {completeSection, uncompleteSection, creationSection};
  // A second Init refreshes sections and the layout but must not subscribe again, or one tap would
  // select and sound twice.
  if (!_bound) {
    _bound = true;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
      auto& section = sections[static_cast<size_t>(i)];
      if (section.toggle)
        section.toggle->onValueChanged.Subscribe([this, i](bool on) {
          if (!on) return;
          // Selections made from code stay silent, since SetSection changes the toggles without
          // notifying and never gets here.
          AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1);
          SetSection(i);
        });
      if (section.toggleText) {
        section.toggleText->SetColor(toggleUnselectedTextColor);
        LocalisationPackageExtensions::SetLocalizedContent(*section.toggleText, kTerms[i]);
        LocalisationPackageExtensions::SetFontStyle(*section.toggleText, FontStyleName(FontStyle::LinealMedium));
      }
    }
  }
  SetLayout();
  // Needs the SetLayout above, which gives the first toggle the position read here.
  if (toggleAnimatedScroller) toggleAnimatedScroller->SetAnchoredPosition(AnchoredPositionOf(0));
  UIView::Init();
}

// The toggles share the row equally; the highlight jumps to the active one.
void MyGallerySectionView::SetLayout() {
  UIView::SetLayout();
  if (!toggleGroup || sections.empty()) return;
  const Engine::Vector2 size = toggleGroup->Size();
  // A group 279 wide gives three toggles of 93, at x 0, 93 and 186.
  const float width = size.x / static_cast<float>(sections.size());
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i].toggle) continue;
    auto* rect = sections[i].toggle->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({width, 0});
    rect->SetAnchoredPosition({width * static_cast<float>(i), 0});
  }
  if (toggleAnimatedScroller) {
    toggleAnimatedScroller->SetSizeDelta({width, 0});
    toggleAnimatedScroller->SetAnchoredPosition(AnchoredPositionOf(activeSectionIndex));
  }
}

void MyGallerySectionView::SetSection(int sectionIndex) {
  // Subscribers of OnSectionSelected run inside this call, while the previously active toggle is
  // still on.
  ActiveSection(sectionIndex);
  DesactiveOtherSections(sectionIndex);
}

void MyGallerySectionView::ActiveSection(int index) {
  if (toggleAnimatedScroller)
    Engine::DOAnchorPos(*toggleAnimatedScroller, AnchoredPositionOf(index), HighlightDuration).SetLink(GetGameObject());
  // An index outside sections throws std::out_of_range here, before activeSectionIndex changes or
  // the event is raised.
  auto& section = sections.at(static_cast<size_t>(index));
  if (section.toggleText) section.toggleText->SetColor(toggleSelectedTextColor);
  // A notifying change would re-enter SetSection through the handler bound in Init.
  if (section.toggle) section.toggle->SetIsOnWithoutNotify(true);
  // Stored before the event, so a subscriber asking for ActiveSectionIndex gets the new one. The
  // event is raised even when the index was already active.
  activeSectionIndex = index;
  OnSectionSelected(index);
}

void MyGallerySectionView::DesactiveOtherSections(int index) {
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
    if (i == index) continue;
    auto& section = sections[static_cast<size_t>(i)];
    if (section.toggleText) section.toggleText->SetColor(toggleUnselectedTextColor);
    if (section.toggle) section.toggle->SetIsOnWithoutNotify(false);
  }
}

Engine::Vector2 MyGallerySectionView::AnchoredPositionOf(int index) const {
  // Without a toggle to measure, the answer is zero, which is also where the first toggle stands.
  if (index < 0 || index >= static_cast<int>(sections.size()) || !sections[static_cast<size_t>(index)].toggle) return {};
  return sections[static_cast<size_t>(index)].toggle->GetGameObject().GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
}

}  // namespace Velmo::Sparvo
