/*
 * Every text change, from code, typing or backspace, goes through Limit and then Assign, which
 * stores it, refreshes the label and placeholder, and raises onValueChanged if asked. Typing
 * passes Filter first, so content types restrict the player but not text set from code. The flag
 * focused_ gates keyboard input: OnSelect or ActivateInputField sets it, and DeactivateInputField
 * clears it.
 */
#include "engine/ui/input_field.h"

#include <unicode/uchar.h>

#include "engine/core/utf16.h"
#include "engine/platform/soft_keyboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"

namespace Engine::UI {

namespace {

bool IsEmailCharacter(char32_t c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  constexpr std::u32string_view kSpecial = U"!#$%&'*+-/=?^_`{|}~.@";
  return kSpecial.find(c) != std::u32string_view::npos;
}

// Decodes from the front because characters vary in byte length. Gives 0 for an empty text, which
// Filter reads as "nothing before".
char32_t LastCharacter(const std::string& text) {
  char32_t last = 0;
  for (size_t pos = 0; pos < text.size();) last = Utf16::DecodeAt(text, pos);
  return last;
}

}  // namespace

void InputField::SetText(std::string text) { Assign(Limit(std::move(text)), true); }

void InputField::SetTextWithoutNotify(std::string text) { Assign(Limit(std::move(text)), false); }

// Setting the text again applies the new limit to what is already there: limit 3 turns "hello"
// into "hel" and raises onValueChanged, while a text that fits raises nothing.
void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  SetText(text_);
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  if (type == ContentType::EmailAddress) keyboardType_ = KeyboardType::EmailAddress;
  ForceLabelUpdate();
}

void InputField::SetTextComponent(Label* label) {
  textComponent_ = Ref<Label>(label);
  // What the player types is shown as typed, never read as markup.
  if (label) label->SetRichText(false);
  ForceLabelUpdate();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = Ref<Graphic>(placeholder);
  ForceLabelUpdate();
}

// A character outside the basic plane counts as two units, so "ab" plus one such character has
// length 4, and a limit of 3 leaves "ab".
std::string InputField::Limit(std::string text) const {
  if (characterLimit_ > 0 && Utf16::Length(text) > static_cast<size_t>(characterLimit_))
    text = std::string(Utf16::Cut(text, static_cast<size_t>(characterLimit_)));
  return text;
}

void InputField::Assign(std::string text, bool notify) {
  // Typing into a full field ends here, since the cut text equals the old one, and no event is
  // raised.
  if (text == text_) return;
  text_ = std::move(text);
  ForceLabelUpdate();
  if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
  if (contentType_ != ContentType::Password) return text_;
  std::string mask;
  // Steps by character, not by byte: "pé" takes three bytes but shows two stars.
  for (size_t pos = 0; pos < text_.size();) {
    Utf16::DecodeAt(text_, pos);
    mask += '*';
  }
  return mask;
}

void InputField::ForceLabelUpdate() {
  if (Label* label = textComponent_.Get()) label->SetText(DisplayText());
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

std::string InputField::Filter(std::string_view typed) const {
  std::string out;
  // Grows with each accepted character, so the rules also hold inside one pasted string: "a..b" in
  // an empty email field becomes "a.b".
  std::string context = text_;  // what precedes each typed character
  for (size_t pos = 0; pos < typed.size();) {
    char32_t c = Utf16::DecodeAt(typed, pos);
    const char32_t previous = LastCharacter(context);
    bool keep = true;
    // A carriage return is dropped even in a multi-line field, so "\r\n" adds one line feed.
    if (c == U'\n' || c == U'\r') keep = multiLine_ && c == U'\n';
    switch (contentType_) {
      case ContentType::Standard:
      case ContentType::Password: break;
      case ContentType::Name:
        if (u_isalpha(static_cast<UChar32>(c))) {
          // Only the start of the text or a space begins a word: "mary ANN" becomes "Mary Ann",
          // and "o'neil" becomes "O'neil".
          const bool wordStart = previous == 0 || previous == U' ';
          c = static_cast<char32_t>(wordStart ? u_toupper(static_cast<UChar32>(c)) : u_tolower(static_cast<UChar32>(c)));
        } else if (c == U' ') {
          keep = previous != 0 && previous != U' ';
        } else if (c == U'\'') {
          keep = previous != 0 && u_isalpha(static_cast<UChar32>(previous));
        } else {
          keep = false;
        }
        break;
      case ContentType::EmailAddress:
        if (!IsEmailCharacter(c))
          keep = false;
        else if (c == U'@')
          keep = context.find('@') == std::string::npos;
        else if (c == U'.')
          keep = previous != U'.';
        break;
    }
    if (!keep) continue;
    Utf16::AppendUtf8(out, c);
    Utf16::AppendUtf8(context, c);
  }
  return out;
}

void InputField::ProcessTyped(std::string_view utf8) {
  if (!focused_ || !IsInteractable()) return;
  const std::string accepted = Filter(utf8);
  if (accepted.empty()) return;
  SetText(text_ + accepted);
}

void InputField::ProcessBackspace() {
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  // Finds the byte where the last character starts. For "aé" it ends at 1, so both bytes of "é" go
  // together.
  size_t lastStart = 0;
  for (size_t pos = 0; pos < text_.size();) {
    lastStart = pos;
    Utf16::DecodeAt(text_, pos);
  }
  SetText(text_.substr(0, lastStart));
}

void InputField::ProcessSubmit() {
  if (!focused_) return;
  if (multiLine_)
    ProcessTyped("\n");
  else
    DeactivateInputField();
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A field can be selected yet unfocused, for example after a submit. It is then focused
  // directly, without onSelect.
  if (EventSystem::Current().CurrentSelectedGameObject() == &GetGameObject()) {
    focused_ = true;
    SoftKeyboard::Open();
    return;
  }
  Select();
}

void InputField::DeactivateInputField() {
  // Both OnDeselect and OnDisable come here, so this check keeps onEndEdit to one call per edit.
  // The flag is cleared before the event, so a listener calling back returns at once.
  if (!focused_) return;
  focused_ = false;
  SoftKeyboard::Close();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  if (!IsInteractable()) return;
  focused_ = true;
  SoftKeyboard::Open();
  onSelect.Invoke(text_);
}

void InputField::OnDeselect(BaseEventData& eventData) {
  // Ending the edit first puts onEndEdit ahead of onDeselect.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
  onDeselect.Invoke(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ForceLabelUpdate();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace Engine::UI
