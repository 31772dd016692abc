/*
 * Stacks form fields in a column and passes submit, errors and keyboard handling on to the form
 * that holds them. SetData comes first, SetForm then adopts the fields, and SetLayout sizes the
 * view to their total height.
 */
#include "accounts/form_view.h"

#include "engine/core/templates.h"
#include "engine/core/log.h"
#include "ui/layout/extensions.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;

// Anchored and pivoted at the top centre, so the view grows downwards from its starting height of
// 0.
const Engine::TemplateRegistration kTemplate("FormView", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({300, 0});
  root.AddComponent<FormView>();
});

}  // namespace

void FormView::SetData(FormViewData data) {
  data_ = std::move(data);
  form_->SetSubmitAction(data_.SubmitAction);
  form_->SetErrorAction(data_.ErrorAction);
}

void FormView::SetForm() {
  // Fields is optional; without it the form gains no fields.
  if (!data_.Fields) return;
  for (auto& [key, field] : *data_.Fields) {
    auto& rect = field->RectFrame();
    rect.SetParent(&RectFrame(), false);
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, 0});
    LinkSubView(*field);
    form_->AddField(*field, key);
  }
}

void FormView::SetFieldError(const std::string& key, const std::string& error) {
  for (auto& [label, field] : form_->Fields())
    if (label == key) {
      field->SetError(error);
      return;
    }
  Engine::Debug::LogError("Cannot set field `" + key + "` value");
}

void FormView::RegisterTextBoxes(Components::KeyboardScroller& scroller) {
  // Fields that are not text boxes fail the cast and are skipped.
  for (auto& [key, field] : form_->Fields())
    if (auto* box = dynamic_cast<Components::VelmoTextBox*>(field)) scroller.AddInputField(*box);
}

void FormView::SetLayout() {
  const float width = Extensions::Width(RectFrame());
  UI::RectFrame* previous = nullptr;
  for (auto& [key, field] : form_->Fields()) {
    // Skipped before previous is updated, so an outside field leaves no hole in the column.
    if (OutsideFields.contains(field)) continue;
    auto& rect = field->RectFrame();
    Extensions::SetWidth(rect, width);
    // The field settles its height for the new width before the next one is placed under it. Three
    // fields 50 high start at 0, 70 and 140, and the view becomes 190 high.
    field->SetLayout();
    if (previous) Extensions::MoveUnder(rect, *previous, kFieldSpacing);
    else Extensions::MoveToTopMargin(rect, 0);
    previous = &rect;
  }
  if (previous) Extensions::ExpandHeightUnderChild(RectFrame(), *previous, 0);
  else Extensions::SetHeight(RectFrame(), 0);
}

}  // namespace Velmo::Connect
