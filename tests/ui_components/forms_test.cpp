// Forms, their validators and the text boxes and checkboxes they are made of, driven through
// the frame: taps select a box, the keyboard types into it as the window's text input does.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/ui_components/component_test.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/forms/field_delegates.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_form.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Components;
using Velmo::Loc::LocalisationPackageExtensions;

// Checks form fields at three levels: a field's own Verify, a form's Verify and Submit over the
// fields added to it, and whole sessions of taps and typing. Fields come from FormField and are
// placed on the test canvas by Add, and a form refers to them under the key given to AddField.
// Verify and Submit answer with a bool, while error texts come back as localised terms, which Term
// looks up for comparison. Input reaches a field only once it is selected and a frame has run, so
// the helpers of the fixture run frames themselves.
std::string Term(const char* key) { return LocalisationPackageExtensions::Localized(key); }

class FormsTest : public Testing::ComponentTest {
 protected:
  template <class Box>
  Box& Add(Box& box, float top) {
    return AddFormBox(box, top);
  }
  // Selects the box with a tap on its input, as a player does.
  void TapInto(VelmoTextBox& box) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(box.Input().GetRectTransform());
    Frame();
    // The point is 30 per cent along the input and halfway up: on an input 300 wide, 90 from its
    // left edge.
    Tap({r.x + r.width * 0.3f, r.y + r.height * 0.5f});
  }
  // The text goes to the shared input state, not to a given box, so TapInto has to select the box
  // first. The frame lets the box take the text in.
  void Type(const std::string& text) {
    Engine::Input::Current().Type(text);
    Frame();
  }
  // Taking the selection away is what ends the edit; the frame lets the box react before the test
  // reads its look.
  void EndEdit() {
    Engine::UI::EventSystem::Current().SetSelectedGameObject(nullptr);
    Frame();
  }
};

TEST_F(FormsTest, ValidatorsAcceptAndRefuseWithTheirTerms) {
  auto& mail = Add(FormField::MailField("login.email.placeholder", ""), 10);
  auto& password = Add(FormField::PasswordField("login.password.placeholder"), 100);
  auto& confirm = Add(FormField::LinkedPasswordField("registration.password.confirm", password), 190);
  auto& name = Add(FormField::TextField("registration", ""), 280);
  struct Case {
    VelmoTextBox* box;
    std::string text;
    const char* error;  // nullptr: valid
  };
  // The e-mail endings mark the limits: three and four letters pass, one and five fail, and
  // capitals are accepted. Blanks count as an empty e-mail, while six blanks as a password are
  // refused as too short although they have the length that 123456 passes with.
  const Case cases[] = {
      {&mail, "ada@example.org", nullptr},
      {&mail, "ADA.Lovelace+1@Mail.Example.INFO", nullptr},
      {&mail, "ada@example.o", "no.looklike.email"},
      {&mail, "ada@example.abcde", "no.looklike.email"},
      {&mail, "ada@example", "no.looklike.email"},
      {&mail, "ada @example.org", "no.looklike.email"},
      {&mail, "", "no.empty.email"},
      {&mail, "   ", "no.empty.email"},
      {&password, "12345", "error.password.must.be.longer"},
      {&password, "123456", nullptr},
      {&password, "      ", "error.password.must.be.longer"},
      {&password, "密码密码密码", nullptr},  // six UTF-16 units
      {&name, " \t", "required.info"},
      {&name, "Ada", nullptr},
  };
  for (const Case& c : cases) {
    c.box->Input().SetText(c.text);
    // Starting from a non-empty value proves that Verify empties the error when the text is valid,
    // rather than leaving it alone.
    std::string error = "stale";
    EXPECT_EQ(c.box->Verify(error, true), c.error == nullptr) << "'" << c.text << "'";
    EXPECT_EQ(error, c.error ? Term(c.error) : "") << "'" << c.text << "'";
  }
  // A confirmation repeats the first password exactly; an empty one of an empty password
  // passes here (the password itself fails).
  password.Input().SetText("");
  EXPECT_TRUE(confirm.Verify(true));
  password.Input().SetText("secret1");
  // The trailing space alone makes the two differ, which shows that the texts are compared without
  // trimming.
  confirm.Input().SetText("secret1 ");
  std::string error;
  EXPECT_FALSE(confirm.Verify(error, true));
  EXPECT_EQ(error, Term("error.not.like.first.password"));
  confirm.Input().SetText("secret1");
  EXPECT_TRUE(confirm.Verify(true));

  // A pattern of the screen's own replaces the default one.
  auto& digits = Add(FormField::MailField("login.email.placeholder", "", "^[0-9]+@x$"), 370);
  // The capital X matches the x of the pattern, so a pattern of the screen's own is applied
  // without regard to case, too.
  digits.Input().SetText("123@X");
  EXPECT_TRUE(digits.Verify(true));
  digits.Input().SetText("ada@example.org");
  // An address that the default pattern accepts now fails, since it does not start with digits
  // only.
  EXPECT_FALSE(digits.Verify(true));
}

