/*
 * Keeps a typed-text form field in step with its data: text, colours, margins, password hiding and
 * error look. Init loads the eye sprites, applies the shared default fonts and subscribes to the
 * input; SetData then stores a private copy of the data, and SetLayout sizes and colours the parts
 * from that copy. Input events lead back into Verify, which asks the field delegate and switches
 * the error look on or off. The titled box extends these steps by running the plain box's version
 * first, and the multiline box adds its own padding and a scrollbar.
 */
#include "ui_components/forms/velmo_text_box.h"

#include "engine/core/templates.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/forms/field_delegates.h"
#include "ui_components/forms/form_templates.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;
using Loc::LocalisationPackageExtensions;

// The default fonts are function-local statics, built on first use, so they can be set or read
// during static initialisation too. All boxes share them.
FormFont& DefaultText() {
  static FormFont font;
  return font;
}
FormFont& DefaultPlaceholder() {
  static FormFont font;
  return font;
}
FormFont& DefaultTitle() {
  static FormFont font;
  return font;
}

Engine::Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }

// Constructing these objects registers the builders under their names during static
// initialisation, before a box can be made from its template.
const Engine::TemplateRegistration kTextBox("ClassicVelmoTextBox", FormTemplates::BuildClassicTextBox);
const Engine::TemplateRegistration kMultiline("ClassicMultilineVelmoTextBox", FormTemplates::BuildClassicMultilineTextBox);

}  // namespace

// Asset and material are applied independently, so a font with only one of them leaves the label's
// other setting as it was.
void FormFont::ApplyTo(Engine::UI::Label& label) const {
  if (asset) label.SetFont(asset);
  if (material) label.SetMaterialName(material->name);
}

TextBoxData::TextBoxData(std::string text, std::string placeholderLocKey,
                         std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate,
                         Engine::UI::InputField::ContentType contentType,
                         Engine::UI::InputField::KeyboardType keyboardType, int maxNumberOfCharacters)
    : MaxNumberOfCharacters(maxNumberOfCharacters),
      Text(std::move(text)),
      PlaceholderLocKey(std::move(placeholderLocKey)),
      TextColor(Hex("#757575")),
      PlaceholderColor(Hex("#B0B0B0")),
      ErrorColor(Hex("#FA246E")),
      ContentType(contentType),
      KeyboardType(keyboardType),
      FieldDelegate(std::move(fieldDelegate)) {}

ClassicVelmoTextBoxData::ClassicVelmoTextBoxData(std::string titleLocKey, std::string text, std::string placeholderLocKey,
                                                 std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate,
                                                 Engine::UI::InputField::ContentType contentType,
                                                 Engine::UI::InputField::KeyboardType keyboardType,
                                                 int maxNumberOfCharacters)
    : TextBoxData(std::move(text), std::move(placeholderLocKey), std::move(fieldDelegate), contentType, keyboardType,
                  maxNumberOfCharacters),
      TitleLocKey(std::move(titleLocKey)),
      TitleColor(Hex("#FA246E")) {}

// Passes 0 as the character limit, which means no limit, and the default keyboard.
ClassicMultilineVelmoTextBoxData::ClassicMultilineVelmoTextBoxData(
    std::string titleLocKey, std::string text, std::string placeholderLocKey,
    std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate, Engine::UI::InputField::ContentType contentType)
    : ClassicVelmoTextBoxData(std::move(titleLocKey), std::move(text), std::move(placeholderLocKey),
                              std::move(fieldDelegate), contentType, Engine::UI::InputField::KeyboardType::Default, 0) {}

// --- VelmoTextBox

void VelmoTextBox::SetDefaultTextFontMaterials(FormFont textFont) {
  // Copied here and moved on the next line; moving first would leave nothing for the placeholder.
  DefaultText() = textFont;
  DefaultPlaceholder() = std::move(textFont);
}

void VelmoTextBox::SetDefaultTextFontMaterials(FormFont textFont, FormFont placeholderFont) {
  DefaultText() = std::move(textFont);
  DefaultPlaceholder() = std::move(placeholderFont);
}

const FormFont& VelmoTextBox::DefaultTextFont() { return DefaultText(); }
const FormFont& VelmoTextBox::DefaultPlaceholderFont() { return DefaultPlaceholder(); }

void VelmoTextBox::SetTextFontMaterials(const FormFont& textFont, const FormFont& placeholderFont) {
  textFont.ApplyTo(*text);
  placeholderFont.ApplyTo(*placeholder);
}

