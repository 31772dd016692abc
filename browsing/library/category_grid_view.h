#pragma once
// CategoryGridView: the header of a category grid: the back button at the left, the title in
// the middle and, at the right, the completion counter ("3 / 12") of a category that is not
// an active banner or the sister application's logo of an app category. Texts and the back
// arrow take the category's colour. Under the white band, a separator fades into the grid.
#include <optional>
#include <string>

#include "data/rows/sparvo_category.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class CategoryGridView : public UI::UIView {
 public:
  static constexpr float BackButtonMargin = 15;
  static constexpr float CounterMargin = 15;
  static constexpr float AppLogoMargin = 5;
  static constexpr float TitleMargin = 10;
  static constexpr const char* AppIconFolder = "GridAppLinkIcons/";

  // Editor-set.
  Engine::Ref<Engine::UI::Canvas> canvas;
  Engine::Ref<Engine::UI::Label> label;
  Engine::Ref<Engine::UI::Label> counter;
  Engine::Ref<UI::BetterButton> backBtn;
  Engine::Ref<UI::RectFrame> backBtnRt;
  Engine::Ref<Engine::UI::Image> backIcon;
  Engine::Ref<UI::BetterButton> appLogoButton;
  Engine::Ref<Engine::UI::Image> appLogoIcon;
  Engine::Ref<UI::RectFrame> headerBackground;
  Engine::Ref<UI::RectFrame> bottomSeparatorBackground;
  std::string counterTemplate = "{0} / {1}";

  Engine::Event<> OnBack;
  Engine::Event<> OnAppLogoClicked;

  void Init() override;
  void SetHeaderData(const SparvoCategory& category, int completed, int total);
  void SetHeaderData(const std::string& title, Engine::Color color);
  void SetSortingOrder(int order);
  void SetLayout() override;

  bool CounterShown() const;
  bool AppLogoShown() const;

 private:
  void SetColor(Engine::Color color);
};

void BuildCategoryGridView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
