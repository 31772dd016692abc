// Headless screenshots of the account screens in English and Chinese, compared with the
// references in tests/fixtures/accounts (SPARVO_KEEP_SCREENSHOTS=<folder> keeps the full-size
// screens to look at; SPARVO_UPDATE_REFERENCES=1 rewrites the references).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "accounts/alert_popup_view_controller.h"
#include "accounts/client_account_view_controller.h"
#include "accounts/contact_view_controller.h"
#include "accounts/create_account_view_controller.h"
#include "accounts/error_popup_view_controller.h"
#include "accounts/profile_account_view_controller.h"
#include "accounts/signin_account_view_controller.h"
#include "engine/io/asset_bundle.h"
#include "engine/render/renderer.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localization_manager.h"
#include "gems/catalogue/gem_assets.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_db.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "tests/accounts/account_screen_test.h"
#include "tests/support/language_and_gem_bundles.h"
#include "tests/ui/controllers/controller_test.h"
#include "tests/ui/controllers/screenshot_reference.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Testing {

// A controller test in a language of the game: its font bundle and the gem bundles loaded from
// the build's packaged folder, and a headless screen.
class LanguageScreenBase : public ControllerTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Runs before the body of AccountScreenFixture's constructor, because this class is its base.
  // The Reset therefore comes first and the account fixture then points the persistent folder at
  // its own temporary one; a Reset after that could undo the setting.
  LanguageScreenBase() {
    Engine::Paths::Reset();  // the build's packaged folder, with its bundles
    // The language, "en" or "zh-CN", is set before the font bundle and the gems are loaded, as
    // neither helper below is given a language.
    Engine::Device::Current().SetLanguageCode(GetParam());
    Engine::Paths::SetTemporaryCache(cache.Path());
    Testing::InstallLanguageFontBundle();
    Testing::LoadGemBundles(app);
  }
  // Base destructors run last, so the account fixture has already dropped its screens and
  // connection when the gem material is reset for the next test.
  ~LanguageScreenBase() override { Velmo::Gems::GemMaterial::ResetForTesting(); }

  TempDir cache;
};

}  // namespace Testing

