/*
 * Runs the settings screen: it builds the sections as plain data, serves them to the list as its
 * data source, and carries out what the rows ask for. A row holds its action as a callback, so a
 * press goes from the list through DidSelectItemAt to the method bound in CreateCollectionData,
 * while a toggle carries a getter and a setter. ViewDidLoad must run first, as it creates the view
 * and the data that the later calls use. Layout also feeds the list, because the row width is read
 * from the view once it is laid out.
 */
#include "shell/settings/settings_view_controller.h"

#include <algorithm>
#include <unordered_set>

#include "accounts/contact_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "data/rows/messages.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/build_config.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/prefs/player_props.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/pack_extensions.h"
#include "services/analytics/analytics_utils.h"
#include "services/analytics/velmo_analytics_events.h"
#include "shell/consent/china_legal_text_popup_view_controller.h"
#include "shell/popups/tips_popup_view_controller.h"
#include "shell/settings/settings_notifications.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/messaging/message_bus.h"
#include "ui/theming/ui_theme.h"
#include "ui/theming/ui_theme_manager.h"

namespace Velmo::Sparvo {
namespace {

using Events = Analytics::VelmoAnalyticsEvents;

bool OnTablet() { return Utility::DeviceUtility::DeviceType() == Utility::DeviceUtility::Device::PAD; }

void TickOn() { AudioManagerExtensions::Play(AudioEventID::TickOn, 0, 1); }

// Theme ids: compared with the current theme's Id, passed to SetNewTheme, and appended to the
// analytics event, as in "theme_change:Dark".
constexpr const char* kDarkTheme = "Dark";
constexpr const char* kDefaultTheme = "Default";

}  // namespace

// Being its own transitioning delegate lets PresentationController below choose the presentation.
// The two animations replace the shown and hidden movement with ones that move only the popup
// container.
SettingsViewController::SettingsViewController() {
  transitioningDelegate = this;
  showAnimation = [this](Callback completion) { WithoutBackgroundShowAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { WithoutBackgroundHideAnimation(std::move(completion)); };
}

void SettingsViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  SettingsView& view = UI::UIFactory::Create<SettingsView>(nullptr);
  settingsView_ = &view;
  view.SetCollectionDelegate(*this, *this);
  AddSubView(view);
  CreateCollectionData();
  // The view's events hold the controller weakly: they neither keep it alive nor call it once it
  // is gone.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  const auto with = [weak](void (SettingsViewController::*action)()) {
    return [weak, action] {
      if (auto self = std::static_pointer_cast<SettingsViewController>(weak.lock())) ((*self).*action)();
    };
  };
  // This handler only changes the data; the view reloads the list itself after raising the event.
  view.ShowDebugSection += with(&SettingsViewController::AddDebugSectionData);
  view.OnCloseButtonClicked += with(&SettingsViewController::Close);
}

void SettingsViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  // Refills the rows on each appearance. Toggle rows keep a getter instead of a value, so a
  // setting changed elsewhere can be read afresh.
  if (settingsView_) settingsView_->ReloadCollection();
}

void SettingsViewController::ViewDidAppear() {
  SparvoLauncherUIViewController::ViewDidAppear();
  Engine::Debug::Log("[SettingsViewController] appeared");
}

void SettingsViewController::SetLayout() {
  if (!settingsView_) return;
  settingsView_->SetLayout();
  // The order matters: the width is right only after the view's layout, and the reload makes the
  // list ask ItemSizeFor for rows of that width.
  collectionWidth_ = settingsView_->CollectionWidth();
  settingsView_->ReloadCollection();
}

std::shared_ptr<UI::PresentationController> SettingsViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  // Phones get no presentation controller of their own; tablets get the blurred one behind the
  // card.
  if (!OnTablet()) return nullptr;
  return std::make_shared<UI::BlurPresentationController>(presented, presenting);
}

// ---- The list.

