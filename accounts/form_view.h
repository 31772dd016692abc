#pragma once
// FormView: the fields of an account form in a column (20 apart), and the VelmoForm that holds
// them under their keys. OutsideFields are kept in the form but out of the column.
#include <memory>
#include <set>

#include "accounts/client_account_data.h"
#include "ui/controllers/ui_view.h"
#include "ui_components/forms/keyboard_scroller.h"
#include "ui_components/forms/velmo_form.h"

namespace Velmo::Connect {

class FormView : public UI::UIView {
 public:
  static constexpr float kFieldSpacing = 20;

  FormView() : form_(std::make_unique<Components::VelmoForm>(nullptr, nullptr)) {}

  Components::VelmoForm& Form() { return *form_; }
  std::set<Components::FormField*> OutsideFields;
  const FormViewData& Data() const { return data_; }

  // Stores the record and puts its submit and error actions on the form.
  void SetData(FormViewData data);
  // Moves every field of the data under this view and adds it to the form under its key.
  void SetForm();
  void SetLayout() override;
  // The field of that key shows the error; a key the form lacks logs "Cannot set field `key` value".
  void SetFieldError(const std::string& key, const std::string& error);
  // Keeps every text box of the form above the soft keyboard while it is edited.
  void RegisterTextBoxes(Components::KeyboardScroller& scroller);

 private:
  std::unique_ptr<Components::VelmoForm> form_;
  FormViewData data_;
};

}  // namespace Velmo::Connect
