// Text box: Root (the view, 300 wide) > Title (label) and Input (the input field, anchored
// along the top) > Border, ErrorOutline, Background (rounded boxes), Mask (clipping) >
// TextsContainer > Text and Placeholder; Input > IconButtonContainer > IconButton > Icon (the
// eye), ErrorIconContainer > ErrorIcon; the multiline box adds Scrollbar on the right.
// Checkbox: Root > CheckContainer (the box, top left) > CheckOutline, Off (an empty disc), On
// (the dot), with the box button; TextContainer > Text with the label button.
#include "ui_components/forms/form_templates.h"

#include "engine/ui/canvas_group.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Components {
namespace {

using namespace TemplateBuilding;
using Engine::Color;
using Engine::Vector2;

// Sizes shared by the builders below. kWidth sets the root width of both text boxes and the
// checkbox, while kTextHeight is used for the single-line text container alone.
constexpr float kWidth = 300;
constexpr float kInputHeight = 53;
constexpr float kTextHeight = 22;
constexpr float kFontSize = 16;
constexpr float kIconSize = 22;

// The offsets push the box past its stretched parent by `outset` on each side: for a 300 x 53
// input, an outset of 2 gives 304 x 57. The image has no sprite; the Oblong works on it and so
// must be given the image. Both gradient ends are white, which leaves `color` as the one tint set
// here.
Engine::UI::Image& RoundedBox(Engine::Transform& parent, const std::string& name, float outset, Color color, float roundness) {
  auto& rect = Stretched(parent, name);
  rect.SetOffsetMin({-outset, -outset});
  rect.SetOffsetMax({outset, outset});
  auto& image = AddImage(rect.GetGameObject(), nullptr, color);
  auto& oblong = rect.GetGameObject().AddComponent<UI::Oblong>();
  oblong.SetImage(&image);
  oblong.SetTopColor(Color::White());
  oblong.SetBottomColor(Color::White());
  oblong.SetRoundness(roundness);
  oblong.SetAlphaWidth(1.5f);
  return image;
}

// Auto sizing is off so the font size stays as set, and text that doesn't fit is masked instead of
// shrunk. Multiline text wraps and starts at the top; a single line stays unwrapped and vertically
// centred.
Engine::UI::Label& TextLabel(Engine::Transform& parent, const std::string& name, bool multiline) {
  auto& label = AddLabel(Stretched(parent, name).GetGameObject(), kFontSize, Color::Black());
  label.SetEnableAutoSizing(false);
  label.SetAlignment(Engine::HorizontalAlignment::Left,
                     multiline ? Engine::VerticalAlignment::Top : Engine::VerticalAlignment::Middle);
  label.SetEnableWordWrapping(multiline);
  label.SetOverflow(Engine::UI::Label::OverflowMode::Masking);
  return label;
}

// A button on a transparent target graphic, without the press animation when `still`.
UI::BetterButton& InvisibleButton(Engine::UI::RectTransform& rect, bool still) {
  // The button needs a graphic as its target; alpha 0 keeps that graphic unseen while the children
  // supply the visible look.
  auto& target = rect.GetGameObject().AddComponent<Engine::UI::Image>();
  target.SetColor({1, 1, 1, 0});
  auto& button = rect.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  button.scaleOnTouch = !still;
  return button;
}

// Shared by both text box classes, which must therefore have the same reference fields. The
// component goes on the root first, then each child is stored in its field as it is made. The box
// is returned so that the multiline builder can add its scrollbar.
template <class Box>
Box& BuildTextBox(Engine::GameObject& root, bool multiline) {
  // Comes before the sprites are loaded by name further down.
  ComponentSprites::Register();
  // 53 + 30 = 83 high: the title takes 18 and the input 53, which leaves 12.
  Engine::UI::RequireRectTransform(root).SetSizeDelta({kWidth, kInputHeight + 30});
  Box& box = root.AddComponent<Box>();
  Engine::Transform& top = root.GetTransform();

  auto& title = AddLabel(AlongTop(top, "Title", 18).GetGameObject(), kFontSize, Color::Black());
  title.SetEnableAutoSizing(false);
  title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Bottom);
  title.SetEnableWordWrapping(true);
  box.title = &title;

  auto& inputRect = AlongTop(top, "Input", kInputHeight);
  // A transparent graphic over the whole input area. It is handed to the InputField at the end as
  // its target graphic.
  auto& target = inputRect.GetGameObject().AddComponent<Engine::UI::Image>();
  target.SetColor({1, 1, 1, 0});
  const float roundness = multiline ? 0.25f : 0.45f;
  // The order of these three calls matters, as later siblings draw over earlier ones. Background
  // comes last with outset 0, so it covers the middle of the other two and leaves a rim of 1 for
  // Border and 2 for ErrorOutline. All three share one roundness so that their corners match.
  RoundedBox(inputRect, "Border", 1, {0.86f, 0.86f, 0.88f, 1}, roundness);
  box.errorOutline = &RoundedBox(inputRect, "ErrorOutline", 2, Color::White(), roundness);
  RoundedBox(inputRect, "Background", 0, Color::White(), roundness);

