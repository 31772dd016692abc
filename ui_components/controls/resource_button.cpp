/*
 * Registers the resource button's template and its parameter type during static initialisation.
 * The template builder starts from the icon button's tree, rearranges it into left and right
 * containers, and stores the parts in the view. ResourceButtonBase dereferences those parts in
 * Init and SetLayout without null checks, so each must be assigned here. The sizes set here are
 * starting values, many of which SetLayout replaces.
 */
#include "ui_components/controls/resource_button.h"

#include "engine/core/templates.h"
#include "ui_components/controls/icon_button_templates.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

// The icon button's tree, with the icon moved into a square LeftContainer on the button's left
// edge, the bubble pinned to the icon's centre, and the text in RightContainer on the right edge.
const Engine::TemplateRegistration kTemplate("ResourceButton", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  // The 120 of width is shared out below as 48 for the left container and 72 for the right.
  ResourceButton& view = IconButtonTemplates::Build<ResourceButton>(root, {120, 48});
  Engine::Transform& button = view._button->GetTransform();
  auto& left = Child(button, "LeftContainer");
  left.SetAnchorMin({0, 0});
  left.SetAnchorMax({0, 1});
  left.SetPivot({0, 0.5f});
  left.SetSizeDelta({48, 0});
  // Build has already created the icon container; from here it hangs under the left container, and
  // the bubble pinned to it follows.
  view._iconContainer->SetParent(&left, false);
  auto& icon = Stretched(*view._iconContainer, "Icon");
  // No sprite yet: ResourceButtonDetail::Init sets the sprite and the colour from the parameters.
  view._icon = &AddImage(icon.GetGameObject(), nullptr, Engine::Color::White(), true);
  const auto bullet = IconButtonTemplates::PinBullet(*view._iconContainer, "BulletContainer", {0.5f, 0.5f}, "BulletWithIcon");
  auto& right = Child(button, "RightContainer");
  right.SetAnchorMin({1, 0});
  right.SetAnchorMax({1, 1});
  right.SetPivot({1, 0.5f});
  right.SetSizeDelta({72, 0});
  auto& text = Child(right, "Text");
  text.SetAnchorMin({0, 0.5f});
  text.SetAnchorMax({1, 0.5f});
  // 24 is half of the 48 height, which matches the default TextHeightRatio of 0.5.
  text.SetSizeDelta({0, 24});
  auto& label = AddLabel(text.GetGameObject(), 40, Engine::Color::Black());
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(6);
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  view._leftContainer = &left;
  view._rightContainer = &right;
  view._bulletContainer = bullet.container;
  // Relies on the "BulletWithIcon" template carrying this component, since Init dereferences
  // _bullet.
  view._bullet = bullet.bullet->GetComponent<BulletWithIcon>();
  view._text = &label;
  // Activation comes last, once the view's references are in place.
  root.SetActive(true);
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewResourceButton>("ParamViewResourceButton");
  return true;
}();

}  // namespace

// The base helper does not reject unread keys itself, so a key added for this class belongs
// between these two calls.
void ParamViewResourceButton::Read(const Engine::AssetReader& r) {
  ReadResourceButtonBase(r);
  r.RejectUnread();
}

}  // namespace Velmo::Components