// The defaults are read once, here, so changing them later does not touch boxes that are already
// initialised. RegisterEvents is virtual, so a derived box's subscriptions are made from this call
// as well.
void VelmoTextBox::Init() {
  ComponentSprites::Register();
  eyeOnSprite_ = UI::PackagedSprites::Load("eye_on");
  eyeOffSprite_ = UI::PackagedSprites::Load("eye_off");
  // A placeholder default that lacks its asset or material falls back to the text font. Without a
  // complete text default, the template's fonts stay.
  if (DefaultText().IsSet())
    SetTextFontMaterials(DefaultText(), DefaultPlaceholder().IsSet() ? DefaultPlaceholder() : DefaultText());
  RegisterEvents();
  FormField::Init();
}

bool VelmoTextBox::IsPassword() const {
  return data_ && data_->ContentType == Engine::UI::InputField::ContentType::Password;
}

// Half the space left over by the text's height, widened by 1.3. An input 53 high with a text 33
// high gives 20 x 0.5 x 1.3 = 13.
float VelmoTextBox::HorizontalMargin() {
  return (Extensions::Height(input->GetRectTransform()) - Extensions::Height(text->GetRectTransform())) * 0.5f * 1.3f;
}

void VelmoTextBox::SetData(const TextBoxData& data) {
  // Clone keeps the data's dynamic type, which DataAs needs to find the title fields. The caller's
  // object may change or go away afterwards.
  data_ = data.Clone();
  input->SetContentType(data_->ContentType);
  input->SetKeyboardType(data_->KeyboardType);
  fieldDelegate_ = data_->FieldDelegate;
  input->SetText(data_->Text);
  LocalisationPackageExtensions::SetLocalizedContent(*placeholder, data_->PlaceholderLocKey);
  obfuscated_ = IsPassword();
  input->SetCharacterLimit(data_->MaxNumberOfCharacters);
}

void VelmoTextBox::SetLayout() {
  if (!data_) return;
  const float m = HorizontalMargin();
  rectMask->SetPadding({m, 0, 0, 0});
  Extensions::MoveToLeftMargin(*textsContainer, m);
  placeholder->SetColor(data_->PlaceholderColor);
  auto& inputRect = input->GetRectTransform();
  Extensions::SetHeight(inputRect, data_->TextboxHeight);
  Extensions::MoveToTopMargin(inputRect, 0);
  Extensions::MoveToRightMargin(*iconButtonContainer, m);
  Engine::Color iconColor = icon->Color();
  // The eye is shown and hidden through its alpha alone, and UpdateTextsContainerWidth reads that
  // alpha to decide whether to leave room for it.
  iconColor.a = data_->HasIcon ? 1.0f : 0.0f;
  icon->SetColor(iconColor);
  errorIcon->SetColor(data_->ErrorColor);
  Extensions::MoveToRightMargin(*errorIconContainer, m);
  // Switched off before the width is worked out below, since an active error icon would take room
  // from the text.
  errorIconContainer->GetGameObject().SetActive(false);
  SetObfuscation(obfuscated_);
  text->SetColor(data_->TextColor);
  UpdateTextsContainerWidth();
  Extensions::ExpandHeightUnderChild(RectFrame(), inputRect, 0);
}

// Fits the texts between the left margin and whatever stands at the right edge. With width 300,
// margin 10 and an eye 24 wide, the texts get 300 - 30 - 24 = 246 and the mask cuts off 2 x 10 +
// 24 = 44, so both end at 256. With nothing at the right, the texts get 280 and the mask cuts off
// 10. Only the right side of the padding is changed.
void VelmoTextBox::UpdateTextsContainerWidth() {
  const float width = Extensions::Width(input->GetRectTransform());
  const float m = HorizontalMargin();
  Engine::Vector4 padding = rectMask->Padding();  // left, bottom, right, top
  if (icon->Color().a != 0) {
    const float iconWidth = Extensions::Width(icon->GetRectTransform());
    Extensions::SetWidth(*textsContainer, width - 3 * m - iconWidth);
    padding.z = 2 * m + iconWidth;
  } else if (errorIconContainer->GetGameObject().ActiveSelf()) {
    const float errorWidth = Extensions::Width(*errorIconContainer);
    Extensions::SetWidth(*textsContainer, width - 3 * m - errorWidth);
    padding.z = 2 * m + errorWidth;
  } else {
    Extensions::SetWidth(*textsContainer, width - 2 * m);
    padding.z = m;
  }
  rectMask->SetPadding(padding);
}