void SettingsViewController::CreateCollectionData() {
  // A rebuild starts from nothing, so it also drops a debug section added earlier.
  collectionData_.clear();
  std::weak_ptr<UIViewController> weak = weak_from_this();
  // Binds a method to a weak reference to the controller. The argument pack lets one wrapper serve
  // both kinds of row: a button calls it with nothing, a toggle with its new bool.
  const auto with = [weak](auto action) {
    return [weak, action](auto... value) {
      if (auto self = std::static_pointer_cast<SettingsViewController>(weak.lock())) ((*self).*action)(value...);
    };
  };
  const auto legalText = [weak](ChinaLegalTextPopupViewController::InfoType type) {
    return [weak, type] {
      if (auto self = weak.lock()) self->Present(std::make_shared<ChinaLegalTextPopupViewController>(type), true);
    };
  };

  // Sections and rows appear in the order they are added here, since index paths are used directly
  // as positions in these vectors.
  SettingsSectionData help = CreateSettingsSection("help.support");
  help.Add(CreateSettingsButtonCellData("tutorial", with(&SettingsViewController::PresentTutorialView)));
  help.Add(CreateSettingsButtonCellData("tips", with(&SettingsViewController::PresentTipsPopup)));
  help.Add(CreateSettingsButtonCellData("contact.us", with(&SettingsViewController::PresentContactPopup)));
  // The address is looked up at each press, not when the row is made.
  help.Add(CreateSettingsButtonCellData("contact.us.payment", [] { OpenURL(BuildConfig::CustomerServiceChatURL()); }));
  collectionData_.push_back(std::move(help));

  SettingsSectionData parameters = CreateSettingsSection("parameters");
  // For the toggles, the first function reads the setting and the second applies a change. Both go
  // into the row data uncalled.
  parameters.Add(CreateSettingsToggleCellData("darkmode", &IsDarkModeEnabled, with(&SettingsViewController::SetDarkMode)));
  parameters.Add(CreateSettingsToggleCellData("music", &PlayerProps::Music, with(&SettingsViewController::SetMusic)));
  parameters.Add(CreateSettingsToggleCellData("sounds", &PlayerProps::Sounds, with(&SettingsViewController::SetSounds)));
  parameters.Add(CreateSettingsToggleCellData("settings.vibrations", &PlayerProps::Haptic, with(&SettingsViewController::SetHaptic)));
  parameters.Add(CreateSettingsToggleCellData("notifications", &SettingsNotifications::AreEnabled,
                                              with(&SettingsViewController::SetNotifications)));
  collectionData_.push_back(std::move(parameters));

  SettingsSectionData legal = CreateSettingsSection("legal");
  legal.Add(CreateSettingsButtonCellData("terms", legalText(ChinaLegalTextPopupViewController::InfoType::USER_AGREEMENTS)));
  legal.Add(CreateSettingsButtonCellData("privacy.policy", legalText(ChinaLegalTextPopupViewController::InfoType::PRIVACY)));
  // The row's text is the registration number itself, passed where the other rows pass a text key.
  legal.Add(CreateSettingsButtonCellData(BuildConfig::RegistrationNumber(), &OpenICPURL));
  collectionData_.push_back(std::move(legal));
}

void SettingsViewController::AddDebugSectionData() {
  // The view raises its event again for each further press of the gesture, so an existing section,
  // known by its title, must not be added twice.
  const bool present = std::any_of(collectionData_.begin(), collectionData_.end(),
                                   [](const SettingsSectionData& s) { return s.TitleTextKey == kDebugSectionTitle; });
  if (present) return;
  std::weak_ptr<UIViewController> weak = weak_from_this();
  SettingsSectionData debug = CreateSettingsSection(kDebugSectionTitle);
  debug.Add(CreateSettingsButtonCellData("app.lovin.debugger", [weak] {
    if (auto self = std::static_pointer_cast<SettingsViewController>(weak.lock())) self->ShowAppLovinDebugger();
  }));
  debug.Add(CreateSettingsDescriptionCellData("China version"));
  collectionData_.push_back(std::move(debug));
}

// Item 0 of a section is its title, so item n is CellDatas[n - 1]. The help section has four cells
// and five items; its item 4 is CellDatas[3]. This shift must stay the same here, in
// NumberOfItemsInSection, CellForItemAt and DidSelectItemAt. An index beyond the data throws from
// at().
Engine::Vector2 SettingsViewController::ItemSizeFor(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  if (indexPath.Item == 0) return {collectionWidth_, kTitleItemHeight};
  const SettingsCellData& cell = collectionData_.at(static_cast<size_t>(indexPath.Section)).CellDatas.at(static_cast<size_t>(indexPath.Item - 1));
  return {collectionWidth_, cell.Type == SettingsCellDataType::Spacer ? cell.SpacerSize : kCellItemHeight};
}

int32_t SettingsViewController::NumberOfItemsInSection(UI::UICollectionView&, int32_t section) {
  return static_cast<int32_t>(collectionData_.at(static_cast<size_t>(section)).CellDatas.size()) + 1;
}

