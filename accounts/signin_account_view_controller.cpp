/*
 * Fills one SigninAccountData in the constructor with texts, carousel tiles and the opt-out box,
 * completes it in ViewDidLoad with a button per plugged-in logger, then hands it to the view and
 * serves the carousel from the same data. The mail buttons record the choice in the shared
 * AccountAnalytics values and move on through the current navigation stack. The provider buttons
 * go through SignInWithProvider, which lets one request wait at a time and turns its answer into
 * the profile screen, an error popup or nothing. The opt-out box is read afresh whenever one of
 * these paths needs the consent.
 */
#include "accounts/signin_account_view_controller.h"

#include "accounts/account_sprites.h"
#include "accounts/audio_event_ids.h"
#include "accounts/client_account_view_controller.h"
#include "accounts/font_styles_keys.h"
#include "accounts/project_url.h"
#include "accounts/velmo_connect_form_field.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "engine/platform/url_opener.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/util/color_extensions.h"
#include "services/accounts/velmo_connect.h"
#include "services/accounts/velmo_connect_error.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::Connect {
namespace {

using Utility::ColorExtensions;
using Method = AccountAnalytics::AccountMethod;

std::string Term(const char* key) { return Loc::LocalizationManager::Localize(key); }

AccountPopupController::Motion DropFromTop() {
  AccountPopupController::Motion motion;
  motion.showFrom = UI::UIAnimationPosition::OffscreenTop;
  motion.hideTo = UI::UIAnimationPosition::OffscreenTop;
  return motion;
}

// A null `icon` gives a text-only button: IconActive stays false and no sprite is loaded. With an
// icon, the sprites are registered before the load that looks one up by name.
UI::ButtonStyleData Style(const char* key, const char* top, const char* bottom, const char* icon) {
  UI::ButtonStyleData style;
  style.Text = Term(key);
  style.TopGradient = ColorExtensions::ToColor(top);
  style.BottomGradient = ColorExtensions::ToColor(bottom);
  style.IconActive = icon != nullptr;
  if (icon) {
    AccountSprites::Register();
    style.Icon = UI::PackagedSprites::Load(icon);
  }
  return style;
}

// The switch has no default, so compilers can warn when a new method is added without a name here.
// A value outside the enum falls through to "Unknown".
const char* MethodName(Method method) {
  switch (method) {
    case Method::Facebook: return "Facebook";
    case Method::Apple: return "Apple";
    case Method::Google: return "Google";
    case Method::MailSignIn: return "MailSignIn";
    case Method::MailSignUp: return "MailSignUp";
  }
  return "Unknown";
}

SigninAccountData MakeData() {
  SigninAccountData data;
  // The ids "CGU" and "POLICY" passed into the text are the same ones the two link actions below
  // carry, so a renamed id has to change in both places. The URLs are looked up when a link is
  // tapped, not when the data is built.
  data.NewsletterTopText = Loc::LocalizationManager::Localize("accept.terms.policy.mailing", "#3EA463", "CGU", "POLICY");
  data.NewsletterCguLinkAction = {"CGU", [] { Engine::UrlOpener::Open(ProjectURL::Instance().TermOfUse()); }, nullptr};
  data.NewsletterPolicyLinkAction = {"POLICY", [] { Engine::UrlOpener::Open(ProjectURL::Instance().Confidentiality()); },
                                     nullptr};
  data.NewsletterCheckboxField = &VelmoConnectFormField::NewsletterCheckboxField("check.optout.newsletter");
  data.AboveMailButtonText = Term("got.velmo.account");
  AccountSprites::Register();
  data.AccountCarouselData.DotsColorOn = ColorExtensions::ToColor("#FA246E");
  data.AccountCarouselData.DotsColorOff = ColorExtensions::ToColor("#DDDDDD");
  // The number picks the sprite and both texts of a tile: 1 gives account_carousel_img_1,
  // signin.carousel.title.1 and signin.carousel.text.1. A further tile needs all three under its
  // number as well as an entry in this list.
  for (int n : {1, 2}) {
    const std::string i = std::to_string(n);
    data.AccountCarouselData.AccountCarouselTileDatas.push_back(
        {UI::PackagedSprites::Load("account_carousel_img_" + i), Term(("signin.carousel.title." + i).c_str()),
         Term(("signin.carousel.text." + i).c_str()), ColorExtensions::ToColor("#FA246E"),
         ColorExtensions::ToColor("#757575")});
  }
  // The style for signing in with an existing mail account is set only when mail sign-in is
  // plugged in, the same condition that adds the mail registration button in ViewDidLoad.
  if (VelmoConnect::EmailLoggerSlot) {
    UI::ButtonStyleData mail = Style("connexion.with.email", "#FFFFFF", "#F0EBEB", nullptr);
    mail.TextColor = ColorExtensions::ToColor("#3EA463");
    data.EmailConnexionButtonStyle = mail;
  }
  return data;
}

}  // namespace

