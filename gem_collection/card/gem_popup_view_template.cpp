// The gem card's template: a full-screen root (the view) > Popup (centred, the card's width) >
// Card (white, rounded; Padding stacks TopTexts, Frame with the emboss, BottomTexts and the
// in-card button; TopCorner holds the corner text and the info button, BottomCorner its text;
// the corners get their canvases once the card is under its screen, GemPopupView::SetCanvasOrder)
// and OutCardButton under the card; RoundButton (share) under the popup.
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "gem_collection/card/gem_card_sprites.h"
#include "gem_collection/card/gem_popup_view_template.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Glyptar {

namespace {

namespace TB = Components::TemplateBuilding;
using Engine::UI::RectTransform;

constexpr float kButtonHeight = 50;
constexpr float kCornerButtonSize = 36;
constexpr float kRoundButtonSize = 56;
constexpr float kSidePadding = 16;

// Anchors and pivot all sit at the top centre, so the anchored y is measured from the parent's top
// edge and a change of height grows the rect downwards.
RectTransform& HangFromTop(RectTransform& rect) {
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 1});
  return rect;
}

// A rect across the parent's width less the side paddings, hung from its top.
RectTransform& Across(Engine::Transform& parent, const std::string& name, float padding) {
  auto& rect = TB::Child(parent, name);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  // The anchors already span the parent's width, so this x is a difference from it, not a width:
  // padding 16 in a 288 wide card leaves 256. The height stays 0 until something sets it, and no y
  // position is set here.
  rect.SetSizeDelta({-2 * padding, 0});
  return rect;
}

// Takes the full width of its parent with no padding. As the text wraps at that width, the label's
// height can be worked out only once the width is known.
Engine::UI::Label& WrappedLabel(RectTransform& parent, const std::string& name, float size) {
  auto& label = TB::AddLabel(Across(parent, name, 0).GetGameObject(), size, Engine::Color::Black());
  label.SetEnableWordWrapping(true);
  return label;
}

// Builds both labels whether or not there is text for them, and puts the group component on the
// rect that holds them, so moving or resizing that rect acts on title and subtitle together.
GemPopupTextGroup& TextGroup(RectTransform& parent, const std::string& name) {
  auto& rect = Across(parent, name, 0);
  auto& group = rect.GetGameObject().AddComponent<GemPopupTextGroup>();
  group.title = &WrappedLabel(rect, "Title", 30);
  group.subtitle = &WrappedLabel(rect, "Subtitle", 20);
  return group;
}

// A styled button filling a container of the button's height across the parent.
UI::VelmoButton& ButtonIn(RectTransform& container, Engine::Ref<Engine::UI::CanvasGroup>& group) {
  // The canvas group goes on the container rather than on the button, so fading it covers
  // everything the button template brings along. The reference parameter is the view's own field,
  // filled here.
  group = &container.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  Engine::GameObject& button = Engine::Templates::Instantiate("VelmoButton", &container);
  auto& rect = Engine::UI::RequireRectTransform(button);
  // Both x anchors are at the centre while the y anchors span the container, so the size below
  // means a fixed width of 240 and a height equal to the container's, here 50.
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({240, 0});
  // Needs the "VelmoButton" template to be registered with a UI::VelmoButton on its root, since
  // the result is dereferenced directly.
  auto& styled = *button.GetComponent<UI::VelmoButton>();
  styled.SetButtonAdaptation(UI::VelmoButton::ButtonAdaptation::TextWidth);
  return styled;
}


// A round tappable disc with an icon: the info and share buttons.
UI::BetterButton& RoundButton(RectTransform& rect, const char* icon, float iconSize, Engine::Ref<Engine::UI::Image>* iconImage) {
  auto& disc = TB::AddImage(rect.GetGameObject(), UI::PackagedSprites::Load("UICircle"), Engine::Color::White());
  // The disc must receive raycasts, as it is the graphic through which the button on the same
  // object is tapped.
  disc.SetRaycastTarget(true);
  auto& button = rect.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&disc);
  const Engine::Vector2 size{iconSize, iconSize};
  auto& image = TB::AddImage(TB::At(rect, "Icon", {0.5f, 0.5f}, size).GetGameObject(), UI::PackagedSprites::Load(icon),
                             Engine::Color::White(), true);
  // Optional output: the share button hands in a view field to keep its icon, while the info
  // button passes null.
  if (iconImage) *iconImage = &image;
  return button;
}

}  // namespace