TEST_F(FormsTest, SubmitShowsEveryErrorAndVerifyStopsAtTheFirst) {
  std::vector<std::string> calls;
  std::vector<VelmoForm::ErrorField> failed;
  // The first callback is for a valid form, the second receives the failed fields. Both capture
  // local variables by reference, so the form must not be used beyond this test.
  VelmoForm form([&](const VelmoForm::Payload&, Velmo::UI::VelmoButton*) { calls.push_back("submit"); },
                 [&](const std::vector<VelmoForm::ErrorField>& errors) { failed = errors; });
  auto& mail = Add(FormField::MailField("login.email.placeholder", "nope"), 10);
  auto& name = Add(FormField::TextField("registration", ""), 100);
  auto& hidden = FormField::CreateHiddenField();
  // A hidden field is not placed on the canvas. It takes part in Submit like the others but adds
  // no error, so two failures are expected from three fields.
  hidden.Payload = "carried";
  form.AddField(mail, "email");
  form.AddField(name, "name");
  form.AddField(hidden, "token");
  // A key can be used once in a form. The refused call leaves no trace: name is still reported a
  // single time below.
  EXPECT_THROW(form.AddField(name, "email"), std::invalid_argument);

  EXPECT_FALSE(form.Submit(nullptr));
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(failed.size(), 2u);
  // Errors are listed in the order in which the fields were added, each with its field and its
  // localised text.
  EXPECT_EQ(failed[0].Field, &mail);
  EXPECT_EQ(failed[0].Error, Term("no.looklike.email"));
  EXPECT_EQ(failed[1].Field, &name);
  // Both show their error: the classic e-mail box's title is the error alone, a required
  // field's is its title, a space and the error.
  EXPECT_EQ(mail.title->Text(), Term("no.looklike.email"));
  EXPECT_TRUE(mail.errorOutline->GetGameObject().ActiveSelf());
  EXPECT_EQ(name.title->Text(), Term("registration") + " " + Term("required.info"));
  EXPECT_EQ(name.text->Color(), name.Data()->ErrorColor);

  form.Clear();
  EXPECT_EQ(mail.title->Text(), Term("login.email.placeholder"));
  EXPECT_FALSE(mail.errorOutline->GetGameObject().ActiveSelf());
  // The bad address is set anew, so that the next check fails whatever text Clear leaves in the
  // box.
  mail.Input().SetText("nope");
  std::string error;
  // With false as the last argument the failing field shows its error. The e-mail box was added
  // first and fails, so the check ends there and the empty name box keeps its normal look.
  EXPECT_FALSE(form.Verify(error, false));
  EXPECT_EQ(error, Term("no.looklike.email"));
  EXPECT_TRUE(mail.errorOutline->GetGameObject().ActiveSelf());
  EXPECT_FALSE(name.errorOutline->GetGameObject().ActiveSelf()) << "only the first failing field is verified";
  EXPECT_FALSE(form.Verify(true));
}

