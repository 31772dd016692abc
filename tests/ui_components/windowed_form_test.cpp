// A form in the game's window: clicks select its boxes and the window's text input types into
// them, through the windowed runner's SDL event handling (SDL's dummy video driver: a real
// window and event queue, nothing on a screen; the same runs under Xvfb with DISPLAY set and
// SDL_VIDEODRIVER=x11).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/app/windowed_runner.h"
#include "engine/platform/soft_keyboard.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "tests/ui_components/component_test.h"
#include "ui_components/forms/field_delegates.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_form.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Components;

// Test input goes through SDL's event queue and reaches the form when the runner steps, so each
// helper pushes an event and then runs a frame. A test makes and opens the runner itself before it
// uses a helper.
class WindowedFormTest : public Testing::ComponentTest {
 protected:
  WindowedFormTest() {
    // The 0 keeps a driver already set in the environment, which is how the x11 run gets its own.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Click divides by the same 400 and 800, so the numbers must change together.
    options.screenWidth = 400;
    options.screenHeight = 800;
  }
  template <class Box>
  Box& Add(Box& box, float top) {
    return AddFormBox(box, top);
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  // A left click at the middle of a rect, in window points.
  void Click(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    int w = 0, h = 0;
    SDL_GetWindowSize(runner->Window(), &w, &h);
    // The rect counts y up from the bottom and SDL counts it down from the top, hence the 800
    // minus. The point lies 30% in from the left edge and halfway up. In a 400x800 window a rect
    // at (50, 700) of size 300x40 is clicked at (140, 80).
    const int x = static_cast<int>((r.x + r.width * 0.3f) / 400 * w);
    const int y = static_cast<int>((800 - (r.y + r.height / 2)) / 800 * h);
    // Press and release each get a frame of their own, so the runner handles them in separate
    // steps.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      Push(e);
      runner->Step(1.0 / 60);
    }
  }
  void TypeText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy leaves the last byte alone, so the text stays
    // terminated; a longer text is cut.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    Push(e);
    runner->Step(1.0 / 60);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
    runner->Step(1.0 / 60);
  }
  Engine::RunnerOptions options;
  std::unique_ptr<Engine::WindowedRunner> runner;
};

TEST_F(WindowedFormTest, TypedTextFillsTheFormAndSubmitsOnlyWhenValid) {
  runner = std::make_unique<Engine::WindowedRunner>(app, options);
  ASSERT_TRUE(runner->Open());
  std::vector<VelmoForm::Payload> submitted;
  VelmoForm form([&](const VelmoForm::Payload& p, Velmo::UI::VelmoButton*) { submitted.push_back(p); }, nullptr);
  auto& mail = Add(FormField::MailField("login.email.placeholder", ""), 20);
  auto& password = Add(FormField::PasswordField("login.password.placeholder"), 110);
  // Takes the password box itself, so that box has to exist first.
  auto& confirm = Add(FormField::LinkedPasswordField("registration.password.confirm", password), 200);
  ClassicCheckboxData termsData("registration.newsletter", std::make_shared<CheckboxFieldDelegate>());
  termsData.NeedToBeChecked = true;
  auto& terms = Add(FormField::CreateClassicCheckbox(termsData), 300);
  form.AddField(mail, "email");
  form.AddField(password, "password");
  form.AddField(confirm, "confirm");
  form.AddField(terms, "terms");
  runner->Step(1.0 / 60);

  Click(mail.Input().GetRectTransform());
  EXPECT_TRUE(mail.Input().IsFocused());
  EXPECT_TRUE(Engine::SoftKeyboard::Visible()) << "the phone's keyboard opens with the edit";
  TypeText("ada@exampl");
  // Takes off the last "l", so the next text makes "ada@example", which has no dot after the @ and
  // fails the check.
  Key(SDLK_BACKSPACE);
  TypeText("le");
  Key(SDLK_RETURN);  // ends the one-line edit, which verifies it
  EXPECT_FALSE(Engine::SoftKeyboard::Visible());
  EXPECT_EQ(mail.title->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("no.looklike.email"));
  Click(mail.Input().GetRectTransform());
  TypeText(".org");
  Click(password.Input().GetRectTransform());
  TypeText("secret1");
  Click(confirm.Input().GetRectTransform());
  TypeText("secret1");
  // The three texts are valid by now, which leaves the unticked box as the one reason to refuse.
  EXPECT_FALSE(form.Submit(nullptr)) << "the box is not ticked";
  Click(*terms.checkContainer);
  EXPECT_TRUE(form.Submit(nullptr));
  // One payload after two submits shows that the refused one did not reach the callback. The
  // assert also guards the indexing below.
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(PayloadText(submitted[0], "email"), "ada@example.org");
  EXPECT_EQ(PayloadText(submitted[0], "confirm"), "secret1");
  EXPECT_EQ(PayloadText(submitted[0], "terms"), "True");
}

}  // namespace
