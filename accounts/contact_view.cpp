/*
 * Builds the support form's template, adds its two fields in code, and stretches the message field
 * over whatever height is left. A change in a field re-checks the form and repaints the button,
 * while a press goes through the form's Submit and leaves as an event carrying the payload. Init
 * must precede SetLayout, because it creates the fields that the layout measures.
 */
#include "accounts/contact_view.h"

#include <algorithm>

#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/forms/field_delegates.h"
#include "ui_components/forms/form_field.h"

namespace Velmo::Connect {
namespace {

using Components::FormField;
using UI::Extensions;
using Utility::ColorExtensions;


// PopupContainer > Background, SafeAreaContainer > Ratio, CloseButtonContainer, PaddingContainer
// > Header > Title; EmailTips, (the fields), SubmitShadow, SubmitButtonContainer.
const Engine::TemplateRegistration kTemplate("ContactView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  using Components::TemplateBuilding::Stretched;
  auto& view = root.AddComponent<ContactView>();
  Engine::Transform& popup = AccountScreenView::BuildPopup(root, view);
  auto& safe = Part(popup, "SafeAreaContainer", {360, 640});
  view.safeAreaContainer = &safe;
  view.ratio = &Stretched(safe, "Ratio");
  auto& padding = Part(safe, "PaddingContainer", {300, 640});
  view.paddingContainer = &padding;
  auto& header = Part(padding, "Header", {300, 56});
  view.header = &header;
  view.title = &Text(header, "Title", 30, Engine::Color::White());
  view.emailTips = &Text(padding, "EmailTips", 12, ColorExtensions::ToColor("#9E9E9E"));
  auto& shadow = Part(padding, "SubmitShadow", {300, ContactView::kButtonHeight});
  Card(shadow, "Shadow", 1, {0.24f, 0.64f, 0.39f, 0.25f});
  view.submitShadow = &shadow;
  const Button submit = MakeButton(padding, "SubmitButton", {300, ContactView::kButtonHeight});
  view.submitButtonContainer = submit.container;
  view.submitButton = submit.button;
  // The buttons hang from the bottom.
  for (auto* rect : {&shadow, submit.container}) {
    // Anchor and pivot both sit at the bottom centre, so an anchored y is the distance from the
    // container's bottom edge to the part's own bottom edge. The shadow's offset in SetLayout
    // relies on this.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
  }
});

// Hangs a field from the top centre of the column, the reference that suits the top-down stacking
// in SetLayout.
void PlaceInPadding(FormField& field, UI::RectFrame& padding) {
  auto& rect = field.RectFrame();
  rect.SetParent(&padding, false);
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace

void ContactView::Init() {
  using Loc::LocalisationPackageExtensions;
  UIView::Init();
  LocalisationPackageExtensions::SetLocalizedContent(*title, "contact.us");
  LocalisationPackageExtensions::SetFontStyle(*title, config.TitleFont);
  LocalisationPackageExtensions::SetLocalizedContent(*emailTips, "contact.us.privacy");
  LocalisationPackageExtensions::SetFontStyle(*emailTips, config.EmailTipsFont);

  // A field is made only while its reference is empty, so one that is already there is kept.
  if (!emailField) {
    emailField = &FormField::MailField("your.email", "", kEmailPattern);
    PlaceInPadding(*emailField, *paddingContainer);
  }
  if (!descriptionField) {
    descriptionField = &FormField::MultilineField("your.message", "");
    PlaceInPadding(*descriptionField, *paddingContainer);
  }
  LinkSubView(*emailField);
  LinkSubView(*descriptionField);

  submitButton->SetText(LocalisationPackageExtensions::Localized("send"));
  LocalisationPackageExtensions::SetFontStyle(*submitButton->TextComponent(), config.SubmitButtonFont);
  submitButton->SetGradient(enabledTopColor, enabledBottomColor);
  submitButton->SetTextColor(enabledTextColor);
  submitButton->SetIconOption(UI::VelmoButton::IconOption::None);

  // These keys name the values in the payload; the controller reads "email" and "description" from
  // it, so both sides must change together.
  form->AddField(*emailField, "email");
  form->AddField(*descriptionField, "description");
  // Gives the button its first look, since the change action set below runs only once a payload
  // changes.
  UpdateSubmitButtonState();
  WireClose(false);
  // The press is passed on whatever the button looks like; the form decides whether the submit
  // action runs.
  submitButton->OnClick.Subscribe([this] { form->Submit(submitButton.Get()); });
  form->SetOnPayloadChangeAction([this] { UpdateSubmitButtonState(); });
  form->SetSubmitAction([this](const Components::VelmoForm::Payload& payload, UI::VelmoButton* button) {
    OnPointerClickSubmitEvent.Invoke(payload, button);
  });
}

// Changes only the look: the shadow and the colours follow the form's validity, and the button
// still takes presses. The result is kept for SubmitLooksEnabled.
void ContactView::UpdateSubmitButtonState() {
  submitEnabled = form->Verify(true);
  submitShadow->GetGameObject().SetActive(submitEnabled);
  submitButton->SetTextColor(submitEnabled ? enabledTextColor : disabledTextColor);
  submitButton->SetGradient(submitEnabled ? enabledTopColor : disabledTopColor,
                            submitEnabled ? enabledBottomColor : disabledBottomColor);
}

void ContactView::SetLayout() {
  // Comes first: the popup's width and height are read after it, and everything below is derived
  // from them.
  const AccountLayout::Margins margins = LayoutPopup(36, 0);
  const float W = Extensions::Width(*popupContainer), H = Extensions::Height(*popupContainer);
  Extensions::SetSize(*safeAreaContainer, W, H - margins.top - margins.bottom);
  Extensions::MoveToTopMargin(*safeAreaContainer, margins.top);
  // The column takes 84% of the popup's width: a width of 360 gives 302.4, leaving 28.8 on each
  // side when centred.
  const float padding = 0.84f * W;
  Extensions::SetSize(*paddingContainer, padding, Extensions::Height(*safeAreaContainer));
  Extensions::MoveToTopMargin(*paddingContainer, 0);
  Extensions::MoveToTopMargin(*closeButtonContainer, margins.top);
  Extensions::MoveToRightMargin(*closeButtonContainer, padding);

  Extensions::SetWidth(*header, padding);
  Extensions::MoveToTopMargin(*header, 10);
  auto& titleRect = Extensions::GetRectFrame(*title);
  Extensions::SetSize(titleRect, padding, Extensions::Height(*header));
  Extensions::MoveToTopMargin(titleRect, 0);

  auto& email = emailField->RectFrame();
  Extensions::SetWidth(email, padding);
  Extensions::MoveUnder(email, *header, 30);
  // The width is set before the field lays itself out, and the tips are placed afterwards because
  // their position depends on where the field ends.
  emailField->SetLayout();
  auto& tips = Extensions::GetRectFrame(*emailTips);
  Extensions::SetWidth(tips, padding);
  // The height is fitted after the width is set, since the width decides how many lines the note
  // wraps to.
  AccountLayout::FitHeight(*emailTips);
  Extensions::MoveUnder(tips, email, 6);
  for (auto* rect : {submitButtonContainer.Get(), submitShadow.Get()}) {
    Extensions::SetSize(*rect, padding, kButtonHeight);
    Extensions::MoveToBottomMargin(*rect, 20);
  }
  // Overrides the bottom margin of 20 just given to the shadow: it sits 3 lower than the button
  // and shows beneath it.
  submitShadow->SetAnchoredPosition({0, 17});
  submitButton->ForceLayoutRebuild(true);

  // The message field stretches from under the tips to 30 above the button; its box fills it.
  auto& message = descriptionField->RectFrame();
  Extensions::SetWidth(message, padding);
  Extensions::MoveUnder(message, tips, 20);
  // The distance to the field's bottom minus its height gives its top edge, whatever height it had
  // from an earlier layout.
  const float top = Extensions::GetDistanceFromTopToObjectBottom(message) - Extensions::Height(message);
  // Subtracts the button's margin, its height and a gap of 30, so 100 in all: a container of 616
  // puts the field's lower edge at 516.
  const float bottom = Extensions::Height(*paddingContainer) - (20 + kButtonHeight + 30);
  // With a top of 200 and a lower edge of 516 the field gets 316 and its box 286. When less than
  // 90 remains the field still takes 90 and first uses up the gap above the button.
  const float height = std::max(90.0f, bottom - top);
  Extensions::SetHeight(message, height);
  const float boxHeight = height - 30;  // the title row of a classic box
  // The data is replaced only when the box height really changes, so a repeated layout with the
  // same measures leaves the field alone. Exact comparison works because the same inputs give the
  // same float.
  if (const auto* data = descriptionField->Data(); data && data->TextboxHeight != boxHeight) {
    auto resized = data->Clone();
    resized->TextboxHeight = boxHeight;
    // The typed text lives in the input, so it is copied into the new data; otherwise a layout
    // during typing would put back the text of the old record.
    resized->Text = descriptionField->Input().Text();
    descriptionField->SetData(*resized);
  }
  descriptionField->SetLayout();
}

}  // namespace Velmo::Connect