TEST_F(FormsTest, TypedFormSubmitsItsPayloadOnlyWhenValid) {
  std::vector<VelmoForm::Payload> submitted;
  int errorsReported = 0, changes = 0;
  VelmoForm form([&](const VelmoForm::Payload& p, Velmo::UI::VelmoButton*) { submitted.push_back(p); },
                 [&](const std::vector<VelmoForm::ErrorField>&) { ++errorsReported; });
  form.SetOnPayloadChangeAction([&] { ++changes; });
  auto& mail = Add(FormField::MailField("login.email.placeholder", ""), 10);
  auto& password = Add(FormField::PasswordField("login.password.placeholder"), 90);
  auto& confirm = Add(FormField::LinkedPasswordField("registration.password.confirm", password), 170);
  ClassicCheckboxData termsData("registration.newsletter", std::make_shared<CheckboxFieldDelegate>());
  // Makes an unticked box an error, so the form can't be submitted until the tap further down.
  termsData.NeedToBeChecked = true;
  auto& terms = Add(FormField::CreateClassicCheckbox(termsData), 260);
  form.AddField(mail, "email");
  form.AddField(password, "password");
  form.AddField(confirm, "confirm");
  form.AddField(terms, "terms");

  TapInto(mail);
  Type("ada@example");
  EndEdit();  // a non-empty text is verified as the edit ends
  EXPECT_EQ(mail.title->Text(), Term("no.looklike.email"));
  EXPECT_TRUE(mail.errorIconContainer->GetGameObject().ActiveSelf());
  TapInto(mail);  // selecting it takes the error look away
  EXPECT_EQ(mail.title->Text(), Term("login.email.placeholder"));
  EXPECT_FALSE(mail.errorIconContainer->GetGameObject().ActiveSelf());
  Type(".org");
  TapInto(password);
  Type("secret1");
  // The box displays one asterisk for each of the seven characters, while the payload further down
  // still holds the real text.
  EXPECT_EQ(password.text->Text(), "*******");
  TapInto(confirm);
  Type("secret2");
  EndEdit();
  EXPECT_EQ(confirm.title->Text(), Term("error.not.like.first.password"));
  // The four are ada@example, .org, secret1 and secret2. Selecting a box, ending an edit and
  // verifying add nothing to the count.
  EXPECT_EQ(changes, 4) << "one change per typed burst";

  // Two fields fail here, the confirmation and the unticked box, yet the error callback runs once,
  // with all failures in one list.
  EXPECT_FALSE(form.Submit(nullptr));
  EXPECT_EQ(errorsReported, 1);
  EXPECT_TRUE(terms.ErrorDetected());
  TapInto(confirm);
  // Backspace takes off the 2 and the typed 1 turns secret2 into secret1. It needs no frame of its
  // own, as Type runs one after both.
  Engine::Input::Current().PressBackspace();
  Type("1");
  const Engine::Rect box = Velmo::UI::RectExtensions::GetWorldRect(*terms.checkContainer);
  Tap({box.x + box.width / 2, box.y + box.height / 2});
  EXPECT_TRUE(terms.Checked());

  EXPECT_TRUE(form.Submit(nullptr));
  // One entry shows that the refused Submit above never reached the submit callback.
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(PayloadText(submitted[0], "email"), "ada@example.org");
  EXPECT_EQ(PayloadText(submitted[0], "password"), "secret1");
  EXPECT_EQ(PayloadText(submitted[0], "confirm"), "secret1");
  EXPECT_EQ(PayloadText(submitted[0], "terms"), "True");
  // Goes through all that was logged during the test: a password must not turn up in any message.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("secret1"), std::string::npos) << entry.message;
}

