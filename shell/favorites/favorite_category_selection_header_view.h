#pragma once
// FavoriteCategorySelectionHeaderView: the picker's top: Vare's head, the title
// ("sparvo.onboarding.title.favoritecategories", LinealBold) and the subtitle
// ("sparvo.onboarding.text.selectsparvo", LinealLight), stacked; the view ends 15 under the
// subtitle. Vare stands idle in the picture's place (none while the "puppets" bundle is not
// loaded); he is drawn over the screen that shows the header.
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "ui/controllers/ui_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class FavoriteCategorySelectionHeaderView : public UI::UIView {
 public:
  static constexpr float CollectionMargin = 15;
  static constexpr const char* TitleLocKey = "sparvo.onboarding.title.favoritecategories";
  static constexpr const char* SubtitleLocKey = "sparvo.onboarding.text.selectsparvo";
  static constexpr float VareImageSize = 96;
  static constexpr float TitleFontSize = 24;
  static constexpr float SubtitleFontSize = 15;

  Engine::Ref<Engine::UI::Image> vareImage;
  Engine::Ref<Engine::UI::Label> title, subtitle;
  Engine::Ref<Puppet::VareFrontHeadbandStarsPuppet> vare;

  void Init() override;
  void DisplayVareOver(const UI::UIViewController& controller);
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