// Switches a password between hidden and readable. For other content types only the flag changes
// and the label is refreshed.
void VelmoTextBox::SetObfuscation(bool obfuscated) {
  obfuscated_ = obfuscated;
  if (IsPassword()) {
    input->SetContentType(obfuscated ? Engine::UI::InputField::ContentType::Password
                                     : Engine::UI::InputField::ContentType::Standard);
    if (data_->HasIcon) icon->SetSprite(obfuscated ? eyeOffSprite_ : eyeOnSprite_);
  }
  input->ForceLabelUpdate();
}

// The eye and the error icon share the right edge, so showing one hides the other. The eye comes
// back only if the data asks for an icon. The width is updated last because it depends on the
// eye's alpha and on whether the error icon is active.
void VelmoTextBox::SetErrorIcon(bool display) {
  Engine::Color iconColor = icon->Color();
  if (display) {
    iconColor.a = 0;
    errorIconContainer->GetGameObject().SetActive(true);
  } else {
    errorIconContainer->GetGameObject().SetActive(false);
    iconColor.a = data_ && data_->HasIcon ? 1.0f : 0.0f;
  }
  icon->SetColor(iconColor);
  UpdateTextsContainerWidth();
}

void VelmoTextBox::SetTextInErrorMode(bool error) {
  if (data_) text->SetColor(error ? data_->ErrorColor : data_->TextColor);
}

// The message is dropped here because a plain box has no label for it; the titled box shows it in
// its title.
void VelmoTextBox::SetError(const std::string&) {
  SetErrorIcon(true);
  SetTextInErrorMode(true);
}

// Without a delegate any text is valid. The error is cleared first, so a message from an earlier
// call cannot survive. A silent check returns the result and leaves the look alone.
bool VelmoTextBox::Verify(std::string& error, bool silent) {
  error.clear();
  const bool valid = fieldDelegate_ ? fieldDelegate_->Verify(*this, error) : true;
  if (!silent) {
    SetErrorIcon(!valid);
    SetTextInErrorMode(!valid);
  }
  return valid;
}

std::string VelmoTextBox::GetPayload() { return fieldDelegate_ ? fieldDelegate_->GetPayload(*this) : input->Text(); }

void VelmoTextBox::Clear() {
  SetErrorIcon(false);
  SetTextInErrorMode(false);
  input->SetText("");
  // Returns a password to its hidden state even if the user had revealed it.
  SetObfuscation(IsPassword());
}

// Focus goes back to the input after the press, whether or not there was a password to toggle.
void VelmoTextBox::OnIconClick() {
  if (IsPassword()) ToggleObfuscator();
  input->ActivateInputField();
}

void VelmoTextBox::OnTextChange(const std::string&) {
  if (data_ && data_->OnTextChange) data_->OnTextChange();
  NotifyPayloadChanged();
}

// Removes the error look as soon as the user returns to the box; ending the edit on a non-empty
// text brings it back if the text is still invalid.
void VelmoTextBox::OnSelected() {
  Audio::AudioManager::Play(OnSelectAudioID, 0, 1);
  SetErrorIcon(false);
  SetTextInErrorMode(false);
}

void VelmoTextBox::RegisterEvents() {
  // Keeps a repeated Init from subscribing the handlers below twice, which would run each of them
  // twice per event.
  if (eventsRegistered_) return;
  eventsRegistered_ = true;
  iconButton->OnDown.Subscribe([this] { OnIconClick(); });
  input->onEndEdit.Subscribe([this](const std::string& typed) {
    // A box going with its screen (or the game) in the middle of an edit has lost parts already.
    if (!typed.empty() && !GetGameObject().IsDestroyPending()) Verify(false);
  });
  input->onSelect.Subscribe([this](const std::string&) { OnSelected(); });
  input->onValueChanged.Subscribe([this](const std::string& typed) { OnTextChange(typed); });
}

// --- ClassicVelmoTextBox

void ClassicVelmoTextBox::SetDefaultTitleFontMaterials(FormFont titleFont) { DefaultTitle() = std::move(titleFont); }
const FormFont& ClassicVelmoTextBox::DefaultTitleFont() { return DefaultTitle(); }

void ClassicVelmoTextBox::Init() {
  VelmoTextBox::Init();
  if (DefaultTitle().IsSet()) SetTitleFontMaterials(DefaultTitle());
}