namespace {

using namespace Velmo::Connect;
using Type = ClientAccountData::Type;

// Each test follows one order: device, Render, the account state on the server, the screen, then
// Matches. The suite runs once per language, so every picture has two references.
class AccountScreenshotTest : public Testing::AccountScreenFixture<Testing::LanguageScreenBase> {
 protected:
  // The renderer for the device's screen (set the device first).
  void Render() {
    // The size is read from the device here and not again. Screen stores twice the units it is
    // given, so the 375 x 667 phone has a resolution of 750 x 1334.
    const auto& device = Engine::Device::Current();
    renderer.CreateHeadless(device.ScreenWidth(), device.ScreenHeight());
    renderer.SetClearColor({0.984f, 0.957f, 0.965f, 1});
  }
  ::testing::AssertionResult Matches(const std::string& name) {
    // 1.5 seconds are 90 frames at 60 per second, so a test may call this straight after
    // presenting a screen.
    Settle(1.5);
    auto screen = renderer.CaptureScreen();
    // The file takes the raw parameter: "signin_phone" in Chinese becomes "signin_phone_zh-CN",
    // although the test itself is named with "zh".
    const std::string file = name + "_" + GetParam();
    // Written before the comparison, so the full-size picture is there to look at even when the
    // match fails.
    if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
      Testing::WriteFileBytes(std::filesystem::path(keep) / (file + "_full.png"), screen->EncodeToPNG());
    return Testing::MatchesHalfSizeReference(*screen, "accounts/" + file + ".png");
  }
  // Fills the field with this label; an unknown label types nothing and raises no failure. The
  // cast needs the field to be a VelmoTextBox. Inside the tests a call to Type finds this method,
  // while Type::MailConnexion still finds the alias above, since functions are skipped for a name
  // before "::".
  void Type(ClientAccountViewController& screen, const std::string& key, const std::string& text) {
    for (auto& [label, field] : screen.View()->FormView().Form().Fields())
      if (label == key) static_cast<Velmo::Components::VelmoTextBox*>(field)->Input().SetText(text);
  }
  Engine::Render::Renderer& renderer = Engine::Render::Renderer::Get();
};

TEST_P(AccountScreenshotTest, SignInOnAPhone) {
  Render();
  PlugProviders();
  Open();
  EXPECT_TRUE(Matches("signin_phone"));
}

TEST_P(AccountScreenshotTest, SignInOnATablet) {
  // Must precede Render and Open: the renderer and the root canvas both take the device's size
  // when they are made.
  Screen(1180, 820, Engine::DeviceKind::Tablet);
  Render();
  PlugProviders();
  Open();
  EXPECT_TRUE(Matches("signin_tablet"));
}

TEST_P(AccountScreenshotTest, TheEmailFormWithItsErrorBand) {
  Render();
  // The account has to exist and be signed out, so that Open shows the sign-in screen and the
  // refusal comes from the wrong password.
  SignUpAndOut("ada@example.org");
  Open();
  Navigation::Instance()->Present<ClientAccountScreen>(true, Type::MailConnexion);
  Settle();
  auto form = Top<ClientAccountViewController>();
  Type(*form, "email", "ada@example.org");
  Type(*form, "password", "not-the-password");
  form->View()->SubmitButton()->OnClick.Invoke();
  ASSERT_TRUE(Pump([&] { return form->View()->TopMessageDisplayed(); }));
  EXPECT_TRUE(Matches("mail_form_error"));
}

TEST_P(AccountScreenshotTest, CreateAccountWithAFieldError) {
  Render();
  SignUpAndOut("ada@example.org");
  Open();
  Navigation::Instance()->Present<CreateAccountScreen>(true);
  Settle();
  auto create = Top<CreateAccountViewController>();
  const auto fields = create->View()->FormView().Form().Fields();
  // Matched to the fields by position, so the order must follow the form and there must be a value
  // for each field. The e-mail is the one already signed up, which the server refuses.
  const char* values[] = {"ada@example.org", "s3cret-pass", "Ada", "Lune"};
  for (size_t i = 0; i < fields.size(); ++i) static_cast<Velmo::Components::VelmoTextBox*>(fields[i].second)->Input().SetText(values[i]);
  create->View()->submitButton->OnClick.Invoke();
  // The press puts up the touch catcher at once; its removal marks the end of the request, when
  // the error can be drawn.
  ASSERT_EQ(Catchers(), 1);
  ASSERT_TRUE(Pump([&] { return Catchers() == 0; }));
  EXPECT_TRUE(Matches("create_account_error"));
}

TEST_P(AccountScreenshotTest, TheProfileWithABirthGem) {
  Render();
  SignUp("ada@example.org");
  connection->client->UpdateBirthGemId(Velmo::Gems::GemDB::Instance().data().order.front());
  // The gem comes back through the server, so the profile is opened only once the user's data
  // holds it.
  ASSERT_TRUE(Pump([] { return !UserProfile::BirthGemId().empty(); }));
  Open();
  EXPECT_TRUE(Matches("profile_gem"));
}

TEST_P(AccountScreenshotTest, TheProfileWithoutABirthGem) {
  Render();
  SignUp("ada@example.org");
  Open();
  EXPECT_TRUE(Matches("profile_no_gem"));
}

TEST_P(AccountScreenshotTest, TheProfileOfAProviderUser) {
  Render();
  PlugProviders();
  bool done = false;
  // The callback only marks the end; a failed sign-in would show as a different picture.
  googleLogger->GoogleSignIn([&](bool, const std::string&, SignInError) { done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));
  Open();
  EXPECT_TRUE(Matches("profile_provider"));
}

TEST_P(AccountScreenshotTest, TheDeletionScreen) {
  Render();
  SignUp("ada@example.org");
  Open();
  Top<ProfileAccountViewController>()->PresentDeleteAccount();
  EXPECT_TRUE(Matches("delete_account"));
}

TEST_P(AccountScreenshotTest, TheErrorPopup) {
  Render();
  SignUp("ada@example.org");
  Open();
  PresentErrorPopupOver(*Origin(), "unknown.error.please.retry");
  EXPECT_TRUE(Matches("error_popup"));
}

TEST_P(AccountScreenshotTest, TheOutdatedAlert) {
  Render();
  SignUp("ada@example.org");
  Open();
  PresentOverTop(*Origin(), AlertPopupViewController::OutdatedAlert());
  EXPECT_TRUE(Matches("alert"));
}

TEST_P(AccountScreenshotTest, TheContactForm) {
  Render();
  auto contact = ContactViewController::PresentOn(*Origin());
  Settle();
  contact->View()->emailField->Input().SetText("ada@example.org");
  EXPECT_TRUE(Matches("contact"));
}

// GoogleTest allows only letters, digits and underscores in these names, so "zh-CN" is shortened
// to "zh".
INSTANTIATE_TEST_SUITE_P(Languages, AccountScreenshotTest, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "en" : "zh"; });

}  // namespace
