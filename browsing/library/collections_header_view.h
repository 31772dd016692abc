#pragma once
// SparvoCollectionsHeaderView: the collections' title bar (back button and title) over the two
// tabs, my collections and completed. The selected tab is a pink pill with light text; the
// other shows pink text only. Selecting a tab tells the delegate whether the tab changed.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class SparvoCollectionsHeaderView : public UI::UIView {
 public:
  enum class Categories { None = 0, MyCollection = 1, Completed = 2 };

  class IActionDelegate {
   public:
    virtual ~IActionDelegate() = default;
    virtual void OnBackButtonClick() = 0;
    virtual void OnClickMyCollection(bool animated, bool categoryHasChanged) = 0;
    virtual void OnClickCompleted(bool animated, bool categoryHasChanged) = 0;
  };

  static constexpr const char* ButtonOnTextColor = "#F0EBEB";
  static constexpr const char* ButtonOffTextColor = "#FA246E";
  static constexpr float BackButtonMargin = 15;
  static constexpr float ButtonsTopMargin = 10;
  static constexpr float ButtonsSpaceBetween = 8;
  static constexpr float ButtonsContainerHorizontalPadding = 3;
  static constexpr float ButtonTextHorizontalPadding = 14;
  static constexpr float TitleHeight = 60;
  static constexpr float ButtonHeight = 38;

  struct Tab {
    Engine::Ref<UI::BetterButton> button;
    Engine::Ref<UI::RectFrame> rect;
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Label> text;
  };

  // Editor-set.
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<UI::BetterButton> backButton;
  Engine::Ref<UI::RectFrame> backContainer;
  Engine::Ref<UI::RectFrame> headerBackground;
  Engine::Ref<UI::RectFrame> headerContainer;
  Engine::Ref<UI::RectFrame> buttonsContainer;
  Tab myCollection;
  Tab completed;
  IActionDelegate* ActionDelegate = nullptr;

  void Init() override;
  void SelectTab(Categories tab, bool animated);
  void SetButtonStates(Categories selected);
  void SetLayout() override;
  void SetButtonsLayout(float maxWidth);
  Categories SelectedCategory() const { return selectedCategory; }

  // The tabs' text widths in a bar at most maxWidth wide: the preferred ones, scaled down
  // together when they do not fit.
  static std::vector<float> TabTextWidths(const std::vector<float>& preferred, float maxWidth);

 private:
  static void SetButtonState(bool selected, Tab& tab);
  Categories selectedCategory = Categories::None;
};

void BuildSparvoCollectionsHeaderView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
