#pragma once
// SettingsViewController: the settings screen, opened from the library's settings button: help
// (tutorial replay, tips, contact form, customer-service chat), parameters (dark theme, music,
// sounds, vibrations, notifications) and legal texts (user agreement, privacy policy, the
// service registration number), and a debug section added by the build label's gesture. A full
// screen that drops from the top on phones; a rounded popup over a blurred capture on tablets.
// It is a launcher only to replay the tutorial.
#include <memory>
#include <string>
#include <vector>

#include "browsing/launcher/sparvo_launcher_ui_view_controller.h"
#include "shell/settings/settings_cell_data.h"
#include "shell/settings/settings_view.h"
#include "ui/collection/ui_collection_view_data_source.h"

namespace Velmo::Sparvo {

class SettingsViewController : public SparvoLauncherUIViewController,
                               public UI::TransitioningDelegate,
                               public UI::IUICollectionViewDataSource,
                               public UI::IUICollectionViewDelegate {
 public:
  static constexpr float kTitleItemHeight = 60;
  static constexpr float kCellItemHeight = 50;
  static constexpr const char* kDebugSectionTitle = "debug";

  SettingsViewController();

  SettingsView* settingsView() const { return settingsView_.Get(); }
  const std::vector<SettingsSectionData>& collectionData() const { return collectionData_; }
  float collectionWidth() const { return collectionWidth_; }

  void ViewDidLoad() override;
  void ViewWillAppear() override;
  // Logs "[SettingsViewController] appeared" (a line scripts wait for).
  void ViewDidAppear() override;
  void SetLayout() override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  void DidSelectItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  void DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  void DidEndSnapAt(UI::UICollectionView&, const UI::IndexPath&) override {}
  int32_t NumberOfSections(UI::UICollectionView&) override { return static_cast<int32_t>(collectionData_.size()); }
  Engine::Vector2 ItemSizeFor(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;
  int32_t NumberOfItemsInSection(UI::UICollectionView& collection, int32_t section) override;
  UI::UICollectionViewCell& CellForItemAt(UI::UICollectionView& collection, const UI::IndexPath& indexPath) override;

  // Cell-data makers.
  static SettingsSectionData CreateSettingsSection(const std::string& title);
  static SettingsCellData CreateSettingsDescriptionCellData(const std::string& textKey);
  static SettingsCellData CreateSpacerCellData(float size);
  static SettingsCellData CreateSettingsButtonCellData(const std::string& textKey, std::function<void()> onCellClick);
  static SettingsCellData CreateSettingsToggleCellData(const std::string& textKey,
                                                       SettingsCellData::ToggleValueGetter getDefaultToggleValue,
                                                       std::function<void(bool)> onToggleClick);

  // Actions.
  void PresentTutorialView();
  void PresentTipsPopup();
  void PresentContactPopup();
  void Close();
  static bool IsDarkModeEnabled();
  // Each does nothing for the value it already has.
  void SetDarkMode(bool enabled);
  void SetMusic(bool enabled);
  void SetSounds(bool enabled);
  void SetHaptic(bool enabled);
  void SetNotifications(bool enabled);
  static void OpenURL(const std::string& url);
  static void OpenICPURL();
  void AddDebugSectionData();
  void ShowAppLovinDebugger() {}
  void RefreshContextualCollectionData() {}
#if !defined(SPARVO_RELEASE_BUILD)
  // Unlocks that many of the main pack's gems not yet unlocked, in catalogue order (debug
  // builds only).
  void UnlockGems(int gemCount);
#endif

 private:
  void CreateCollectionData();
  void WithoutBackgroundShowAnimation(Callback completion);
  void WithoutBackgroundHideAnimation(Callback completion);

  Engine::Ref<SettingsView> settingsView_;
  std::vector<SettingsSectionData> collectionData_;
  float collectionWidth_ = 300;
};

}  // namespace Velmo::Sparvo
