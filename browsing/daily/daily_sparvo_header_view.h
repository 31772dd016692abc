#pragma once
// DailySparvoHeaderView: the daily tab's header: the chosen day's date as its title, and the
// calendar button on the right that opens the monthly calendar.
#include "engine/core/date_time.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class DailySparvoHeaderView : public UI::UIView {
 public:
  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnCalendarClick() = 0;
  };

  static constexpr float Height = 56;
  static constexpr float TitleMargin = 20;

  void Init() override;
  void SetLayout() override;
  // The date as day, month's name and year.
  void SetTitle(const Engine::DateTime& date);

  IActionDelegate* ActionDelegate = nullptr;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<UI::BetterButton> calendarButton;
  Engine::Ref<UI::RectFrame> calendarButtonContainer;
};

}  // namespace Velmo::Sparvo