// A screen closed (or the game quit) while a field is being typed in ends the edit as the field
// goes: the box's own parts may be gone by then, and the check is skipped.
TEST_F(FormsTest, ABoxDestroyedInTheMiddleOfAnEditEndsItWithoutItsParts) {
  auto& mail = Add(FormField::MailField("login.email.placeholder", ""), 10);
  TapInto(mail);
  Type("ada@example");
  // The box goes while it is still selected and holds unverified text. The reference mail is
  // dangling from here on, so nothing below may use it.
  Engine::DestroyImmediate(&mail.GetGameObject());
  Frame();
  // The event system must not keep the destroyed input as its selection.
  EXPECT_FALSE(Engine::UI::EventSystem::Current().CurrentSelectedGameObject());
}

TEST_F(FormsTest, PasswordEyeShowsAndHidesTheText) {
  auto& password = Add(FormField::PasswordField("login.password.placeholder"), 10);
  password.Input().SetText("abc");
  auto eyeOff = Velmo::UI::PackagedSprites::Load("eye_off");
  auto eyeOn = Velmo::UI::PackagedSprites::Load("eye_on");
  EXPECT_TRUE(password.Obfuscated());
  EXPECT_EQ(password.icon->GetSprite(), eyeOff);
  EXPECT_EQ(password.text->Text(), "***");
  const Engine::Rect eye = Velmo::UI::RectExtensions::GetWorldRect(*password.iconButtonContainer);
  Frame();
  // One press does two things: it switches between hidden and readable text, and it leaves the
  // input focused so that typing can go on.
  Press({eye.x + eye.width / 2, eye.y + eye.height / 2});
  EXPECT_FALSE(password.Obfuscated());
  EXPECT_EQ(password.icon->GetSprite(), eyeOn);
  EXPECT_EQ(password.text->Text(), "abc");
  EXPECT_TRUE(password.Input().IsFocused());
  // Clear also hides the text again, so a password shown once does not stay readable in a form
  // that is reused.
  password.Clear();
  EXPECT_TRUE(password.Obfuscated());
  EXPECT_EQ(password.icon->GetSprite(), eyeOff);
}

TEST_F(FormsTest, TextsContainerMakesRoomForTheVisibleIcon) {
  auto& password = Add(FormField::PasswordField("login.password.placeholder"), 10);
  auto& name = Add(FormField::TextField("registration", ""), 100);
  const float m = password.HorizontalMargin();
  const float inputWidth = Velmo::UI::Extensions::Width(password.Input().GetRectTransform());
  const float iconWidth = Velmo::UI::Extensions::Width(password.icon->GetRectTransform());
  // There is a margin at each end and one between texts and icon. With an input of 300, a margin
  // of 10 and an icon of 30, the texts get 300 - 30 - 30 = 240, and the mask's padding is 20 + 30
  // = 50.
  EXPECT_NEAR(Velmo::UI::Extensions::Width(*password.textsContainer), inputWidth - 3 * m - iconWidth, 1e-3);
  EXPECT_NEAR(password.rectMask->Padding().z, 2 * m + iconWidth, 1e-3);
  password.SetErrorIcon(true);  // the error icon takes the eye's place
  // The eye is made invisible through its alpha, and the room is now reckoned with the width of
  // the error icon instead.
  EXPECT_EQ(password.icon->Color().a, 0);
  const float errorWidth = Velmo::UI::Extensions::Width(*password.errorIconContainer);
  EXPECT_NEAR(Velmo::UI::Extensions::Width(*password.textsContainer), inputWidth - 3 * m - errorWidth, 1e-3);
  // Without an icon only the two outer margins remain, 280 of 300 in the same example. The
  // password's input width serves for this box too, as both are placed alike.
  EXPECT_NEAR(Velmo::UI::Extensions::Width(*name.textsContainer), inputWidth - 2 * m, 1e-3);
  EXPECT_NEAR(name.rectMask->Padding().z, m, 1e-3);
}