// MakeData runs here, so the opt-out box exists, and Consent() can read it, before ViewDidLoad
// builds the view.
SigninAccountViewController::SigninAccountViewController() : AccountPopupController(DropFromTop(), {}), data(MakeData()) {}

bool SigninAccountViewController::Consent() const {
  // The box is an opt-out, hence the negation: ticked gives false, unticked gives true. A missing
  // box also counts as consent.
  return !(data.NewsletterCheckboxField && data.NewsletterCheckboxField->Checked());
}

void SigninAccountViewController::ViewDidLoad() {
  // Both lists are emptied first, so loading again does not double the buttons. Each block below
  // pushes one style and one action together, which keeps index i of both lists on the same
  // button; a new provider must do the same.
  data.ConnexionButtonStyles.clear();
  data.ConnexionButtonActions.clear();
  data.ConnexionButtonStyles.reserve(4);
  data.ConnexionButtonActions.reserve(4);
  if (VelmoConnect::EmailLoggerSlot) {
    data.ConnexionButtonStyles.push_back(Style("registration.with.email", "#72D997", "#3EA463", nullptr));
    data.ConnexionButtonActions.push_back([this](UI::VelmoButton*) { PresentMailRegistration(true); });
  }
  if (VelmoConnect::FacebookLogger) {
    data.ConnexionButtonStyles.push_back(Style("continue.with.facebook", "#5890FF", "#4673CC", "facebook_icon"));
    data.ConnexionButtonActions.push_back([this](UI::VelmoButton* button) {
      // The logger is read from VelmoConnect when the tap starts the sign-in, not captured at
      // load, so it must still be plugged in at that time.
      SignInWithProvider(button, [](SignInCallback callback) { VelmoConnect::FacebookLogger->FacebookSignIn(std::move(callback)); },
                         Method::Facebook, true);
    });
  }
  if (VelmoConnect::GoogleLogger) {
    data.ConnexionButtonStyles.push_back(Style("continue.with.google", "#FA246E", "#CD0147", "google_icon"));
    data.ConnexionButtonActions.push_back([this](UI::VelmoButton* button) {
      SignInWithProvider(button, [](SignInCallback callback) { VelmoConnect::GoogleLogger->GoogleSignIn(std::move(callback)); },
                         Method::Google, false);
    });
  }
  MainView().SetBackgroundActive(false);
  SigninAccountView& made = UI::UIFactory::Create<SigninAccountView>(nullptr);
  view = &made;
  // The view gets the data only after the button lists are complete.
  made.SetData(data);
  AddSubView(made);
  made.CarouselView().SetCollectionDataSource(this);
  made.CarouselView().SetCollectionEventDelegate(this);
  // The close button asks for the current stack at the time of the tap and does nothing when there
  // is none.
  made.OnPointerClickCloseEvent.Subscribe([] {
    if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Dismiss(true);
  });
  made.mailConnexionAction = [this] { PresentMailConnexion(true); };
}

void SigninAccountViewController::ViewWillAppear() { initialized = true; }

void SigninAccountViewController::SetLayout() {
  if (view) view->SetLayout();
}

void SigninAccountViewController::PresentMailRegistration(bool animated) {
  AccountAnalytics::accountAction = AccountAnalytics::AccountAction::signup;
  AccountAnalytics::accountMethod = Method::MailSignUp;
  // The consent is stored before leaving this screen, since the box belongs to it: a ticked box
  // stores false for the registration that follows.
  AccountAnalytics::newsletterConsent = Consent();
  if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Present<CreateAccountScreen>(animated);
}

void SigninAccountViewController::PresentMailConnexion(bool animated) {
  AccountAnalytics::accountAction = AccountAnalytics::AccountAction::signin;
  AccountAnalytics::accountMethod = Method::MailSignIn;
  AccountAnalytics::newsletterConsent = Consent();
  if (auto navigation = VelmoConnectNavigationController::Instance())
    navigation->Present<ClientAccountScreen>(animated, ClientAccountData::Type::MailConnexion);
}