// Builds the tree from the root down and stores each part in the view's public fields. Sizes given
// here are starting values that layout code may replace, so code that needs final sizes should not
// read them from this function.
void BuildGemPopupView(Engine::GameObject& root, GemPopupView& view) {
  // Both registrations come before the first sprite load, because RoundButton loads its disc and
  // icon by name while the tree is being built.
  Components::ComponentSprites::Register();
  GemCardSprites::Register();
  auto& rootRect = TB::Fill(Engine::UI::RequireRectTransform(root));

  auto& popup = TB::At(rootRect, "Popup", {0.5f, 0.5f}, {288, 400});
  view.popupContainer = &popup;
  auto& card = HangFromTop(TB::Child(popup, "Card"));
  card.SetSizeDelta({288, 400});
  view.cardContainer = &card;
  view.cardShape = &TB::AddRoundedBox(TB::Stretched(card, "Background"), 0.2f);
  // Parent of the stacked content. With the card at 288 and 16 on each side it is 256 wide, and
  // its children use padding 0 so the inset isn't applied twice.
  auto& padding = Across(card, "Padding", kSidePadding);
  view.cardPaddingContainer = &padding;
  view.topTextGroup = &TextGroup(padding, "TopTexts");
  auto& frame = Across(padding, "Frame", 0);
  view.frame = &frame;
  // Anchored to the frame's centre, so it stays centred when the frame is resized. It starts
  // without a sprite, tinted black at 12% opacity.
  auto& embosse = TB::At(frame, "Embosse", {0.5f, 0.5f}, {120, 120});
  view.embosse = &TB::AddImage(embosse.GetGameObject(), nullptr, {0, 0, 0, 0.12f}, true);
  view.bottomTextGroup = &TextGroup(padding, "BottomTexts");
  auto& inCard = Across(padding, "InCardButton", 0);
  inCard.SetSizeDelta({0, kButtonHeight});
  view.inCardButtonContainer = &inCard;
  view.inCardButton = &ButtonIn(inCard, view.inCardButtonCanvasGroup);

  // A child of the card rather than of Padding, so the side padding doesn't move it. It is 36 + 12
  // = 48 square, and with its pivot on the card's top right corner the offset below insets it by 4
  // on both sides.
  auto& topCorner = TB::At(card, "TopCorner", {1, 1}, {kCornerButtonSize + 12, kCornerButtonSize + 12});
  topCorner.SetPivot({1, 1});
  topCorner.SetAnchoredPosition({-4, -4});
  view.TopCornerContainer = &topCorner;
  auto& cornerText = TB::At(topCorner, "TopCornerText", {0.5f, 0.5f}, {kCornerButtonSize + 12, 24});
  view.TopCornerText = &TB::AddLabel(cornerText.GetGameObject(), 16, Engine::Color::Black());
  auto& cornerButton = TB::At(topCorner, "TopCornerButton", {0.5f, 0.5f}, {kCornerButtonSize, kCornerButtonSize});
  view.TopCornerButtonContainer = &cornerButton;
  // The group covers the button alone. The corner text is a sibling, so fading the button leaves
  // the text as it is.
  view.TopCornerButtonCanvasGroup = &cornerButton.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& cornerDisc = TB::Stretched(cornerButton, "Button");
  view.TopCornerButton = &RoundButton(cornerDisc, "GemCardInfo", kCornerButtonSize * 0.55f, nullptr);
  view.TopCornerButtonGradient = &cornerDisc.GetGameObject().AddComponent<UI::ImageGradient>();

  auto& bottomCorner = TB::At(card, "BottomCorner", {1, 0}, {120, 28});
  bottomCorner.SetPivot({1, 0});
  view.BottomCornerContainer = &bottomCorner;
  view.BottomCornerText = &TB::AddLabel(TB::Stretched(bottomCorner, "BottomCornerText").GetGameObject(), 16, Engine::Color::Black());

  // Hung from the popup instead of the card, so its offset is measured from the popup's top and
  // has to take in the card's height to end up below it.
  auto& outCard = Across(popup, "OutCardButton", 0);
  outCard.SetSizeDelta({0, kButtonHeight});
  view.outCardButtonContainer = &outCard;
  view.outCardButton = &ButtonIn(outCard, view.outCardButtonCanvasGroup);

  // A child of the root, so moving or scaling the popup doesn't carry it along; its position has
  // to be set separately.
  auto& round = TB::At(rootRect, "RoundButton", {0.5f, 0.5f}, {kRoundButtonSize, kRoundButtonSize});
  view.outCardRoundButtonContainer = &round;
  view.outCardRoundButtonCanvasGroup = &round.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& roundDisc = TB::Stretched(round, "Button");
  view.outCardRoundButton = &RoundButton(roundDisc, "share_android", kRoundButtonSize * 0.5f, &view.outCardRoundButtonIcon);
}

namespace {
// The view component is added before the build because the build writes into its fields.
const Engine::TemplateRegistration kTemplate("GemPopupView", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  BuildGemPopupView(root, rect.GetGameObject().AddComponent<GemPopupView>());
});
}  // namespace

}  // namespace Velmo::Glyptar
