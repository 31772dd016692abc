#pragma once
// GemPopupTextGroup: a title over a subtitle on a gem card. Each text shows only when it has
// a text and a font style; the group is inactive when neither shows, and its height reaches
// the bottom of the last text shown.
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "gem_collection/card/gem_popup_data.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Glyptar {

class GemPopupTextGroup : public UI::UIView {
 public:
  static constexpr float SpaceBetweenTexts = 0;

  // Template parts.
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> subtitle;

  Engine::UI::Label* Title() const { return title.Get(); }
  Engine::UI::Label* Subtitle() const { return subtitle.Get(); }

  void SetData(const GemPopupTextGroupData& data);
  void SetLayout() override;
};

}  // namespace Velmo::Glyptar