// Starts one provider request and handles its answer. The order matters: the two refusals come
// before any state changes, so a refused tap leaves no waiting flag, catch or loading button
// behind.
void SigninAccountViewController::SignInWithProvider(UI::VelmoButton* button, const LoggerDelegate& loggerDelegate,
                                                     Method accountMethod, bool addGlobalCatch) {
  if (providerSignInWaiting) return;
  if (Engine::Net::InternetReachability() == Engine::Net::NetworkReachability::NotReachable) {
    PresentErrorPopupOver(*this, VelmoConnectError::InternetRequired);
    return;
  }
  providerSignInWaiting = true;
  if (addGlobalCatch) UI::UIViewController::AddGlobalCatch(nullptr);
  if (button) button->StartLoading();
  AccountAnalytics::accountMethod = accountMethod;
  // The controller is held weakly because the answer can arrive after this screen has gone; a
  // strong capture would keep it alive until the provider replies.
  std::weak_ptr<UI::UIViewController> weakSelf = shared_from_this();
  Engine::Ref<UI::VelmoButton> pressed(button);
  loggerDelegate([weakSelf, pressed, accountMethod, addGlobalCatch](bool success, const std::string& message,
                                                                   SignInError error) {
    auto branch = [weakSelf, accountMethod, addGlobalCatch, success, message, error] {
      // The catch is removed before the check that the controller still exists. The other way
      // round, an answer to a closed screen would leave the catch in place.
      if (addGlobalCatch) UI::UIViewController::CleanGlobalCatch();
      auto self = std::static_pointer_cast<SigninAccountViewController>(weakSelf.lock());
      if (!self) return;
      // Cleared for every outcome, cancellation included, so the provider buttons respond again.
      self->providerSignInWaiting = false;
      if (success) {
        AccountAnalytics::LogSignIn(true, false);
        // The consent sent here is the box's state when the answer arrives, not when the button
        // was tapped.
        VelmoConnect::Proxy().UpdateNewsletterConsent(self->Consent());
        if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Present<ProfileScreen>(true);
        return;
      }
      // A player who cancels gets no popup and no log entry.
      if (error == SignInError::Aborted) return;
      bool unexpected = false;
      std::optional<std::string> field;
      const std::string key = VelmoConnectError::GetSignInErrorMessage(error, unexpected, field);
      // A success is logged above as (true, false), an expected error here as (true, true) and an
      // unexpected one as (false, true). Only the unexpected kind also goes to the error log, with
      // the provider's own message; the player sees the text for `key` in each case.
      AccountAnalytics::LogSignIn(!unexpected, true);
      if (unexpected)
        Engine::Debug::LogError(std::string("Sign in using ") + MethodName(accountMethod) + " encountered an error (" +
                                ErrorName(error) + "): " + message);
      PresentErrorPopupOver(*self, key);
    };
    // With a button, the outcome is handed to StopLoading as its callback; without one it runs at
    // once. Either way the flag and the catch are released inside `branch`, so it must not be
    // skipped.
    if (pressed) pressed->StopLoading(branch);
    else branch();
  });
}

bool SigninAccountViewController::IsCarousel(const UI::UICollectionView& collection) const {
  // Collections are told apart by address. Before ViewDidLoad there is no view, so the answer is
  // false and the data source methods that ask report zero sections, items and size.
  return view && &view->CarouselView().Collection() == &collection;
}

int32_t SigninAccountViewController::NumberOfSections(UI::UICollectionView& collection) {
  return IsCarousel(collection) ? 1 : 0;
}

Engine::Vector2 SigninAccountViewController::ItemSizeFor(UI::UICollectionView& collection, const UI::IndexPath&) {
  if (!IsCarousel(collection)) return {0, 0};
  // Tiles take 82% of the popup's width and the collection's full height: a popup 400 wide gives
  // tiles 328 wide.
  return {0.82f * UI::Extensions::Width(*view->popupContainer), UI::Extensions::Height(collection.RectFrame())};
}

int32_t SigninAccountViewController::NumberOfItemsInSection(UI::UICollectionView& collection, int32_t) {
  return IsCarousel(collection) ? static_cast<int32_t>(data.AccountCarouselData.AccountCarouselTileDatas.size()) : 0;
}

UI::UICollectionViewCell& SigninAccountViewController::CellForItemAt(UI::UICollectionView& collection,
                                                                     const UI::IndexPath& indexPath) {
  auto& cell = collection.DequeueCell<AccountCarouselCollectionViewCell>(indexPath);
  cell.SetStyles(FontStylesKeys::TopMessage_Colored, FontStylesKeys::SubTitle_Colored);
  // at() throws on an index beyond the tile list, so the item count reported above must stay tied
  // to the same vector.
  cell.SetData(data.AccountCarouselData.AccountCarouselTileDatas.at(indexPath.Item));
  return cell;
}

void SigninAccountViewController::DidScrollOverItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) {
  if (!IsCarousel(collection)) return;
  Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down);
  AudioEventIds::PlayIfSet(AudioEventIds::Scroll);
  // The item index doubles as the dot index, as there is one section.
  view->CarouselView().UpdateDot(indexPath.Item);
}

}  // namespace Velmo::Connect
