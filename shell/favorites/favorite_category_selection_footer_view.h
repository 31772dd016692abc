#pragma once
// FavoriteCategorySelectionFooterView: the picker's continue button, labelled with the number
// of picks and the most allowed ("sparvo.onboarding.button.continue", {0} and {1}). A count in
// MinSelectedItems..MaxSelectedItems is valid: the button then takes its enabled style and
// submits; otherwise its disabled style, and a tap shakes it with a failure haptic.
//
// The style changes only when the count crosses into or out of the valid range (or when
// forced): its font and shadow at once, its colours over UpdateButtonAnimationTime when
// animated ("FavoriteCategorySelection_UpdateButton"). Inside or outside the range only the
// label changes.
//
// Template values in "Templates/FavoriteCategorySelectionFooterView"; MinSelectedItems below 1
// or above MaxSelectedItems is refused when the asset loads, naming MinSelectedItems.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/io/editor_asset.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class FavoriteCategorySelectionFooterView : public UI::UIView {
 public:
  static constexpr float CollectionMargin = 20;
  static constexpr float ButtonBottomMargin = 30;
  static constexpr const char* UpdateButtonSequenceId = "FavoriteCategorySelection_UpdateButton";
  static constexpr const char* ShakeButtonErrorId = "ShakeButtonError";
  static constexpr const char* ContinueLocKey = "sparvo.onboarding.button.continue";

  struct ButtonConfig {
    Engine::Color ButtonTopColor{1, 1, 1, 1}, ButtonBottomColor{1, 1, 1, 1}, ButtonTextColor{0, 0, 0, 1};
    std::string ButtonTextFont = "ScriptLargeOutline_Colored";
    bool ShadowEnabled = false;
  };
  struct Config : Engine::EditorAsset {
    int MinSelectedItems = 1, MaxSelectedItems = 3;
    float UpdateButtonAnimationTime = 0.3f;
    ButtonConfig ButtonEnabledConfig, ButtonDisabledConfig;
    Engine::Vector2 ButtonSize{254, 50};
    void Read(const Engine::AssetReader& r) override;
  };

  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnButtonSubmit() = 0;
  };

  Engine::Ref<UI::RectFrame> buttonContainer;
  Engine::Ref<UI::VelmoButton> button;
  Engine::Ref<UI::Oblong> buttonShadow;  // a pink shadow under the button
  IActionDelegate* ActionDelegate = nullptr;

  const Config& Configuration() const { return *config_; }
  int SelectedItemsCount() const { return selectedItemsCount; }
  bool IsValid(int count) const;

  void Init() override;
  void SetLayout() override;
  void UpdateButton(int newSelectedItemsCount, bool animated, bool forceVisualUpdate);
  // A valid count submits; any other shakes the button.
  void OnButtonClick();

 private:
  void ShakeButton();

  std::shared_ptr<const Config> config_;
  int selectedItemsCount = 0;
};

}  // namespace Velmo::Sparvo