UI::UICollectionViewCell& SettingsViewController::CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) {
  const SettingsSectionData& section = collectionData_.at(static_cast<size_t>(indexPath.Section));
  if (indexPath.Item == 0) {
    auto& title = collection.DequeueCell<SettingsTitleCollectionViewCell>(indexPath);
    title.SetData(section.TitleTextKey);
    title.SetLayout();
    return title;
  }
  // A dequeued cell may have shown another row before, so its data and then its layout are set
  // each time.
  auto& cell = collection.DequeueCell<SettingsCollectionViewCell>(indexPath);
  cell.SetData(section.CellDatas.at(static_cast<size_t>(indexPath.Item - 1)));
  cell.SetLayout();
  return cell;
}

void SettingsViewController::DidSelectItemAt(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  if (indexPath.Item == 0) return;
  const SettingsCellData& cell = collectionData_.at(static_cast<size_t>(indexPath.Section)).CellDatas.at(static_cast<size_t>(indexPath.Item - 1));
  // Toggles report through OnToggleClick instead, and descriptions and spacers do not react to a
  // press.
  if (cell.Type != SettingsCellDataType::Button && cell.Type != SettingsCellDataType::Copy) return;
  TickOn();
  // A copy: the action may change the list.
  if (const std::function<void()> action = cell.OnCellClick) action();
}

// ---- Cell-data makers.

SettingsSectionData SettingsViewController::CreateSettingsSection(const std::string& title) { return {title, {}}; }

SettingsCellData SettingsViewController::CreateSettingsDescriptionCellData(const std::string& textKey) {
  SettingsCellData cell;
  cell.Type = SettingsCellDataType::Description;
  cell.TextKey = textKey;
  return cell;
}

SettingsCellData SettingsViewController::CreateSpacerCellData(float size) {
  SettingsCellData cell;
  cell.Type = SettingsCellDataType::Spacer;
  // ItemSizeFor uses this as the row's height in place of kCellItemHeight.
  cell.SpacerSize = size;
  return cell;
}

SettingsCellData SettingsViewController::CreateSettingsButtonCellData(const std::string& textKey, std::function<void()> onCellClick) {
  SettingsCellData cell;
  cell.Type = SettingsCellDataType::Button;
  cell.TextKey = textKey;
  cell.OnCellClick = std::move(onCellClick);
  return cell;
}

SettingsCellData SettingsViewController::CreateSettingsToggleCellData(const std::string& textKey,
                                                                      SettingsCellData::ToggleValueGetter getDefaultToggleValue,
                                                                      std::function<void(bool)> onToggleClick) {
  SettingsCellData cell;
  cell.Type = SettingsCellDataType::Toggle;
  cell.TextKey = textKey;
  cell.GetDefaultToggleValue = std::move(getDefaultToggleValue);
  cell.OnToggleClick = std::move(onToggleClick);
  return cell;
}

// ---- Actions.

void SettingsViewController::PresentTutorialView() {
  // Finds the configured drawing's first level. A missing drawing and a drawing without levels end
  // the same way: the id is logged and the settings stay open.
  const std::string& id = Facade::mainConfig().TutoDrawingID;
  const std::shared_ptr<Drawing> drawing = Drawing::GetOrDefault(id);
  const std::shared_ptr<ByNumbers> level = drawing ? drawing->GetFirstByNumbers() : nullptr;
  if (!level) return Engine::Debug::LogError("[SettingsViewController] no tutorial level for " + id);
  Restart(Creation::GetOrCreate(level), GameMode::Tutorial, std::nullopt, nullptr, nullptr, nullptr, nullptr);
}

void SettingsViewController::PresentTipsPopup() { Present(std::make_shared<TipsPopupViewController>(false), true); }

void SettingsViewController::PresentContactPopup() { Connect::ContactViewController::PresentOn(*this, SortingLayerName()); }

void SettingsViewController::Close() {
  TickOn();
  Dismiss(true);
}

bool SettingsViewController::IsDarkModeEnabled() {
  const UI::UITheme* theme = UI::UIThemeManager::GetCurrentTheme();
  // With no current theme the answer is false, so the switch shows off.
  return theme && theme->Id == kDarkTheme;
}

void SettingsViewController::SetDarkMode(bool enabled) {
  if (enabled == IsDarkModeEnabled()) return;
  TickOn();
  // Past the check above, the current theme is the opposite of the one asked for, so switching
  // means taking the other id. With Default current and enabled true, id is "Dark". It is worked
  // out before SetNewTheme, which changes what IsDarkModeEnabled returns.
  const std::string id = IsDarkModeEnabled() ? kDefaultTheme : kDarkTheme;
  UI::UIThemeManager::SetNewTheme(id);
  Analytics::AnalyticsUtils::AnalyticsDesignEvent("theme_change:" + id, 1);
}

