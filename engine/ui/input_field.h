#pragma once
// InputField: an editable text shown through a label, with a placeholder graphic shown while
// the text is empty. Selecting the field (a press on it, or Select) focuses it; typed text
// goes to a focused field only; losing the selection ends the edit. Focusing opens the device's
// soft keyboard (Engine::SoftKeyboard) and ending the edit closes it.
//
// Content types filter what is typed: Standard takes anything; Name takes letters, spaces and
// apostrophes, upper-casing each word's first letter; EmailAddress takes the characters of an
// address; Password takes anything and shows one '*' per character. The character limit counts
// UTF-16 units (0: none) and also cuts text set from code; a cut never splits a character.
//
// Events carry the text: onValueChanged after every change, onSelect when the field is
// selected, onEndEdit when the edit ends (deselection, or submit on a single-line field),
// onDeselect after it.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

class Label;

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType { Standard = 0, Name = 1, EmailAddress = 2, Password = 3 };
  enum class KeyboardType { Default = 0, EmailAddress = 1 };

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType GetContentType() const { return contentType_; }
  // Changes how the text is shown (a password's mask) at once.
  void SetContentType(ContentType type);
  KeyboardType GetKeyboardType() const { return keyboardType_; }
  void SetKeyboardType(KeyboardType type) { keyboardType_ = type; }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }

  Label* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Label* label);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  // Selects the field (which focuses it).
  void ActivateInputField();
  // Ends the edit (onEndEdit) without changing the selection.
  void DeactivateInputField();

  // Keyboard input for a focused field (the window runner, tests): typed text at the end,
  // filtered by the content type and the limit; backspace removes the last character;
  // submit ends a single-line edit and adds a line feed to a multi-line one.
  void ProcessTyped(std::string_view utf8);
  void ProcessBackspace();
  void ProcessSubmit();

  // Shows the text (or its mask) in the label and the placeholder when it is empty.
  void ForceLabelUpdate();
  // What the label shows.
  std::string DisplayText() const;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSelect;
  Event<const std::string&> onDeselect;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData&) override {}
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Assign(std::string text, bool notify);
  std::string Filter(std::string_view typed) const;
  std::string Limit(std::string text) const;

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  KeyboardType keyboardType_ = KeyboardType::Default;
  bool multiLine_ = false;
  bool focused_ = false;
  Ref<Label> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace Engine::UI
