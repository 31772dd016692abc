/*
 * Keeps a checkbox's ticked and error states and shows them by fading two canvas groups against
 * each other. SetData copies the record and takes its default state without drawing; SetLayout
 * then sizes the parts and draws, so it has to come after SetData. Taps go through ToggleCheckbox
 * to AnimateCheck, while code can set the state at once with SetChecked. Both paths clear the
 * error, refresh the visual and then call OnStateChange. The classic variant overrides the visual
 * updates to recolour its outline as well.
 */
#include "ui_components/forms/velmo_checkbox.h"

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/forms/form_templates.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

// Registers the builder under this name during static initialisation, before any checkbox is made
// from the template.
const Engine::TemplateRegistration kTemplate("ClassicVelmoCheckbox", FormTemplates::BuildClassicCheckbox);

// A static inside the function is created on first use, so it doesn't depend on the initialisation
// order of other files.
FormFont& DefaultLabelFont() {
  static FormFont font;
  return font;
}

}  // namespace

CheckboxData::CheckboxData(std::string textLocKey, std::shared_ptr<IFieldDelegate<VelmoCheckbox>> fieldDelegate)
    : TextLocKey(std::move(textLocKey)),
      TextColor(Utility::ColorExtensions::ToColor("#757575")),
      FieldDelegate(std::move(fieldDelegate)) {}

ClassicCheckboxData::ClassicCheckboxData(std::string textLocKey,
                                         std::shared_ptr<IFieldDelegate<VelmoCheckbox>> fieldDelegate)
    : CheckboxData(std::move(textLocKey), std::move(fieldDelegate)),
      CheckColor(Utility::ColorExtensions::ToColor("#69D08E")),
      ErrorColor(Utility::ColorExtensions::ToColor("#FA246E")) {}

// Reaches checkboxes whose Init runs afterwards; those already initialised keep their font.
void VelmoCheckbox::SetDefaultFontMaterials(FormFont font) { DefaultLabelFont() = std::move(font); }
const FormFont& VelmoCheckbox::DefaultFont() { return DefaultLabelFont(); }

void VelmoCheckbox::Init() {
  FormField::Init();
  if (DefaultLabelFont().IsSet()) SetTextFontMaterials(DefaultLabelFont());
  RegisterEvents();
}

void VelmoCheckbox::RegisterEvents() {
  checkButton->OnClick.Subscribe([this] { ToggleCheckbox(); });
  // The data is looked up at each tap, so a later SetData can switch label taps on or off. Before
  // any data is set the label does nothing, whereas the box already toggles.
  textButton->OnClick.Subscribe([this] {
    if (data_ && data_->ClickOnText) ToggleCheckbox();
  });
}

// Any change of state also drops the error. Callers refresh the visual afterwards, so that the
// outline follows.
void VelmoCheckbox::ApplyState(bool isChecked) {
  checked_ = isChecked;
  errorDetected_ = false;
}

// Has no check for an unchanged state: the visual is redrawn and OnStateChange called even when
// the value is the same. SetLayout uses this to redraw.
void VelmoCheckbox::SetChecked(bool isChecked) {
  ApplyState(isChecked);
  UpdateVisual();
  if (data_ && data_->OnStateChange) data_->OnStateChange();
}

void VelmoCheckbox::AnimateCheck(bool isChecked, bool playSound) {
  // An equal state returns before the sound and the callback, so neither runs without a real
  // change.
  if (checked_ == isChecked) {
    Engine::Debug::LogWarning("VelmoCheckbox AnimateCheck: We try to animate check but state is already " +
                              Engine::DotNet::ToString(checked_));
    return;
  }
  if (playSound) Audio::AudioManager::Play(isChecked ? TickOnAudioID : TickOffAudioID, 0, 1);
  ApplyState(isChecked);
  UpdateVisualAnimated();
  if (data_ && data_->OnStateChange) data_->OnStateChange();
}

void VelmoCheckbox::UpdateVisual() {
  // A fade still running would overwrite the alphas set below.
  Engine::Tweening::KillTarget(this, kUpdateVisualTweenId);
  OnDisplayGroup->SetAlpha(checked_ ? 1.0f : 0.0f);
  OffDisplayGroup->SetAlpha(checked_ ? 0.0f : 1.0f);
}

void VelmoCheckbox::UpdateVisualAnimated() {
  Engine::Tweening::KillTarget(this, kUpdateVisualTweenId);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.Append(Engine::DOFade(*OnDisplayGroup, checked_ ? 1.0f : 0.0f, UpdateVisualTransitionTime));
  sequence.Join(Engine::DOFade(*OffDisplayGroup, checked_ ? 0.0f : 1.0f, UpdateVisualTransitionTime));
  // The id and the target together are what KillTarget looks for, so one checkbox's update leaves
  // the fades of others alone. The link ties the fade to this object's life.
  sequence.SetId(kUpdateVisualTweenId).SetTarget(this).SetLink(GetGameObject());
}

