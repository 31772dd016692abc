#pragma once
// SigninAccountViewController: the root of the account screens for a player who is not signed
// in: the carousel, a button per plugged-in provider, the e-mail registration and sign-in, and
// the newsletter opt-out box. It drops in from the top over a blurred screen.
#include <functional>

#include "accounts/account_analytics.h"
#include "accounts/account_popup_controller.h"
#include "accounts/signin_account_view.h"
#include "engine/core/object.h"
#include "services/accounts/account_backend.h"
#include "ui/collection/ui_collection_view_data_source.h"

namespace Velmo::Connect {

class SigninAccountViewController : public AccountPopupController,
                                    public UI::IUICollectionViewDataSource,
                                    public UI::IUICollectionViewDelegate {
 public:
  using LoggerDelegate = std::function<void(SignInCallback)>;

  SigninAccountViewController();

  SigninAccountView* View() const { return view.Get(); }
  const SigninAccountData& Data() const { return data; }
  bool Initialized() const { return initialized; }

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void SetLayout() override;

  void PresentMailRegistration(bool animated);
  void PresentMailConnexion(bool animated);
  // A provider's sign-in; a tap while another provider sign-in waits is ignored.
  void SignInWithProvider(UI::VelmoButton* button, const LoggerDelegate& loggerDelegate,
                          AccountAnalytics::AccountMethod accountMethod, bool addGlobalCatch);

  int32_t NumberOfSections(UI::UICollectionView& collection) override;
  Engine::Vector2 ItemSizeFor(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  int32_t NumberOfItemsInSection(UI::UICollectionView& collection, int32_t sectionIndex) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidScrollOverItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}

 private:
  bool IsCarousel(const UI::UICollectionView& collection) const;
  // Whether the opt-out box is unticked.
  bool Consent() const;

  SigninAccountData data;
  Engine::Ref<SigninAccountView> view;
  bool initialized = false;
  bool providerSignInWaiting = false;
};

}  // namespace Velmo::Connect
