#pragma once
// Checkboxes, the form fields that are ticked or not:
//   VelmoCheckbox         a box with a label; a tap on the box (and, when the data allows, on
//                         the label) toggles it with a fade of 0.2 s and "TickOn" / "TickOff";
//   ClassicVelmoCheckbox  the same with a round outline in the check colour (the error colour
//                         while in error) and a dot (template "ClassicVelmoCheckbox"); it takes
//                         ClassicCheckboxData only.
// Made from its template, given its data with SetData, then laid out with SetLayout.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui_components/forms/form_field.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Components {

class VelmoCheckbox;

class CheckboxData {
 public:
  CheckboxData(std::string textLocKey, std::shared_ptr<IFieldDelegate<VelmoCheckbox>> fieldDelegate);
  virtual ~CheckboxData() = default;
  virtual std::unique_ptr<CheckboxData> Clone() const { return std::make_unique<CheckboxData>(*this); }

  bool NeedToBeChecked = false;
  bool DefaultChecked = false;
  bool ClickOnText = true;
  std::string TextLocKey;
  Engine::Color TextColor;  // "#757575"
  std::shared_ptr<IFieldDelegate<VelmoCheckbox>> FieldDelegate;
  float TextMargin = 17;
  bool CenteredInComponent = false;
  std::vector<Engine::Ref<VelmoCheckbox>> LinkedCheckboxes;  // carried, not read
  std::function<void()> OnStateChange;
};

class ClassicCheckboxData : public CheckboxData {
 public:
  ClassicCheckboxData(std::string textLocKey, std::shared_ptr<IFieldDelegate<VelmoCheckbox>> fieldDelegate);
  std::unique_ptr<CheckboxData> Clone() const override { return std::make_unique<ClassicCheckboxData>(*this); }

  Engine::Color CheckColor;  // "#69D08E"
  Engine::Color ErrorColor;  // "#FA246E"
  Engine::Vector2 CheckboxSize{20, 20};
  float TextFontSize = 15;
  bool CheckboxVerticalCenterOnText = false;
};

class VelmoCheckbox : public FormField {
 public:
  static constexpr float UpdateVisualTransitionTime = 0.2f;
  static constexpr const char* kUpdateVisualTweenId = "VelmoCheckboxUpdateVisual";
  static constexpr const char* TickOnAudioID = "TickOn";
  static constexpr const char* TickOffAudioID = "TickOff";

  // Template references.
  Engine::Ref<Engine::UI::CanvasGroup> OnDisplayGroup;
  Engine::Ref<Engine::UI::CanvasGroup> OffDisplayGroup;
  Engine::Ref<UI::RectFrame> textContainer;
  Engine::Ref<Engine::UI::Label> text;
  Engine::Ref<UI::BetterButton> textButton;
  Engine::Ref<UI::RectFrame> checkContainer;
  Engine::Ref<UI::BetterButton> checkButton;

  static void SetDefaultFontMaterials(FormFont font);
  static const FormFont& DefaultFont();
  void SetTextFontMaterials(const FormFont& font) { font.ApplyTo(*text); }

  bool Checked() const { return checked_; }
  const CheckboxData* Data() const { return data_.get(); }
  bool ErrorDetected() const { return errorDetected_; }

  void SetChecked(bool isChecked);
  void AnimateCheck(bool isChecked, bool playSound);

  virtual void SetData(const CheckboxData& data);
  virtual void UpdateVisual();
  virtual void UpdateVisualAnimated();
  virtual void ToggleCheckbox() { AnimateCheck(!checked_, true); }

  void Init() override;
  void SetLayout() override;
  using FormField::Verify;
  bool Verify(std::string& error, bool silent) override;
  std::string GetPayload() override;
  void Clear() override;
  void SetError(const std::string& error) override;

 protected:
  virtual void RegisterEvents();
  void ApplyState(bool isChecked);

  std::shared_ptr<IFieldDelegate<VelmoCheckbox>> fieldDelegate_;
  std::unique_ptr<CheckboxData> data_;
  bool errorDetected_ = false;

 private:
  bool checked_ = false;
};

class ClassicVelmoCheckbox : public VelmoCheckbox {
 public:
  Engine::Ref<Engine::UI::Image> checkOutline;
  Engine::Ref<Engine::UI::Image> checkDot;

  // Logs an error and changes nothing for a record that is not a ClassicCheckboxData.
  void SetData(const CheckboxData& data) override;
  void SetLayout() override;
  // Does nothing: a classic checkbox shows errors only through Verify.
  void SetError(const std::string&) override {}
  void UpdateVisual() override;
  void UpdateVisualAnimated() override;

 private:
  void ColourOutline();
};

}  // namespace Velmo::Components