void ClassicVelmoTextBox::SetData(const TextBoxData& data) {
  VelmoTextBox::SetData(data);
  if (!data_) return;
  errorOutline->SetColor(data_->ErrorColor);
  RestoreTitle();
}

// Puts the localised title back where an error message may stand. Data without a title of its own
// gives an empty key.
void ClassicVelmoTextBox::RestoreTitle() {
  const auto* classic = DataAs<ClassicVelmoTextBoxData>();
  LocalisationPackageExtensions::SetLocalizedContent(*title, classic ? classic->TitleLocKey : std::string());
}

void ClassicVelmoTextBox::SetLayout() {
  VelmoTextBox::SetLayout();
  if (!data_) return;
  if (const auto* classic = DataAs<ClassicVelmoTextBoxData>()) title->SetColor(classic->TitleColor);
  // The smaller of the two fonts sets the title's size: 20 and 16 give 16 x 0.83 = 13.28.
  title->SetFontSize(std::min(text->FontSize(), placeholder->FontSize()) * TitleFontRatio);
  auto& titleRect = title->GetRectTransform();
  // The title's height is measured at its current width after the font size is set, as both affect
  // wrapping. The input is then placed 5 units below it, so this order matters.
  Extensions::SetHeight(titleRect, title->GetPreferredValues(Extensions::Width(titleRect), 10000).y);
  Extensions::SetTopMargin(titleRect, 0);
  Extensions::SetUnder(input->GetRectTransform(), titleRect, 5);
  errorOutline->GetGameObject().SetActive(false);
  // The plain layout fitted the frame with the input at the top; the input has since moved down
  // under the title, so the frame is fitted again.
  Extensions::ExpandHeightUnderChild(RectFrame(), input->GetRectTransform(), 0);
}

// Reports the result through the title. A required-field error is appended to it, so "Email" with
// the error "is required" reads "Email is required"; any other error replaces the title, and a
// valid text restores it.
bool ClassicVelmoTextBox::Verify(std::string& error, bool silent) {
  const bool valid = VelmoTextBox::Verify(error, silent);
  if (silent) return valid;
  const auto* classic = DataAs<ClassicVelmoTextBoxData>();
  const std::string titleText =
      LocalisationPackageExtensions::Localized(classic ? classic->TitleLocKey : std::string());
  if (valid)
    title->SetText(titleText);
  else if (dynamic_cast<RequiredTextFieldDelegate*>(fieldDelegate_.get()))
    title->SetText(titleText + " " + error);
  else
    title->SetText(error);
  errorOutline->GetGameObject().SetActive(!valid);
  SetErrorIcon(!valid);
  SetTextInErrorMode(!valid);
  return valid;
}

void ClassicVelmoTextBox::Clear() {
  VelmoTextBox::Clear();
  errorOutline->GetGameObject().SetActive(false);
  // The title may still hold an error message, which the plain box's Clear does not know about.
  RestoreTitle();
}

void ClassicVelmoTextBox::SetError(const std::string& error) {
  VelmoTextBox::SetError(error);
  errorOutline->GetGameObject().SetActive(true);
  title->SetText(error);
}

void ClassicVelmoTextBox::OnSelected() {
  VelmoTextBox::OnSelected();
  RestoreTitle();
  errorOutline->GetGameObject().SetActive(false);
}

// --- ClassicMultilineVelmoTextBox

void ClassicMultilineVelmoTextBox::SetLayout() {
  ClassicVelmoTextBox::SetLayout();
  if (!data_) return;
  // Replaces the padding set by the base layout, in the order left, bottom, right, top. The right
  // side is left at 0 because UpdateTextsContainerWidth below fills it in, so that call has to
  // come last.
  rectMask->SetPadding({kMargin, kMargin, 0, kMargin});
  Extensions::MoveToBottomMargin(*errorIconContainer, kMargin);
  scrollbar->GetGameObject().SetActive(false);
  UpdateTextsContainerWidth();
}

void ClassicMultilineVelmoTextBox::UpdateScrollbar() { scrollbar->GetGameObject().SetActive(text->IsTextOverflowing()); }

// Overflow is checked again both when the text changes and when the scrollbar moves; SetLayout
// hides the bar until one of these events arrives.
void ClassicMultilineVelmoTextBox::RegisterEvents() {
  ClassicVelmoTextBox::RegisterEvents();
  scrollbar->onValueChanged.Subscribe([this](float) { UpdateScrollbar(); });
  input->onValueChanged.Subscribe([this](const std::string&) { UpdateScrollbar(); });
}

}  // namespace Velmo::Components
