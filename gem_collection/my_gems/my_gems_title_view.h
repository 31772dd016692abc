#pragma once
// MyGemsTitleView: the gem tab's title ("my.gems") along the bottom of the band under the
// status bar.
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class MyGemsTitleView : public UI::UIView {
 public:
  Engine::Ref<Engine::UI::Label> _title;

  void Init() override;
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
