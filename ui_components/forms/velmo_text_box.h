#pragma once
// Text boxes, the form fields for typed text:
//   VelmoTextBox                  a one-line input with a placeholder, the show/hide eye of
//                                 passwords ("eye_off" while hidden, "eye_on" while shown), an
//                                 error icon and the error colour of its text;
//   ClassicVelmoTextBox           the same under a title that turns into the error message,
//                                 with a coloured error outline (template "ClassicVelmoTextBox");
//   ClassicMultilineVelmoTextBox  a classic box for long texts whose scrollbar shows while the
//                                 text overflows (template "ClassicMultilineVelmoTextBox").
// A box is made from its template, given its data with SetData, then laid out with SetLayout.
// Sizes are scaled units; the horizontal margin m is (input height - text height) x 0.65 (15 for
// the multiline box). Selecting a box plays "Tick" and takes its error look away; ending an
// edit of a non-empty text verifies it with the error shown.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/text/font_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scrollbar.h"
#include "foundation/localisation/language_style_font.h"
#include "ui/buttons/better_button.h"
#include "ui_components/forms/form_field.h"

namespace Velmo::Components {

// A font asset with its material (either may be empty).
struct FormFont {
  std::shared_ptr<Engine::FontAsset> asset;
  std::shared_ptr<const Loc::FontMaterial> material;
  bool IsSet() const { return asset && material; }
  void ApplyTo(Engine::UI::Label& label) const;
};

class TextBoxData {
 public:
  TextBoxData(std::string text, std::string placeholderLocKey, std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate,
              Engine::UI::InputField::ContentType contentType, Engine::UI::InputField::KeyboardType keyboardType,
              int maxNumberOfCharacters);
  virtual ~TextBoxData() = default;
  virtual std::unique_ptr<TextBoxData> Clone() const { return std::make_unique<TextBoxData>(*this); }

  int MaxNumberOfCharacters = 0;  // 0: no limit
  std::string Text;
  std::string PlaceholderLocKey;
  Engine::Color TextColor;         // "#757575"
  Engine::Color PlaceholderColor;  // "#B0B0B0"
  float TextboxHeight = 53;
  bool HasIcon = false;  // the show/hide eye
  Engine::Color IconColor{0, 0, 0, 0};
  Engine::Color ErrorColor;  // "#FA246E"
  Engine::UI::InputField::ContentType ContentType = Engine::UI::InputField::ContentType::Standard;
  Engine::UI::InputField::KeyboardType KeyboardType = Engine::UI::InputField::KeyboardType::Default;
  std::shared_ptr<IFieldDelegate<VelmoTextBox>> FieldDelegate;
  Engine::Ref<VelmoTextBox> LinkedTextBox;  // the first password of a confirmation
  std::function<void()> OnTextSelection;     // carried, not run
  std::function<void()> OnTextChange;
};

class ClassicVelmoTextBoxData : public TextBoxData {
 public:
  ClassicVelmoTextBoxData(std::string titleLocKey, std::string text, std::string placeholderLocKey,
                          std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate,
                          Engine::UI::InputField::ContentType contentType,
                          Engine::UI::InputField::KeyboardType keyboardType, int maxNumberOfCharacters);
  std::unique_ptr<TextBoxData> Clone() const override { return std::make_unique<ClassicVelmoTextBoxData>(*this); }
  std::string TitleLocKey;
  Engine::Color TitleColor;  // "#FA246E"
};

class ClassicMultilineVelmoTextBoxData : public ClassicVelmoTextBoxData {
 public:
  ClassicMultilineVelmoTextBoxData(std::string titleLocKey, std::string text, std::string placeholderLocKey,
                                   std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate,
                                   Engine::UI::InputField::ContentType contentType);
  std::unique_ptr<TextBoxData> Clone() const override {
    return std::make_unique<ClassicMultilineVelmoTextBoxData>(*this);
  }
};

class VelmoTextBox : public FormField {
 public:
  static constexpr const char* OnSelectAudioID = "Tick";

  // Template references.
  Engine::Ref<UI::RectFrame> textsContainer;
  Engine::Ref<Engine::UI::InputField> input;
  Engine::Ref<Engine::UI::Label> text;
  Engine::Ref<Engine::UI::Label> placeholder;
  Engine::Ref<UI::RectFrame> iconButtonContainer;
  Engine::Ref<UI::BetterButton> iconButton;
  Engine::Ref<Engine::UI::Image> icon;
  Engine::Ref<Engine::UI::RectMask2D> rectMask;
  Engine::Ref<UI::RectFrame> errorIconContainer;
  Engine::Ref<Engine::UI::Image> errorIcon;

  static void SetDefaultTextFontMaterials(FormFont textFont);
  static void SetDefaultTextFontMaterials(FormFont textFont, FormFont placeholderFont);
  static const FormFont& DefaultTextFont();
  static const FormFont& DefaultPlaceholderFont();
  void SetTextFontMaterials(const FormFont& font) { SetTextFontMaterials(font, font); }
  void SetTextFontMaterials(const FormFont& textFont, const FormFont& placeholderFont);

  Engine::UI::InputField& Input() { return *input; }
  const TextBoxData* Data() const { return data_.get(); }
  bool Obfuscated() const { return obfuscated_; }

  virtual float HorizontalMargin();
  virtual void SetData(const TextBoxData& data);
  virtual void UpdateTextsContainerWidth();
  virtual void OnTextChange(const std::string& text);

  void Init() override;
  void SetLayout() override;
  using FormField::Verify;
  bool Verify(std::string& error, bool silent) override;
  std::string GetPayload() override;
  void Clear() override;
  void SetError(const std::string& error) override;

  void ToggleObfuscator() { SetObfuscation(!obfuscated_); }
  void SetObfuscation(bool obfuscated);
  void SetErrorIcon(bool display);
  void SetTextInErrorMode(bool error);

 protected:
  virtual void RegisterEvents();
  virtual void OnSelected();
  void OnIconClick();
  bool IsPassword() const;
  template <class D>
  const D* DataAs() const {
    return dynamic_cast<const D*>(data_.get());
  }

  std::shared_ptr<IFieldDelegate<VelmoTextBox>> fieldDelegate_;
  std::unique_ptr<TextBoxData> data_;

 private:
  bool obfuscated_ = false;
  bool eventsRegistered_ = false;
  std::shared_ptr<Engine::Sprite> eyeOnSprite_, eyeOffSprite_;
};

class ClassicVelmoTextBox : public VelmoTextBox {
 public:
  static constexpr float TitleFontRatio = 0.83f;

  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Image> errorOutline;

  static void SetDefaultTitleFontMaterials(FormFont titleFont);
  static const FormFont& DefaultTitleFont();
  void SetTitleFontMaterials(const FormFont& font) { font.ApplyTo(*title); }

  void Init() override;
  void SetLayout() override;
  void SetData(const TextBoxData& data) override;
  using FormField::Verify;
  bool Verify(std::string& error, bool silent) override;
  void Clear() override;
  void SetError(const std::string& error) override;

 protected:
  void OnSelected() override;
  void RestoreTitle();
};

class ClassicMultilineVelmoTextBox : public ClassicVelmoTextBox {
 public:
  static constexpr float kMargin = 15;

  Engine::Ref<Engine::UI::Scrollbar> scrollbar;

  float HorizontalMargin() override { return kMargin; }
  void SetLayout() override;

 protected:
  void RegisterEvents() override;
  void UpdateScrollbar();
};

}  // namespace Velmo::Components
