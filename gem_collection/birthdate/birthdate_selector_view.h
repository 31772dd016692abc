#pragma once
// BirthdateSelectorView: the picker's day and month wheels, its validate button and the circle
// that fills for `fillingDuration` after a validation that found a gem; when it is full the
// delegate presents the gem. A drag of either wheel stops a running fill (nothing is presented)
// and the circle is full again.
#include <functional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gem_collection/birthdate/birthdate_wheels.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Glyptar {

class BirthdateSelectorView : public UI::UIView {
 public:
  class IBirthdayGemDelegate {
   public:
    virtual ~IBirthdayGemDelegate() = default;
    virtual bool TryComputeBirthdateGemInfosFromDate(int day, int month) = 0;
    virtual void PresentBirthdateGem() = 0;
  };

  static constexpr const char* kFillingTweenId = "FillingCircle";

  void Init() override;
  void SetLayout() override {}

  // The three parts come in from off screen (day from the right, month from the left, the
  // button from below) and go back there.
  Engine::Sequence OpeningAnimation(float duration, std::function<void()> callback);
  Engine::Sequence ClosingAnimation(float duration, std::function<void()> callback);
  void ValidateButtonClicked();
  bool ComputeBirthdate();
  void FillProgressivelyToPresentGem();
  void CancelGemLoading();
  bool IsFillingCircle() const { return progressiveFillTween.IsActive(); }
  float FillingValue() const { return fillingValue; }

  IBirthdayGemDelegate* birthdayGemDelegate = nullptr;
  float fillingDuration = 2;

  // Template parts.
  Engine::Ref<DayContainer> dayContainer;
  Engine::Ref<MonthContainer> monthContainer;
  Engine::Ref<UI::BetterButton> validateButton;
  Engine::Ref<Engine::UI::Image> fillingCircleImage;
  Engine::Ref<Engine::UI::Label> titleText;
  Engine::Ref<Engine::UI::Label> validateText;

 private:
  Engine::Sequence Slide(float duration, bool in, std::function<void()> callback);
  void SetFill(float value);

  float fillingValue = 1;
  Engine::Tween progressiveFillTween;
};

// The templates "BirthdateSelectorView", "ItemDay" and "ItemMonth".
void BuildBirthdateSelectorView(Engine::GameObject& root);
void BuildItemDay(Engine::GameObject& root);
void BuildItemMonth(Engine::GameObject& root);

}  // namespace Velmo::Glyptar
