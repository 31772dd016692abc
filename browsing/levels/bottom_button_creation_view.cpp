/*
 * Provides a view with a single creation button and forwards its clicks to OnCreationButtonClick.
 * The registered template builds the button and stores it in _creationButton, Init binds it, and
 * SetLayout places and styles it from the current config before SetLayoutFromData removes the
 * icon. The three methods tolerate a missing button.
 */
#include "browsing/levels/bottom_button_creation_view.h"

#include "engine/core/templates.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "ui/app_kit/velmo_button_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

// Full screen > CreationButton, hanging from the bottom's middle.
const Engine::TemplateRegistration kTemplate("BottomButtonCreationView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<BottomButtonCreationView>();
  Engine::GameObject& button = Engine::Templates::Instantiate("VelmoButton", &rootRect);
  auto& rect = Engine::UI::RequireRectTransform(button);
  // Anchors and pivot share the bottom middle, so the position set in SetLayout is the gap between
  // the parent's lower edge and the button's.
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 0});
  rect.SetPivot({0.5f, 0});
  view._creationButton = button.GetComponent<UI::VelmoButton>();
});

}  // namespace

void BottomButtonCreationView::Init() {
  UIView::Init();
  // Without _bound a second Init would subscribe again and one click would run the callback twice.
  if (!_creationButton || _bound) return;
  _bound = true;
  _creationButton->SetGradient(Engine::Color::White(), Engine::Color::White());
  _creationButton->OnClick.Subscribe([this] {
    // The callback is looked up at click time, so it may be assigned after Init.
    if (OnCreationButtonClick) OnCreationButtonClick(*_creationButton);
  });
}

void BottomButtonCreationView::SetLayout() {
  UIView::SetLayout();
  if (!_creationButton) return;
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  // A margin of 20 and a spacing of 10 would lift the button by 30.
  const float bottom = Facade::mainConfig().GetMargins(typeid(*this)).first + config.creationButtonVerticalSpacing();
  auto& rect = _creationButton->GetRectFrame();
  rect.SetAnchoredPosition({0, bottom});
  UI::Extensions::SetSize(rect, {maxButtonWidth, config.creationButtonHeight()});
  UI::VelmoButtonExtensions::SetLocalizedContent(*_creationButton, "create.your.sparvo", FontStyle::ScriptThinOutline_Colored);
  // The style's white face would vanish on the white button.
  _creationButton->SetTextColor(Facade::mainConfig().sparvoPinkColor);
  SetLayoutFromData();
}

void BottomButtonCreationView::SetLayoutFromData() {
  if (_creationButton) _creationButton->SetIconOption(UI::VelmoButton::IconOption::None);
}

}  // namespace Velmo::Sparvo