  // The texts go under the mask so that long text is cut at the input's edges. The icons are added
  // to the input itself, beside the mask, and are not clipped by it.
  auto& maskRect = Stretched(inputRect, "Mask");
  box.rectMask = &maskRect.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  auto& texts = multiline ? Stretched(maskRect, "TextsContainer") : At(maskRect, "TextsContainer", {0, 0.5f}, {200, kTextHeight});
  // Replaces the fixed-height placement with one that follows the input's height along its left
  // edge. With anchors at 0 and 1, the size delta's y is added to the parent's height: a margin of
  // 10 would give 53 - 20 = 33.
  if (multiline) {
    texts.SetAnchorMin({0, 0});
    texts.SetAnchorMax({0, 1});
    texts.SetPivot({0, 0.5f});
    texts.SetSizeDelta({200, -2 * ClassicMultilineVelmoTextBox::kMargin});
  }
  box.textsContainer = &texts;
  box.text = &TextLabel(texts, "Text", multiline);
  box.placeholder = &TextLabel(texts, "Placeholder", multiline);

  // Starts at the same spot on the right edge as ErrorIconContainer below; both are 22 x 22.
  auto& iconContainer = At(inputRect, "IconButtonContainer", {1, 0.5f}, {kIconSize, kIconSize});
  auto& iconButtonRect = Stretched(iconContainer, "IconButton");
  box.iconButton = &InvisibleButton(iconButtonRect, false);
  box.iconButtonContainer = &iconContainer;
  // The tint has alpha 0, so the eye starts out invisible.
  box.icon = &AddImage(Stretched(iconButtonRect, "Icon").GetGameObject(), UI::PackagedSprites::Load("eye_off"),
                       {0.62f, 0.62f, 0.66f, 0}, true);

  auto& errorContainer = At(inputRect, "ErrorIconContainer", {1, 0.5f}, {kIconSize, kIconSize});
  box.errorIconContainer = &errorContainer;
  box.errorIcon = &AddImage(Stretched(errorContainer, "ErrorIcon").GetGameObject(),
                            UI::PackagedSprites::Load("IconError"), Color::White(), true);

  // Added last because it needs the text and placeholder labels, which must exist by now.
  auto& field = inputRect.GetGameObject().AddComponent<Engine::UI::InputField>();
  field.SetTargetGraphic(&target);
  field.SetMultiLine(multiline);
  field.SetTextComponent(box.text.Get());
  field.SetPlaceholder(box.placeholder.Get());
  box.input = &field;
  return box;
}

}  // namespace

void FormTemplates::BuildClassicTextBox(Engine::GameObject& root) { BuildTextBox<ClassicVelmoTextBox>(root, false); }

void FormTemplates::BuildClassicMultilineTextBox(Engine::GameObject& root) {
  auto& box = BuildTextBox<ClassicMultilineVelmoTextBox>(root, true);
  // The scrollbar is placed relative to the input, not the root, so it leaves out the title's
  // area.
  auto& inputRect = box.input->GetRectTransform();
  auto& barRect = Child(inputRect, "Scrollbar");
  // Anchored along the whole right edge: 4 wide, 6 in from the edge, and shorter than the input by
  // one margin at each end.
  barRect.SetAnchorMin({1, 0});
  barRect.SetAnchorMax({1, 1});
  barRect.SetPivot({1, 0.5f});
  barRect.SetSizeDelta({4, -2 * ClassicMultilineVelmoTextBox::kMargin});
  barRect.SetAnchoredPosition({-6, 0});
  AddImage(barRect.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), {0.86f, 0.86f, 0.88f, 1});
  box.scrollbar = &barRect.GetGameObject().AddComponent<Engine::UI::Scrollbar>();
}

void FormTemplates::BuildClassicCheckbox(Engine::GameObject& root) {
  ComponentSprites::Register();
  Engine::UI::RequireRectTransform(root).SetSizeDelta({kWidth, 20});
  auto& box = root.AddComponent<ClassicVelmoCheckbox>();
  Engine::Transform& top = root.GetTransform();

  // The 20 x 20 size is a starting value; ClassicVelmoCheckbox::SetData resizes the container to
  // the data's CheckboxSize.
  auto& check = At(top, "CheckContainer", {0, 1}, {20, 20});
  box.checkContainer = &check;
  box.checkButton = &InvisibleButton(check, true);
  // White until ClassicVelmoCheckbox colours it from its data.
  box.checkOutline = &AddImage(Stretched(check, "CheckOutline").GetGameObject(), UI::PackagedSprites::Load("UIRing"),
                               Color::White());
  // Nothing is drawn under Off, but its group must exist because VelmoCheckbox::UpdateVisual sets
  // its alpha.
  auto& off = Stretched(check, "Off");
  box.OffDisplayGroup = &off.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& on = Stretched(check, "On");
  box.OnDisplayGroup = &on.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& dot = Stretched(on, "CheckDot");
  // Insets the dot by 5 on each side, so in a 20 x 20 box it is 10 x 10. It sits under On and
  // therefore fades with that group.
  dot.SetOffsetMin({5, 5});
  dot.SetOffsetMax({-5, -5});
  box.checkDot = &AddImage(dot.GetGameObject(), UI::PackagedSprites::Load("UICircle"), Color::White());

  // Overlaps the box for now; VelmoCheckbox::SetLayout moves it to the right of the box and sets
  // its size.
  auto& textRect = At(top, "TextContainer", {0, 1}, {200, 20});
  box.textContainer = &textRect;
  box.textButton = &InvisibleButton(textRect, true);
  auto& label = AddLabel(Stretched(textRect, "Text").GetGameObject(), 15, Color::Black());
  label.SetEnableAutoSizing(false);
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  // Wrapping is needed because SetLayout narrows the label to the free width and then asks for its
  // height.
  label.SetEnableWordWrapping(true);
  box.text = &label;
}

}  // namespace Velmo::Components
