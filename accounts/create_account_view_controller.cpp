/*
 * Takes a registration from the filled form to a signed-in session. The constructor fills one
 * record with fields, links and actions before a view exists; ViewDidLoad builds the view and
 * gives it a copy, and ViewWillAppear lays that view out, so loading must come first. A submitted
 * form reaches SignUp, which chains two service calls and ends at the profile screen, at a field
 * error or at a popup. The touch catcher and the button's loading state span both calls.
 */
#include "accounts/create_account_view_controller.h"

#include "accounts/account_analytics.h"
#include "accounts/client_account_data.h"
#include "accounts/client_account_view_controller.h"
#include "accounts/project_url.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "foundation/localisation/localization_manager.h"
#include "services/accounts/velmo_connect.h"
#include "services/accounts/velmo_connect_error.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Connect {
namespace {

using Components::FormField;
using Components::PayloadText;
using Components::VelmoForm;

std::string Term(const char* key) { return Loc::LocalizationManager::Localize(key); }

}  // namespace

CreateAccountViewController::CreateAccountViewController() : AccountPopupController({}, {}) {
  data.HeaderData.SubTitle = Term("got.velmo.account");
  data.HeaderData.SubTitleLink = Term("registerpage.signin");
  data.HeaderData.LinkAction = [] {
    if (auto navigation = VelmoConnectNavigationController::Instance())
      navigation->Present<ClientAccountScreen>(true, ClientAccountData::Type::MailConnexion);
  };
  // The keys tie several steps together: SignUp copies the payload under them, reads the e-mail
  // and password back by them, and SetFieldError finds a refused field by them. The order here is
  // also the order down the column.
  data.FormData.Fields = std::vector<std::pair<std::string, FormField*>>{
      {AccountApiFormKeys::Email, &FormField::MailField("email", "")},
      {AccountApiFormKeys::Password, &FormField::PasswordField("password")},
      {AccountApiFormKeys::FirstName, &FormField::TextField("first.name", "")},
      {AccountApiFormKeys::LastName, &FormField::TextField("last.name", "")}};
  data.FormData.SubmitAction = [this](const VelmoForm::Payload& payload, UI::VelmoButton* button) { SignUp(payload, button); };
  data.FormData.ErrorAction = [this](const std::vector<VelmoForm::ErrorField>& fields) {
    // The view is null until ViewDidLoad, and an error entry may carry no field, so both are
    // tested before scrolling to the first one.
    if (view && !fields.empty() && fields.front().Field) view->ScrollTo(*fields.front().Field);
  };
  data.CguLinkAction = [] { Engine::UrlOpener::Open(ProjectURL::Instance().TermOfUse()); };
  data.PolicyLinkAction = [] { Engine::UrlOpener::Open(ProjectURL::Instance().Confidentiality()); };
}

void CreateAccountViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  CreateAccountView& made = UI::UIFactory::Create<CreateAccountView>(nullptr);
  view = &made;
  made.SetData(data);
  AddSubView(made);
  made.OnPointerClickCloseEvent.Subscribe([] {
    if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Dismiss(true);
  });
}

void CreateAccountViewController::ViewWillAppear() { view->SetLayout(); }

void CreateAccountViewController::SignUp(const VelmoForm::Payload& payload, UI::VelmoButton* button) {
  // Goes up before the request starts. A failed CreateAccount takes it down; a successful one
  // leaves it up for the sign-in that follows, whose own branch takes it down.
  UI::UIViewController::AddGlobalCatch(nullptr);
  if (button) button->StartLoading();
  SignUpPayload values;
  for (const auto& [key, value] : payload) values[key] = PayloadText(payload, key);
  values[AccountApiFormKeys::NewsletterConsent] = AccountAnalytics::newsletterConsent ? "True" : "False";
  // Copied out because the sign-in may run after this function has returned.
  const std::string email = values[AccountApiFormKeys::Email], password = values[AccountApiFormKeys::Password];
  const bool consent = values[AccountApiFormKeys::NewsletterConsent] == "True";
  // The service may answer after the popup has closed; a weak pointer lets the callbacks notice
  // that without keeping the controller alive.
  std::weak_ptr<UI::UIViewController> weakSelf = shared_from_this();
  Engine::Ref<UI::VelmoButton> pressed(button);
  // Hands the outcome to StopLoading when there is a button, so the loading state ends with it;
  // without a button the branch runs at once.
  const auto afterRing = [pressed](std::function<void()> branch) {
    if (pressed) pressed->StopLoading(std::move(branch));
    else branch();
  };
  const auto self = [weakSelf] { return std::static_pointer_cast<CreateAccountViewController>(weakSelf.lock()); };

  VelmoConnect::EmailLogger().CreateAccount(values, [=](bool success, const std::string& message, SignUpError error) {
    AccountAnalytics::accountAction = AccountAnalytics::AccountAction::signup;
    if (!success) {
      afterRing([=] {
        // Comes before the test of the screen, so touches are released even when the controller
        // has gone.
        UI::UIViewController::CleanGlobalCatch();
        auto screen = self();
        if (!screen) return;
        bool unexpected = false;
        std::optional<std::string> field;
        // Fills unexpected and field besides returning the key, so it must run before they are
        // read. An expected refusal then logs (true, true), an unexpected one (false, true).
        const std::string key = VelmoConnectError::GetSignUpErrorMessage(error, unexpected, field);
        AccountAnalytics::LogSignUp(!unexpected, true);
        if (unexpected)
          Engine::Debug::LogError("Sign Up using MailSignUp encountered an error (" + ErrorName(error) + "): " + message);
        // The field takes finished text, hence Term; the popup is given the key itself.
        if (field) screen->view->SetFieldError(*field, Term(key.c_str()));
        else PresentErrorPopupOver(*screen, key);
      });
      return;
    }
    // Stored once the account exists, from the value sent with the request rather than the current
    // one.
    AccountAnalytics::newsletterConsent = consent;
    VelmoConnect::EmailLogger().EmailSignIn(email, password, [=](bool signedIn, const std::string& signInMessage,
                                                                 SignInError signInError) {
      AccountAnalytics::accountAction = AccountAnalytics::AccountAction::signin;
      afterRing([=] {
        UI::UIViewController::CleanGlobalCatch();
        auto screen = self();
        if (!screen) return;
        if (signedIn) {
          AccountAnalytics::LogSignUp(true, false);
          if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Present<ProfileScreen>(true);
          return;
        }
        bool unexpected = false;
        std::optional<std::string> field;
        const std::string key = VelmoConnectError::GetSignInErrorMessage(signInError, unexpected, field);
        AccountAnalytics::LogSignUp(!unexpected, true);
        // Unlike the sign-up branch, this logs expected errors too. The account is already
        // registered here; only the session is lacking.
        Engine::Debug::LogError("Sign In using MailSignUp encountered an error (" + ErrorName(signInError) +
                                "): " + signInMessage);
        PresentErrorPopupOver(*screen, key);
      });
    });
  });
}

}  // namespace Velmo::Connect
