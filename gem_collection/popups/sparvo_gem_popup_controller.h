#pragma once
// SparvoGemPopupController: the game's gem cards, one factory per use. Each factory returns a
// new card with its data set; the caller presents it (presenter.Present(card, true)). A gem id
// the catalogue lacks throws (the catalogue's lookup).
//
// Besides the card, it keeps the time the player spends on the card (play time, between each
// appearance and the next disappearance) for the close event, reveals its gem when the gem
// gets unlocked while the card exists (at the card's next appearance), opens the artworks made
// with a gem, and gates a button behind a rewarded video.
#include <functional>
#include <memory>
#include <string>

#include "data/rows/messages.h"
#include "gem_collection/card/gem_popup_controller.h"
#include "gem_collection/popups/sparvo_gem_popup_data.h"
#include "gems/catalogue/gem_infos.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {

class SparvoGemPopupController : public Glyptar::GemPopupController {
 public:
  enum class GemPopupAnimationType { PopupTransition = 0, GiftTransition = 1 };
  using ButtonAction = std::function<void(UI::VelmoButton&)>;
  // Changes the data at every reload, before the view takes it.
  using DataUpdater = std::function<void(SparvoGemPopupData&)>;

  static constexpr const char* TextFontStyle = "ScriptLargeOutline_Colored";
  static constexpr const char* ButtonFontStyle = "ScriptLarge";
  static constexpr const char* RewardedPlacement = "DailyGemCollected";

  // The special gem of a gem-index level: name / symbolism / month-day, the info button.
  static std::shared_ptr<SparvoGemPopupController> SpecialGemPopup(const std::string& gemId);
  static std::shared_ptr<SparvoGemPopupController> SpecialGemPopup(const Gems::GemInfos& gemInfos);
  // A gem of the gem tab (or the birthstone of the birth-date picker): the info button only when
  // unlocked, the emboss when not, and "play.with.this.gem" under the card.
  static std::shared_ptr<SparvoGemPopupController> GlyptarGemPopup(const std::string& gemId, bool isUnlockAsset);
  static std::shared_ptr<SparvoGemPopupController> GlyptarGemPopup(const Gems::GemInfos& gemInfos, bool isUnlockAsset,
                                                                   bool isBirthstone);
  // The library's gem of the day; collectAction runs once the player collected it.
  static std::shared_ptr<SparvoGemPopupController> InfoDailyGemPopup(const std::string& gemId, std::function<void()> collectAction);
  static std::shared_ptr<SparvoGemPopupController> InfoDailyGemPopup(const Gems::GemInfos& gemInfos,
                                                                     std::function<void()> collectAction);
  // The birth gem: the info button and "update.profile" running buttonAction.
  static std::shared_ptr<SparvoGemPopupController> BirthdateGemPopup(const Gems::GemInfos& gemInfos,
                                                                     std::function<void()> buttonAction);
  // A gem long-pressed in the game's tray, on "GAME_FRONT".
  static std::shared_ptr<SparvoGemPopupController> ShopGemPopup(const std::string& gemId);
  static std::shared_ptr<SparvoGemPopupController> ShopGemPopup(const Gems::GemInfos& gemInfos);
  // A daily gem whose "collect.your.gem" button runs buttonAction (behind a rewarded video once a
  // daily gem was shown before).
  static std::shared_ptr<SparvoGemPopupController> DailyGemPopup(const std::string& gemId, std::function<void()> buttonAction);
  static std::shared_ptr<SparvoGemPopupController> DailyGemPopup(const Gems::GemInfos& gemInfos,
                                                                 std::function<void()> buttonAction);

  // Opens the artworks made with the gem over the card.
  static void PlayWithThisGem(SparvoGemPopupController& controller, const Gems::GemInfos& gemInfos);
  // A button action that shows a rewarded video and runs the callback only once it completed;
  // a failure offers retry or cancel.
  static ButtonAction GetActionWithFullscreenAd(std::function<void()> callback);

  SparvoGemPopupController();
  ~SparvoGemPopupController() override;

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  void ViewDidAppear() override;
  void ViewWillDisappear() override;
  void ViewWillUnload() override;
  void ShowAnimation(Callback callback) override;
  // The game's sheet, with the callback as both the close and the validate action.
  std::shared_ptr<Glyptar::GemDescriptionData> GetDefaultGemDescriptionData(std::function<void()> callback) override;

  void UpdateAnalytics();
  void ReloadData();
  void OnGemsUnlocked(const GemsUnlockedMessage& message);
  void SetDynamicDataUpdater(DataUpdater updater) { dynamicDataUpdater = std::move(updater); }
  void SetShowAnimationType(GemPopupAnimationType type) { ShowAnimationType = type; }
  void PopupTransitionAnimation(Callback callback);
  void GiftShowAnimation(Callback callback);
  // UpdateAnalytics, then the base presentation.
  void Present(const std::shared_ptr<UI::UIViewController>& controller, bool animated, Callback callback = nullptr);

  SparvoGemPopupData& Data() const { return static_cast<SparvoGemPopupData&>(*data); }
  const Gems::GemInfos& GetGemInfos() const { return *Data().GemInfos; }
  GemPopupAnimationType GetShowAnimationType() const { return ShowAnimationType; }
  int64_t CumulatedFocusPopupTime() const { return analytics_cumulatedFocusPopupTime; }
  const std::string& PreviousControllerName() const { return analytics_previousControllerName; }
  bool IsDirty() const { return dirty; }

 protected:
  Glyptar::GemPopupView& MakeView() override;

 private:
  static std::shared_ptr<SparvoGemPopupController> Make(const Gems::GemInfos& gemInfos);
  // Shows the gem's description sheet over the card (the info button's action).
  void ShowDefaultDescription();
  void ShowShopDescription(float bottomMargin);
  // The gem of the day's sheet: the check collects the gem, which then flies into the gem tab.
  void ShowCollectDescription(std::function<void()> collectAction);

  GemPopupAnimationType ShowAnimationType = GemPopupAnimationType::PopupTransition;
  std::string analytics_previousControllerName;
  int64_t analytics_cumulatedFocusPopupTime = 0;
  int64_t analytics_lastFocusPopupTime = 0;
  bool sparvoInitialized = false;
  bool dirty = false;
  DataUpdater dynamicDataUpdater;
  UI::MessageCallback<GemsUnlockedMessage> onGemsUnlocked_{[this](const GemsUnlockedMessage& m) { OnGemsUnlocked(m); }};
};

}  // namespace Velmo::Sparvo
