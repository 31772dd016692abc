// The account screens typed into, against the account server: once in the game's window through
// SDL's mouse and text input (SDL's dummy video driver here; tools/test.sh runs it again under
// Xvfb with SDL_VIDEODRIVER=x11), once headless through scripted input. Registration with typed
// e-mail, password and names, the profile, a sign-out, and a sign-in with the typed account; on
// the phone the last-name field stays above the soft keyboard.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "accounts/client_account_view_controller.h"
#include "accounts/create_account_view_controller.h"
#include "accounts/profile_account_view_controller.h"
#include "accounts/signin_account_view_controller.h"
#include "engine/app/windowed_runner.h"
#include "engine/input/input.h"
#include "engine/platform/soft_keyboard.h"
#include "tests/accounts/account_screen_test.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/forms/velmo_text_box.h"

namespace {

using namespace Velmo::Connect;
using Velmo::UI::RectFrame;

// How a test reaches the game: taps at the middle of a rect, typed text, the return key, frames.
class Player {
 public:
  virtual ~Player() = default;
  virtual void Tap(const RectFrame& rect) = 0;
  virtual void Type(const char* text) = 0;
  virtual void Return() = 0;
  virtual void Step() = 0;
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Frames with a short real pause each, until the condition holds (the server answers on its
  // own thread).
  bool Until(const std::function<bool()>& condition, int frames = 1500) {
    for (int i = 0; i < frames && !condition(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }

 protected:
  static Engine::Vector2 Middle(const RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
};

class WindowPlayer final : public Player {
 public:
  explicit WindowPlayer(Engine::WindowedRunner& runner) : runner_(runner) {}
  void Tap(const RectFrame& rect) override {
    const Engine::Vector2 at = Middle(rect);
    int w = 0, h = 0;
    SDL_GetWindowSize(runner_.Window(), &w, &h);
    const auto& device = Engine::Device::Current();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x / device.ScreenWidth() * w);
      e.button.y = static_cast<int>((device.ScreenHeight() - at.y) / device.ScreenHeight() * h);
      Push(e);
      Step();
    }
  }
  void Type(const char* text) override {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    Push(e);
    Step();
  }
  void Return() override {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    Push(e);
    Step();
  }
  void Step() override { runner_.Step(1.0 / 60); }

 private:
  static void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  Engine::WindowedRunner& runner_;
};

class ScriptPlayer final : public Player {
 public:
  explicit ScriptPlayer(Engine::Application& app) : app_(app) {}
  void Tap(const RectFrame& rect) override {
    const Engine::Vector2 at = Middle(rect);
    Engine::Input::Current().Press(1, at);
    Step();
    Engine::Input::Current().Release(1, at);
    Step();
  }
  void Type(const char* text) override {
    Engine::Input::Current().Type(text);
    Step();
  }
  void Return() override {
    Engine::Input::Current().PressSubmit();
    Step();
  }
  void Step() override { app_.Frame(1.0 / 60); }

 private:
  Engine::Application& app_;
};

class TypedAccountTest : public Testing::AccountScreenTest {
 protected:
  static Velmo::Components::VelmoTextBox& Box(Velmo::Components::VelmoForm& form, const std::string& key) {
    for (auto& [label, field] : form.Fields())
      if (label == key) return *static_cast<Velmo::Components::VelmoTextBox*>(field);
    throw std::out_of_range(key);
  }
  // Taps the box, types, and (unless kept open) ends the edit with the return key, which closes
  // the keyboard, as a player does before tapping a field the keyboard covers.
  void TypeInto(Player& player, Velmo::Components::VelmoTextBox& box, const char* text, bool keepOpen = false) {
    player.Tap(box.Input().GetRectTransform());
    ASSERT_TRUE(box.Input().IsFocused()) << text;
    player.Type(text);
    if (keepOpen) return;
    player.Return();
    player.Steps(20);
  }

  // Registers, checks the profile, signs out, and signs in again with what was typed.
  void RegisterSignOutAndSignIn(Player& player) {
    Navigation::PresentOn(Origin());
    player.Steps(90);
    auto signin = Top<SigninAccountViewController>();
    ASSERT_NE(signin, nullptr);
    player.Tap(*signin->View()->ConnexionButtons().at(0)->GetTransform().Parent()->GetGameObject().GetComponent<Engine::UI::RectTransform>());
    player.Steps(60);
    auto create = Top<CreateAccountViewController>();
    ASSERT_NE(create, nullptr) << "the registration button opens the create-account screen";
    auto& form = create->View()->FormView().Form();
    TypeInto(player, Box(form, "email"), "ada@example.org");
    TypeInto(player, Box(form, "password"), Testing::kAccountPassword);
    TypeInto(player, Box(form, "firstName"), "Ada");
    auto& last = Box(form, "lastName");
    TypeInto(player, last, "Lune", true);
    player.Steps(30);
    ASSERT_TRUE(Engine::SoftKeyboard::Visible());
    const Engine::Rect box = Velmo::UI::RectExtensions::GetWorldRect(last.Input().GetRectTransform());
    EXPECT_GE(box.y, Engine::SoftKeyboard::HeightPixels() - 1) << "the last-name field stands above the keyboard";
    player.Return();
    player.Steps(20);
    EXPECT_FALSE(Engine::SoftKeyboard::Visible());
    player.Tap(*create->View()->submitButtonContainer);
    ASSERT_TRUE(player.Until([&] { return Top<ProfileAccountViewController>() != nullptr; }));
    player.Steps(60);
    auto profile = Top<ProfileAccountViewController>();
    EXPECT_EQ(profile->View()->nameText->Text(), "Ada Lune");
    EXPECT_EQ(profile->View()->emailText->Text(), "ada@example.org");

    player.Tap(*profile->View()->disconnectLinkContainer);
    player.Steps(60);
    auto signout = Top<ClientAccountViewController>();
    ASSERT_NE(signout, nullptr);
    ASSERT_EQ(signout->Type(), ClientAccountData::Type::Signout);
    player.Tap(*signout->View()->submitButtonContainer);
    ASSERT_TRUE(player.Until([&] { return PresentedCount() == 0; })) << "a sign-out closes the account screens";

    Navigation::PresentOn(Origin());
    player.Steps(90);
    signin = Top<SigninAccountViewController>();
    player.Tap(*signin->View()->mailButtonContainer);
    player.Steps(60);
    auto mail = Top<ClientAccountViewController>();
    ASSERT_NE(mail, nullptr);
    auto& mailForm = mail->View()->FormView().Form();
    TypeInto(player, Box(mailForm, "email"), "ada@example.org");
    TypeInto(player, Box(mailForm, "password"), Testing::kAccountPassword);
    player.Return();
    player.Tap(*mail->View()->submitButtonContainer);
    ASSERT_TRUE(player.Until([&] { return Top<ProfileAccountViewController>() != nullptr; }));
    EXPECT_TRUE(VelmoConnect::IsUserSignedIn());
  }
};

TEST_F(TypedAccountTest, InTheWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Engine::RunnerOptions options;
  options.screenWidth = Engine::Device::Current().ScreenWidth();
  options.screenHeight = Engine::Device::Current().ScreenHeight();
  options.scale = Engine::Device::Current().ScaleFactor();
  Engine::WindowedRunner runner(app, options);
  ASSERT_TRUE(runner.Open());
  WindowPlayer player(runner);
  RegisterSignOutAndSignIn(player);
}

TEST_F(TypedAccountTest, ByScriptedInput) {
  ScriptPlayer player(app);
  RegisterSignOutAndSignIn(player);
}

}  // namespace
