#pragma once
// SettingsView: the settings screen's frame: a paper-coloured container with the build label at
// its top (the application's version and the first six characters of the shipped content
// database's checksum), the close button under it on phones, and the list below. On phones the
// container covers the view within the safe area (when the configuration asks) and shows the
// close button; on tablets it is a rounded card of the configured popup size without it.
//
// Seven presses on the build label within five seconds of the first store the debug flag and
// raise ShowDebugSection (each further press does it again); a press more than five seconds
// after the first starts the count again.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "shell/settings/settings_collection_view.h"
#include "ui/buttons/better_button.h"
#include "ui/collection/ui_collection_view_data_source.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class SettingsView : public UI::UIView {
 public:
  static constexpr float kDebugGestureSeconds = 5;
  static constexpr int kDebugGesturePresses = 7;
  static constexpr size_t kChecksumCharacters = 6;

  Engine::Ref<SettingsCollectionView> collectionView;
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<Engine::UI::RectMask2D> roundedMask;
  Engine::Ref<UI::RectFrame> buildVersionButton;
  Engine::Ref<Engine::UI::Label> buildVersion;
  Engine::Ref<UI::BetterButton> popupCloseButton;
  float clickGestureStartTime = 0;
  float clickGestureCount = 0;

  Engine::Event<> OnCloseButtonClicked;
  Engine::Event<> ShowDebugSection;

  UI::RectFrame& PopupContainer() const { return *popupContainer; }

  // The build label, the close button's and the label's presses, then the list under the
  // container.
  void Init() override;
  void SetLayout() override;
  void SetCollectionDelegate(UI::IUICollectionViewDataSource& dataSource, UI::IUICollectionViewDelegate& delegate);
  float CollectionWidth() const;
  void ReloadCollection();
  static void OpenURL(const std::string& url);
  // A press on the build label at `time` seconds.
  void OnBuildVersionPressed(float time);

 private:
  void LoadUIdata();
};

}  // namespace Velmo::Sparvo
