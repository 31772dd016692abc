/*
 * Drives the signed-in player's profile screen: it fills a data record with texts, styles and link
 * actions, hands it to the view it creates on load, and turns taps into other account screens or a
 * selector. Most links go through the navigation controller, which opens a form chosen by type.
 * The header depends on whether the game is up to date; it is built in the constructor and built
 * again on appearance while the game is outdated. Profile changes reach the view through an event
 * registered on load and removed before unload.
 */
#include "accounts/profile_account_view_controller.h"

#include "accounts/account_analytics.h"
#include "accounts/alert_popup_view_controller.h"
#include "accounts/audio_event_ids.h"
#include "accounts/project_url.h"
#include "services/social/velmo_social.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/platform/url_opener.h"
#include "foundation/events/events_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Connect {
namespace {

using Loc::LocalisationPackageExtensions;
using Utility::ColorExtensions;
using Utility::Events::EventsManager;
using Type = ClientAccountData::Type;

std::string Term(const char* key) { return LocalisationPackageExtensions::Localized(key); }

// With no CheckGameUpToDate callback installed the game counts as up to date, so neither the
// warning header nor the alert shows.
bool GameUpToDate() { return !VelmoConnect::CheckGameUpToDate || VelmoConnect::CheckGameUpToDate(); }

// Does nothing when there is no navigation controller.
void Open(Type type) {
  if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->Present<ClientAccountScreen>(true, type);
}

// A free function, because the base constructor needs the motion before the data member, with its
// own show and hide positions, exists.
AccountPopupController::Motion FromTop() {
  AccountPopupController::Motion motion;
  motion.showFrom = UI::UIAnimationPosition::OffscreenTop;
  motion.hideTo = UI::UIAnimationPosition::OffscreenTop;
  return motion;
}

}  // namespace

ProfileAccountViewController::ProfileAccountViewController() : AccountPopupController(FromTop(), {}) {
  data.HeaderData = GetHeaderData();
  data.CardCircleText = Term("birth.gem");
  data.PrivacyLinkText = Term("privacy.security");
  // The address is looked up at the tap, so building the screen does not load the asset here.
  data.PrivacyLinkAction = [] { Engine::UrlOpener::Open(ProjectURL::Instance().Confidentiality()); };
  data.DeleteAccountLinkText = Term("account.profile.delete");
  data.DeleteAccountLinkAction = [this] { PresentDeleteAccount(); };
  data.ChangePasswordLinkText = Term("change.password");
  data.DisconnectLinkText = Term("to.disconnect");
  data.PuppetID = "PiePopupPuppet";
  data.CardButtonStyle.Text = Term("modify");
  data.CardButtonStyle.TopGradient = ColorExtensions::ToColor("#FA246E");
  data.CardButtonStyle.BottomGradient = ColorExtensions::ToColor("#C81754");
  // Applies the positions held in data over those given to the base; both are OffscreenTop by
  // default, so changing the defaults in ProfileAccountData is enough to change the motion.
  SetShowFrom(data.ShowPosition);
  SetHideTo(data.HidePosition);
}

// The up-to-date header sets the two texts only and leaves colour, size and link at their
// defaults. The outdated one sets them all, with a link that opens the companion app.
VelmoConnectHeaderData ProfileAccountViewController::GetHeaderData() {
  VelmoConnectHeaderData header;
  if (GameUpToDate()) {
    header.Title = Term("game.saved");
    header.SubTitle = Term("can.play.all.devices");
    return header;
  }
  header.Title = Term("account.save.conflict.title1");
  header.TitleColor = ColorExtensions::ToColor("#FA246E");
  header.TitleFontSize = 15;
  header.SubTitle = LocalisationPackageExtensions::Localized("account.save.conflict.text1", true);
  header.SubTitleLink = Term("account.save.conflict.link1");
  header.LinkColor = ColorExtensions::ToColor("#5F5F5F");
  header.LinkAction = [] { Sparvo::VelmoSocial::OpenSkelvaneApp(); };
  return header;
}