void VelmoCheckbox::SetData(const CheckboxData& data) {
  // Clone is virtual, so a ClassicCheckboxData keeps its type and the later casts of data_
  // succeed. Changes to the caller's record afterwards don't reach the copy's plain values.
  data_ = data.Clone();
  fieldDelegate_ = data_->FieldDelegate;
  checked_ = data_->DefaultChecked;
  text->SetColor(data_->TextColor);
  Loc::LocalisationPackageExtensions::SetLocalizedContent(*text, data_->TextLocKey);
}

void VelmoCheckbox::SetLayout() {
  if (!data_) return;
  const float viewWidth = Extensions::Width(RectFrame());
  const float boxWidth = Extensions::Width(*checkContainer);
  const float boxHeight = Extensions::Height(*checkContainer);
  // The huge limits ask for the width of unwrapped text, which is then cut to the free space. With
  // a view of 300, a box of 20 and a margin of 17, at most 263 is left. A 180 wide text stays 180
  // and, when centred, the box starts at (300 - 217) / 2 = 41.5.
  const float w = std::min(text->GetPreferredValues(1e6f, 1e6f).x, viewWidth - boxWidth - data_->TextMargin);
  if (data_->CenteredInComponent)
    Extensions::SetLeftMargin(*checkContainer, (viewWidth - (w + boxWidth + data_->TextMargin)) * 0.5f);
  Extensions::SetAtRightOf(*textContainer, *checkContainer, data_->TextMargin);
  // Has to come after the width is final, since the wrapped height depends on it.
  const float labelHeight = text->GetPreferredValues(w, 1e6f).y;
  Extensions::SetSize(*textContainer, w, std::max(labelHeight, boxHeight));
  // Draws the state SetData left undrawn. As a side effect, each layout clears the error and calls
  // OnStateChange.
  SetChecked(checked_);
  // The taller of label and box decides the view's height.
  Extensions::ExpandHeightUnderChild(
      RectFrame(), Extensions::Height(*textContainer) > boxHeight ? *textContainer : *checkContainer, 0);
}

// Without a delegate the field counts as valid. The result is stored even when silent, so the next
// visual update shows it.
bool VelmoCheckbox::Verify(std::string& error, bool silent) {
  error.clear();
  const bool valid = fieldDelegate_ ? fieldDelegate_->Verify(*this, error) : true;
  errorDetected_ = !valid;
  if (!silent) UpdateVisualAnimated();
  return !errorDetected_;
}

std::string VelmoCheckbox::GetPayload() { return fieldDelegate_ ? fieldDelegate_->GetPayload(*this) : ""; }

// Goes back to the data's default, not simply to unticked, and calls OnStateChange through
// SetChecked.
void VelmoCheckbox::Clear() {
  errorDetected_ = false;
  UpdateVisual();
  SetChecked(data_ ? data_->DefaultChecked : false);
}

void VelmoCheckbox::SetError(const std::string&) {
  errorDetected_ = true;
  UpdateVisualAnimated();
}

// --- ClassicVelmoCheckbox

void ClassicVelmoCheckbox::SetData(const CheckboxData& data) {
  // Tested before the base call, so a wrong record leaves the previous data in place.
  const auto* classic = dynamic_cast<const ClassicCheckboxData*>(&data);
  if (!classic) {
    Engine::Debug::LogError("You have to use 'ClassicCheckboxData' instead of 'CheckboxData'");
    return;
  }
  VelmoCheckbox::SetData(data);
  checkOutline->SetColor(classic->CheckColor);
  checkDot->SetColor(classic->CheckColor);
  text->SetFontSize(classic->TextFontSize);
  Extensions::SetSize(*checkContainer, classic->CheckboxSize);
}

// The base layout must run first because centring needs the final view height: with a label 40
// high and a box of 20, the top margin is 10.
void ClassicVelmoCheckbox::SetLayout() {
  VelmoCheckbox::SetLayout();
  const auto* classic = dynamic_cast<const ClassicCheckboxData*>(data_.get());
  if (classic && classic->CheckboxVerticalCenterOnText)
    Extensions::MoveToTopMargin(*checkContainer,
                                (Extensions::Height(RectFrame()) - Extensions::Height(*checkContainer)) * 0.5f);
}

// Reads the stored copy, so it does nothing until data is set.
void ClassicVelmoCheckbox::ColourOutline() {
  const auto* classic = dynamic_cast<const ClassicCheckboxData*>(data_.get());
  if (!classic) return;
  checkOutline->SetColor(errorDetected_ ? classic->ErrorColor : classic->CheckColor);
}

void ClassicVelmoCheckbox::UpdateVisual() {
  VelmoCheckbox::UpdateVisual();
  ColourOutline();
}

void ClassicVelmoCheckbox::UpdateVisualAnimated() {
  VelmoCheckbox::UpdateVisualAnimated();
  ColourOutline();
}

}  // namespace Velmo::Components
