#pragma once
// DayCircleView: one day of a week bar. A circle with a short title above it; a checked day
// (its daily artwork completed and shown so) carries a check mark and an outline; the chosen
// day's title sits on a coloured pill. Days after today and before the first daily artwork are
// dimmed and cannot be chosen. Connectors to the neighbouring days are set by the week bar.
#include <string>

#include "engine/core/date_time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/image_gradient.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class DayCircleConnectorView;

struct DayCircleData {
  std::string Title;
  Engine::DateTime Date;
};

class DayCircleView : public UI::UIView {
 public:
  struct Config {
    Engine::Color DefaultTitleColor;
    Engine::Color CurrentDayTitleColor;
    Engine::Color DefaultSelectedDayCircleColor;
    Engine::Color CurrentSelectedDayCircleColor;
    float TitleSpacingRatio = 0.7f;
  };
  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnDayCircleClick(DayCircleView& circle) = 0;
  };

  static constexpr const char* AnimateCheckSequenceId = "DayCircleUpdateProgressAnimateCheck";
  static constexpr float TitleSizeRatio = 0.53f;

  void Init() override;
  void SetLayout() override;
  void SetConfig(const Config& value) { config = value; }
  void SetData(const DayCircleData& value);
  void SetChecked(bool checked);
  void SetSelected(bool selected);
  void UpdateLayout();
  // Checks the day with its animation; the day is recorded as completed when it ends.
  Engine::Sequence AnimateCheck();
  void SetConnectors(DayCircleConnectorView* left, DayCircleConnectorView* right);
  // A click as the buttons report it: passed on only when the day can be chosen.
  void OnDayCircleClick();

  bool IsChecked() const { return isChecked; }
  bool IsSelected() const { return isSelected; }
  bool IsClickable() const { return isClickable; }
  const Engine::DateTime& Date() const { return data.Date; }

  IActionDelegate* ActionDelegate = nullptr;
  bool WillBeCheckedByAnimation = false;

  // Parts of the template.
  Engine::Ref<UI::BetterButton> circleButton;
  Engine::Ref<UI::BetterButton> titleButton;
  Engine::Ref<Engine::UI::Label> mainTitleText;
  Engine::Ref<Engine::UI::Label> selectedTitleText;
  Engine::Ref<UI::RectFrame> titleContainer;
  Engine::Ref<UI::RectFrame> selectedTitleBackgroundRt;
  Engine::Ref<UI::ImageGradient> selectedTitleBackground;
  Engine::Ref<Engine::UI::Image> outline;
  Engine::Ref<UI::RectFrame> checkContainer;
  Engine::Ref<Engine::UI::CanvasGroup> checkCanvasGroup;
  Engine::Ref<Engine::UI::CanvasGroup> circleCanvasGroup;

 private:
  bool isChecked = false;
  bool isSelected = false;
  bool isClickable = false;
  Config config;
  DayCircleData data;
  Engine::Ref<DayCircleConnectorView> leftCircleConnector;
  Engine::Ref<DayCircleConnectorView> rightCircleConnector;
};

// The day's circle in the template (the check mark and outline lie on it).
void BuildDayCircleView(Engine::GameObject& root);
// The colours of the shipped week bar.
DayCircleView::Config DefaultDayCircleConfig();

}  // namespace Velmo::Sparvo