TEST_F(FormsTest, MultilineScrollbarFollowsOverflow) {
  auto& box = Add(FormField::MultilineField("contact.text.placeholder", ""), 10);
  EXPECT_FALSE(box.scrollbar->GetGameObject().ActiveSelf());
  std::string longText;
  // Forty times 20 characters make 800, far more than the box can show.
  for (int i = 0; i < 40; ++i) longText += "many words overflow ";
  box.Input().SetText(longText);
  EXPECT_TRUE(box.scrollbar->GetGameObject().ActiveSelf());
  // The scrollbar follows the text at once in both directions; no frame runs between setting the
  // text and the check.
  box.Input().SetText("short");
  EXPECT_FALSE(box.scrollbar->GetGameObject().ActiveSelf());
}

TEST_F(FormsTest, CheckboxTogglesFromItsBoxAndOnlyWhenAllowedFromItsLabel) {
  ClassicCheckboxData data("registration.newsletter", std::make_shared<CheckboxFieldDelegate>());
  // With this off, a tap on the label must leave the box as it is; only the check itself toggles
  // it.
  data.ClickOnText = false;
  int stateChanges = 0;
  data.OnStateChange = [&] { ++stateChanges; };
  auto& box = Add(FormField::CreateClassicCheckbox(data), 10);
  EXPECT_EQ(box.GetPayload(), "False");
  EXPECT_TRUE(box.Verify(false)) << "not required";
  const Engine::Rect label = Velmo::UI::RectExtensions::GetWorldRect(*box.textContainer);
  Frame();
  Tap({label.x + label.width / 2, label.y + label.height / 2});
  EXPECT_FALSE(box.Checked());
  const Engine::Rect check = Velmo::UI::RectExtensions::GetWorldRect(*box.checkContainer);
  // Counts from zero again, so that whatever was reported while the box was made and placed
  // doesn't mix with the one change of the tap.
  stateChanges = 0;
  Tap({check.x + check.width / 2, check.y + check.height / 2});
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(stateChanges, 1);
  EXPECT_EQ(box.GetPayload(), "True");
  // Leaves the two display groups time to fade into each other: the ticked look ends at alpha 1
  // and the unticked one at 0.
  Frames(20);
  EXPECT_FLOAT_EQ(box.OnDisplayGroup->Alpha(), 1);
  EXPECT_FLOAT_EQ(box.OffDisplayGroup->Alpha(), 0);

  box.AnimateCheck(true, false);  // already ticked: a warning, nothing else
  EXPECT_TRUE(log.Contains("VelmoCheckbox AnimateCheck: We try to animate check but state is already True"));
  EXPECT_EQ(stateChanges, 1);

  // A required box: a silent check records the error without changing the look.
  ClassicCheckboxData required("registration.newsletter", std::make_shared<CheckboxFieldDelegate>());
  required.NeedToBeChecked = true;
  auto& must = Add(FormField::CreateClassicCheckbox(required), 100);
  // Data gives the record as its base type. The cast is valid because the box was made from a
  // ClassicCheckboxData, and it is needed to reach the two colours.
  const auto& classic = static_cast<const ClassicCheckboxData&>(*must.Data());
  EXPECT_FALSE(must.Verify(true));
  EXPECT_TRUE(must.ErrorDetected());
  EXPECT_EQ(must.checkOutline->Color(), classic.CheckColor);
  // The same failing check, no longer silent, now turns the outline to the error colour, which
  // Clear then takes back.
  EXPECT_FALSE(must.Verify(false));
  EXPECT_EQ(must.checkOutline->Color(), classic.ErrorColor);
  must.Clear();
  EXPECT_EQ(must.checkOutline->Color(), classic.CheckColor);

  // A classic box refuses a plain record and keeps its settings.
  must.SetData(CheckboxData("cancel", std::make_shared<CheckboxFieldDelegate>()));
  EXPECT_TRUE(log.Contains("You have to use 'ClassicCheckboxData' instead of 'CheckboxData'"));
  // The value still comes from the first record, which proves that the refused one was not taken
  // over in part.
  EXPECT_TRUE(must.Data()->NeedToBeChecked);
}

}  // namespace
