// The gem card factories: the texts, buttons and settings of each use of a card.
#include "data/progression/user_progression.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/calendar_extensions.h"
#include "foundation/util/string_utility_extensions.h"
#include "gem_collection/card/gem_card_sprites.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "gems/catalogue/gem_db.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/packaged_sprites.h"

namespace Velmo::Sparvo {

namespace {

using Analytics::VelmoAnalyticsEvents;
using Loc::LocalisationPackageExtensions;
using Utility::StringUtilityExtensions;
using Card = SparvoGemPopupController;

// The key is looked up first and the first letter of the localised text is raised afterwards, so
// the key itself reaches the lookup unchanged.
std::string Capitalized(const std::string& key) {
  return StringUtilityExtensions::CapitalizeFirstLetter(LocalisationPackageExtensions::Localized(key));
}
std::string Name(const Gems::GemInfos& gem) { return Capitalized(gem.name); }
std::string Symbolism(const Gems::GemInfos& gem) { return Capitalized(gem.symbolism()); }
// The calendar helper is given the birthday as stored, and its text is used as it comes, without
// the capitalising that Name and Symbolism go through.
std::string MonthDay(const Gems::GemInfos& gem) {
  return CalendarExtensions::ToStringInActualOrGregorianCalendar(gem.birthday, "M");
}

void SetTopTexts(SparvoGemPopupData& data, std::string title, std::string subtitle) {
  data.Title = std::move(title);
  data.TitleFontStyleKey = Card::TextFontStyle;
  data.Subtitle = std::move(subtitle);
  data.SubtitleFontStyleKey = Card::TextFontStyle;
}
void SetBottomTexts(SparvoGemPopupData& data, std::string title, std::string subtitle) {
  data.BottomTitle = std::move(title);
  data.BottomTitleFontStyleKey = Card::TextFontStyle;
  data.BottomSubtitle = std::move(subtitle);
  data.BottomSubtitleFontStyleKey = Card::TextFontStyle;
}

// The text is localised but not capitalised, unlike gem names. The action is taken by value and
// moved in, so the button owns its callback and whatever that captures.
Glyptar::GemPopupButtonData Button(const std::string& key, Card::ButtonAction action, bool adIcon = false) {
  Glyptar::GemPopupButtonData button;
  button.Action = std::move(action);
  button.Style.Text = LocalisationPackageExtensions::Localized(key);
  button.Style.FontStyleKey = Card::ButtonFontStyle;
  if (adIcon) {
    // Register runs before Load, so the icon is looked up by its configured name only once the
    // card sprites are registered. Buttons without an ad icon skip both steps and leave the icon
    // fields at their defaults.
    Glyptar::GemCardSprites::Register();
    button.Style.Icon = UI::PackagedSprites::Load(Facade::gemCardConfig().adIcon());
    button.Style.IconOption = UI::VelmoButton::IconOption::Left;
  }
  return button;
}

// The card's name / symbolism / month-day texts.
void SetGemTexts(SparvoGemPopupData& data, const Gems::GemInfos& gem) {
  SetTopTexts(data, Name(gem), Symbolism(gem));
  SetBottomTexts(data, MonthDay(gem), "");
}

}  // namespace

// The common start of every factory. SetData comes before the card is returned because the
// factories then fill in texts and buttons through card->Data().
std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::Make(const Gems::GemInfos& gemInfos) {
  auto card = std::make_shared<SparvoGemPopupController>();
  auto data = std::make_shared<SparvoGemPopupData>();
  // Only the address is stored, so the record must outlive the card. Passing a temporary GemInfos
  // to a factory would leave this pointer dangling.
  data->GemInfos = &gemInfos;
  card->SetData(data);
  return card;
}

std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::SpecialGemPopup(const std::string& gemId) {
  return SpecialGemPopup(Gems::GemDB::GetGemInfos(gemId));
}
std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::SpecialGemPopup(const Gems::GemInfos& gemInfos) {
  auto card = Make(gemInfos);
  SparvoGemPopupData& data = card->Data();
  SetGemTexts(data, gemInfos);
  // The card holds the data and the data holds this callback, so capturing the shared pointer
  // would close an ownership cycle and the card would never be freed. The weak pointer is locked
  // at each press and a card that is gone is ignored. The other factories follow the same pattern.
  std::weak_ptr<SparvoGemPopupController> self = card;
  data.TopCornerButtonAction = [self] {
    if (auto c = self.lock()) c->ShowDefaultDescription();
  };
  return card;
}

std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::GlyptarGemPopup(const std::string& gemId, bool isUnlockAsset) {
  // Opening by id counts as a plain gem: isBirthstone is false, so the birthstone event is not
  // logged from this path.
  return GlyptarGemPopup(Gems::GemDB::GetGemInfos(gemId), isUnlockAsset, false);
}
std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::GlyptarGemPopup(const Gems::GemInfos& gemInfos,
                                                                                    bool isUnlockAsset, bool isBirthstone) {
  auto card = Make(gemInfos);
  SparvoGemPopupData& data = card->Data();
  SetGemTexts(data, gemInfos);
  // A gem that is not unlocked is hidden and also gets no corner action below, so the default
  // description cannot be opened from that button. The texts and the play button are set either
  // way.
  data.HideGem = !isUnlockAsset;
  std::weak_ptr<SparvoGemPopupController> self = card;
  if (isUnlockAsset)
    data.TopCornerButtonAction = [self] {
      if (auto c = self.lock()) c->ShowDefaultDescription();
    };
  // The button is built inside the updater, not here, so its localised text and action are made
  // afresh whenever the updater runs, and they go into the data passed in as d.
  card->SetDynamicDataUpdater([self, isBirthstone](SparvoGemPopupData& d) {
    d.OutCardButtonData = Button("play.with.this.gem", [self, isBirthstone](UI::VelmoButton&) {
      auto c = self.lock();
      if (!c) return;
      // The gem is read from the card at the moment of the press instead of being captured, so the
      // events and the play action use the record the card holds then.
      const Gems::GemInfos& gem = c->GetGemInfos();
      // The birthstone event comes on top of the general one below, so a birthstone press logs two
      // events. Its date is month, slash, day without leading zeros: 7 March gives "3/7".
      if (isBirthstone)
        VelmoAnalyticsEvents::LogBirthstonePlayWithMyGem(
            std::to_string(gem.birthday.Month()) + "/" + std::to_string(gem.birthday.Day()), gem.key);
      VelmoAnalyticsEvents::LogColorWithThisGem(gem.key, "SparvoGemPopupController", "by_numbers_grid");
      // The locked pointer c keeps the card alive until this call returns, even if other owners
      // let go of it meanwhile.
      PlayWithThisGem(*c, gem);
    });
  });
  return card;
}

std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::InfoDailyGemPopup(const std::string& gemId,
                                                                                      std::function<void()> collectAction) {
  return InfoDailyGemPopup(Gems::GemDB::GetGemInfos(gemId), std::move(collectAction));
}
// Builds one of two layouts. If the daily gem was shown before, the heading is on top, the gem's
// texts are below and the button sits outside the card with an ad icon. Otherwise the gem's texts
// are on top and the button is inside the card, without an ad.
std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::InfoDailyGemPopup(const Gems::GemInfos& gemInfos,
                                                                                      std::function<void()> collectAction) {
  auto card = Make(gemInfos);
  SparvoGemPopupData& data = card->Data();
  // Read once and kept, so the layout, the button's action and Closable agree with each other even
  // if the progression changes while the card is being built.
  const bool shownBefore = UserProgression::DidAlreadyShowDailyGem();
  std::weak_ptr<SparvoGemPopupController> self = card;
  // Shared by both layouts. It carries its own copy of collectAction and hands it to
  // ShowCollectDescription, so pressing the button opens that description and does not run
  // collectAction here.
  auto collect = [self, collectAction] {
    if (auto c = self.lock()) c->ShowCollectDescription(collectAction);
  };
  if (shownBefore) {
    SetTopTexts(data, LocalisationPackageExtensions::Localized("your.daily.gem"), "");
    SetBottomTexts(data, Name(gemInfos), Symbolism(gemInfos));
    data.OutCardButtonData = Button("dailytheme.checklist.gemcard.secrets", GetActionWithFullscreenAd(collect), true);
  } else {
    SetTopTexts(data, Name(gemInfos), Symbolism(gemInfos));
    data.InCardButtonData = Button("dailytheme.checklist.gemcard.secrets", [collect](UI::VelmoButton&) { collect(); });
  }
  // On the first showing the card is not closable, which leaves its button as the way on; later
  // showings can be closed without pressing it.
  data.Closable = shownBefore;
  return card;
}

std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::BirthdateGemPopup(const Gems::GemInfos& gemInfos,
                                                                                      std::function<void()> buttonAction) {
  auto card = Make(gemInfos);
  SparvoGemPopupData& data = card->Data();
  SetTopTexts(data, Name(gemInfos), Symbolism(gemInfos));
  std::weak_ptr<SparvoGemPopupController> self = card;
  data.TopCornerButtonAction = [self] {
    if (auto c = self.lock()) c->ShowDefaultDescription();
  };
  // An empty buttonAction is allowed: the button still appears and a press does nothing. Without
  // the check, calling an empty std::function would throw std::bad_function_call.
  data.InCardButtonData = Button("update.profile", [buttonAction](UI::VelmoButton&) {
    if (buttonAction) buttonAction();
  });
  return card;
}

std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::ShopGemPopup(const std::string& gemId) {
  return ShopGemPopup(Gems::GemDB::GetGemInfos(gemId));
}
std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::ShopGemPopup(const Gems::GemInfos& gemInfos) {
  auto card = Make(gemInfos);
  card->SetSortingLayerName("GAME_FRONT");
  SparvoGemPopupData& data = card->Data();
  SetGemTexts(data, gemInfos);
  // Measured when the card is made and captured by value, so a banner that changes height later
  // does not alter the margin. With a bottom inset of 34 and a banner of 50, the shop description
  // gets 84.
  const float bottomMargin = Utility::DeviceUtility::SafeAreaInset().bottom + AdController::Instance().GetBannerHeight();
  std::weak_ptr<SparvoGemPopupController> self = card;
  data.TopCornerButtonAction = [self, bottomMargin] {
    if (auto c = self.lock()) c->ShowShopDescription(bottomMargin);
  };
  return card;
}

std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::DailyGemPopup(const std::string& gemId,
                                                                                  std::function<void()> buttonAction) {
  return DailyGemPopup(Gems::GemDB::GetGemInfos(gemId), std::move(buttonAction));
}
// Unlike InfoDailyGemPopup, the texts and the button's place outside the card stay the same on
// every showing; an earlier showing changes only the ad wrapping, the ad icon and Closable.
std::shared_ptr<SparvoGemPopupController> SparvoGemPopupController::DailyGemPopup(const Gems::GemInfos& gemInfos,
                                                                                  std::function<void()> buttonAction) {
  auto card = Make(gemInfos);
  SparvoGemPopupData& data = card->Data();
  const bool shownBefore = UserProgression::DidAlreadyShowDailyGem();
  SetTopTexts(data, LocalisationPackageExtensions::Localized("your.daily.gem"), "");
  SetBottomTexts(data, Name(gemInfos), Symbolism(gemInfos));
  std::weak_ptr<SparvoGemPopupController> self = card;
  data.TopCornerButtonAction = [self] {
    if (auto c = self.lock()) c->ShowDefaultDescription();
  };
  // Puts the check for an empty callback in one place, so the direct button and the one wrapped by
  // GetActionWithFullscreenAd behave alike when no action was given.
  auto run = [buttonAction] {
    if (buttonAction) buttonAction();
  };
  data.OutCardButtonData = shownBefore ? Button("collect.your.gem", GetActionWithFullscreenAd(run), true)
                                       : Button("collect.your.gem", [run](UI::VelmoButton&) { run(); });
  data.Closable = shownBefore;
  return card;
}

}  // namespace Velmo::Sparvo
