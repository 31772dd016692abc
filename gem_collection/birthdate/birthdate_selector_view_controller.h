#pragma once
// BirthdateSelectorViewController: the birth-date gem picker. Two looping wheels choose a day
// and a month (they open on the game clock's today); validating fills a circle for 2 s, and
// when it is full the card of the gem born on that date opens over the picker. Dragging a
// wheel meanwhile stops the fill and opens nothing. The gem goes to the party that opened the
// picker through IBirthGemSelectorLogicDelegate.
//
// With AllowPlayWithThisGem (the default) the card is the gem tab's card of the gem as a
// birthstone, and the delegate hears the gem as the card opens; otherwise the card's
// "update.profile" button reports it and then closes everything the picker's presenter shows.
//
// The account profile opens it through VelmoConnect::PresentBirthdateSelectorDelegate:
//   BirthdateSelectorViewController::PresentOver(profileScreen, &profileLogic);
#include <memory>

#include "gem_collection/birthdate/birthdate_selector_view.h"
#include "gems/catalogue/gem_infos.h"
#include "services/accounts/velmo_connect.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Glyptar {

class BirthdateSelectorViewController : public UI::UIViewController,
                                        public UI::TransitioningDelegate,
                                        public BirthdateSelectorView::IBirthdayGemDelegate {
 public:
  BirthdateSelectorViewController();

  // A new picker reporting to `logic` (may be null; not owned), presented over `presenter`, animated.
  static std::shared_ptr<BirthdateSelectorViewController> PresentOver(UI::UIViewController& presenter,
                                                                      Connect::IBirthGemSelectorLogicDelegate* logic);

  void SetBirthSelectionDelegate(Connect::IBirthGemSelectorLogicDelegate* logic) { birthSelectionDelegate = logic; }
  bool AllowPlayWithThisGem = true;
  // The gem of the last date computed; null before and after a date without a gem.
  const Gems::GemInfos* BirthdateGemInfos() const { return birthdateGemInfos; }
  BirthdateSelectorView* View() const { return birthdateSelectorView.Get(); }

  void ViewDidLoad() override;
  void ViewDidAppear() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  bool TryComputeBirthdateGemInfosFromDate(int day, int month) override;
  void PresentBirthdateGem() override;

  // The first main-pack gem, in catalogue order, born on that day; null for none.
  static const Gems::GemInfos* GetBirthdateGemAt(int month, int day);
  static int ExtractMonth(const Engine::DateTime& date);
  static int ExtractDay(const Engine::DateTime& date);

 private:
  void ShowFromBottomAnimation(Callback completion);
  void HideFromBottomAnimation(Callback completion);

  Engine::Ref<BirthdateSelectorView> birthdateSelectorView;
  const Gems::GemInfos* birthdateGemInfos = nullptr;
  Connect::IBirthGemSelectorLogicDelegate* birthSelectionDelegate = nullptr;
};

}  // namespace Velmo::Glyptar