// Data goes in before the view is attached, and the gem is set last, once the card's canvas and
// the actions are in place.
void ProfileAccountViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  ProfileAccountView& made = UI::UIFactory::Create<ProfileAccountView>(nullptr);
  view = &made;
  made.SetData(data);
  AddSubView(made);
  // The card draws over the screen's canvas, 20 above it.
  if (auto* canvas = MainViewCanvas()) {
    Engine::GameObject& card = made.card->GetGameObject();
    made.cardCanvas = &card.AddComponent<Engine::UI::Canvas>();
    card.AddComponent<Engine::UI::GraphicRaycaster>();
    made.cardCanvas->SetOverrideSorting(true);
    UI::CanvasExtensions::DisplayOver(*made.cardCanvas, *canvas, 20);
  }
  made.OnPointerClickCloseEvent.Subscribe([] {
    if (auto navigation = VelmoConnectNavigationController::Instance()) navigation->DismissAll(true);
  });
  made.circleDotAction = [this] { PresentBirthDateSelector(); };
  made.signOutAction = [this] { PresentSignout(); };
  made.modifyAccountAction = [this] { PresentModifyAccount(); };
  made.modifyPasswordAction = [this] { PresentModifyPassword(); };
  made.SetGem();
  // The handler holds a Ref and tests it, so an event that arrives after the view is destroyed is
  // ignored.
  Engine::Ref<ProfileAccountView> target(&made);
  EventsManager::RegisterEvent<UserInfoDidChangeEvent>(kListenerGroup, [target](const void*, const UserInfoDidChangeEvent& e) {
    if (target) target->UpdateUserProfile(e);
  });
}

// A layout may be asked for before ViewDidLoad has made the view; it is then skipped.
void ProfileAccountViewController::SetLayout() {
  if (view) view->SetLayout();
}

// An up-to-date game returns early and leaves checkGameVersion set, so a later appearance can
// still raise the alert.
void ProfileAccountViewController::ViewDidAppear() {
  AccountPopupController::ViewDidAppear();
  if (!VelmoConnect::CheckGameUpToDate || VelmoConnect::CheckGameUpToDate()) return;
  if (checkGameVersion) {
    // Cleared before the alert is presented, so the screen's next appearance does not raise it
    // again.
    checkGameVersion = false;
    PresentOutdatedAppWarning();
  }
  // The header from the constructor may predate the check, so it is rebuilt; the layout follows
  // because the new texts can need another height.
  data.HeaderData = GetHeaderData();
  view->SetHeaderData(data.HeaderData);
  view->SetLayout();
}

void ProfileAccountViewController::ViewWillUnload() { EventsManager::UnregisterEvents(kListenerGroup); }

// This controller is passed twice, the second time as the delegate whose OnDateSelected receives
// the choice.
void ProfileAccountViewController::PresentBirthDateSelector() {
  AudioEventIds::PlayIfSet(AudioEventIds::Tick);
  VelmoConnectNavigationController::PresentSelector(*this, *this);
}

// The id is stored first, since SetGem is not given it.
void ProfileAccountViewController::OnDateSelected(const std::string& id) {
  VelmoConnect::Proxy().UpdateBirthGemId(id);
  if (view) view->SetGem();
}

// The analytics action is static state shared by the account screens, so it is set before the next
// screen opens.
void ProfileAccountViewController::PresentSignout() {
  AccountAnalytics::accountAction = AccountAnalytics::AccountAction::signout;
  Open(Type::Signout);
}

void ProfileAccountViewController::PresentModifyPassword() {
  AccountAnalytics::accountAction = AccountAnalytics::AccountAction::changepass;
  Open(Type::ModifyPassword);
}

// Leaves the analytics action as it was, unlike the other forms opened here.
void ProfileAccountViewController::PresentModifyAccount() { Open(Type::ModifyUserInfo); }

void ProfileAccountViewController::PresentDeleteAccount() {
  AccountAnalytics::accountAction = AccountAnalytics::AccountAction::delete_;
  Open(Type::DeleteAccount);
}

void ProfileAccountViewController::PresentOutdatedAppWarning() {
  PresentOverTop(*this, AlertPopupViewController::OutdatedAlert());
}

}  // namespace Velmo::Connect
