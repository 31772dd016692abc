#pragma once
// MyGallerySectionView: the row of three toggles under the gallery's title (finished levels,
// levels in progress, free creations) with a highlight that slides under the active one. Turning
// a toggle on selects its section; SetSection selects one from code and puts the toggles in step
// with it, so the toggle of the section shown is always the one on.
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

struct ToggleSection {
  Engine::Ref<Engine::UI::Toggle> toggle;
  Engine::Ref<Engine::UI::Label> toggleText;
};

class MyGallerySectionView : public UI::UIView {
 public:
  static constexpr float HighlightDuration = 0.3f;

  // Editor-set.
  ToggleSection completeSection, uncompleteSection, creationSection;
  Engine::Ref<UI::RectFrame> toggleAnimatedScroller;
  Engine::Ref<UI::RectFrame> toggleGroup;
  Engine::Color toggleSelectedTextColor{1, 1, 1, 1};
  Engine::Color toggleUnselectedTextColor{0.45f, 0.42f, 0.5f, 1};

  // Raised with the index of a newly active section.
  Engine::Event<int> OnSectionSelected;

  void Init() override;
  void SetLayout() override;
  void SetSection(int sectionIndex);
  int ActiveSectionIndex() const { return activeSectionIndex; }
  const std::vector<ToggleSection>& Sections() const { return sections; }

 private:
  void ActiveSection(int index);
  void DesactiveOtherSections(int index);
  Engine::Vector2 AnchoredPositionOf(int index) const;

  std::vector<ToggleSection> sections;
  int activeSectionIndex = 0;
  bool _bound = false;
};

}  // namespace Velmo::Sparvo