void SettingsViewController::SetMusic(bool enabled) {
  // The comparison keeps a repeated value from playing the tick, storing the setting and logging
  // an event again.
  if (enabled == PlayerProps::Music()) return;
  TickOn();
  PlayerProps::SetMusic(enabled);
  enabled ? Events::LogMusicUnmuted() : Events::LogMusicMuted();
}

void SettingsViewController::SetSounds(bool enabled) {
  if (enabled == PlayerProps::Sounds()) return;
  // The tick is requested before the setting is stored, so when sounds are turned off it is
  // requested while they are still on.
  TickOn();
  enabled ? Events::LogSfxUnmuted() : Events::LogSfxMuted();
  PlayerProps::SetSounds(enabled);
}

void SettingsViewController::SetHaptic(bool enabled) {
  if (enabled == PlayerProps::Haptic()) return;
  TickOn();
  enabled ? Events::LogHapticUnmuted() : Events::LogHapticMuted();
  PlayerProps::SetHaptic(enabled);
}

void SettingsViewController::SetNotifications(bool enabled) {
  if (enabled == SettingsNotifications::AreEnabled()) return;
  // Turning on only starts a routine on the main view, so AreEnabled may still return false when
  // this returns.
  SettingsNotifications::Set(enabled, MainView());
}

void SettingsViewController::OpenURL(const std::string& url) { SettingsView::OpenURL(url); }

void SettingsViewController::OpenICPURL() { OpenURL(BuildConfig::RegistrationLookupURL()); }

#if !defined(SPARVO_RELEASE_BUILD)
// Takes gems in catalogue order, skipping those already unlocked and those also in the special
// pack. With gems a, b, c and d, where a is unlocked and b is special, a count of 1 picks c. If
// fewer remain than asked for, all of them are taken; a count of zero or less picks none.
void SettingsViewController::UnlockGems(int gemCount) {
  std::unordered_set<std::string> excluded;
  for (const std::string& id : SparvoDB::GetUnlockedGemIds()) excluded.insert(id);
  for (const Gems::GemInfos* gem : Gems::PackExtensions::Gems(Gems::PACK::sparvoSpecial)) excluded.insert(gem->key);
  std::vector<std::string> ids;
  for (const Gems::GemInfos* gem : Gems::PackExtensions::Gems(Gems::PACK::sparvo))
    if (static_cast<int>(ids.size()) < gemCount && !excluded.count(gem->key)) ids.push_back(gem->key);
  GlyptarLevelManager* levels = GlyptarLevelManager::Instance();
  if (!levels) return Engine::Debug::LogError("[SettingsViewController] no gem index to unlock gems in");
  const int count = levels->UnlockedGems(ids, "SettingsController", false);
  // Announces the count the level manager returned, which need not be the number of ids passed.
  UI::MessageBus::Send(CollectedGemCountMessage(count, false));
}
#endif

// ---- Animations.

void SettingsViewController::WithoutBackgroundShowAnimation(Callback completion) {
  // With no view there is nothing to move, but the completion must still run, or whoever waits for
  // the animation would never continue.
  if (!settingsView_) {
    if (completion) completion();
    return;
  }
  // Only the container moves, not the whole view. OutBack overshoots the middle slightly before
  // settling, while OutSine slows to a stop without passing it.
  UI::UIAnimationExtension::AnimateAnchor(settingsView_->PopupContainer(), UI::UIAnimationPosition::OffscreenTop,
                                          UI::UIAnimationPosition::Middle, ShowAnimationDuration(),
                                          OnTablet() ? Engine::Ease::OutBack : Engine::Ease::OutSine, std::move(completion));
}

void SettingsViewController::WithoutBackgroundHideAnimation(Callback completion) {
  if (!settingsView_) {
    if (completion) completion();
    return;
  }
  // Gives only the destination, unlike the show animation, which also names its starting position.
  // The easings mirror those used for showing.
  UI::UIAnimationExtension::AnimateAnchorTo(settingsView_->PopupContainer(), UI::UIAnimationPosition::OffscreenTop,
                                            HideAnimationDuration(), OnTablet() ? Engine::Ease::InBack : Engine::Ease::InSine,
                                            std::move(completion));
}

}  // namespace Velmo::Sparvo
