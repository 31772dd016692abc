/*
 * Assembles the loading popup as a tree of objects under the given root, with two sibling
 * branches, a loader and a message card. Build creates each branch top down, keeping references to
 * the parts as it goes. It then switches the root off, adds the popup component, hands it those
 * references and its two configurations, and switches the root back on. The small helpers above
 * Build make the card's rows and labels. Sizes and positions given here are plain starting
 * numbers, and no row is placed relative to another.
 */
#include "ui_components/popups/loading_popup_template.h"

#include "engine/ui/graphic_raycaster.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/popups/loading_popup.h"

namespace Velmo::Components::LoadingPopupTemplate {
namespace {

using namespace TemplateBuilding;
using Engine::Color;

// Takes the "#RRGGBB" notation, so "#FF6FA0" stands for about 1, 0.44 and 0.63 in red, green and
// blue.
Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }

// A row along the card's top, inset from its sides.
Engine::UI::RectTransform& Row(Engine::Transform& card, const std::string& name, float height) {
  // The side anchors lie on the card's edges, so the width in the size delta is relative: -48 on a
  // card 300 wide gives a row of 252, and the centred pivot splits the rest into 24 on each side.
  auto& rect = Child(card, name);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-48, height});
  // Rows start at the same spot, the card's top edge, and therefore overlap until they are moved
  // down.
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

Engine::UI::Label& WrappedLabel(Engine::Transform& parent, const std::string& name, float size) {
  auto& label = AddLabel(Row(parent, name, 20).GetGameObject(), size, Color::Black());
  // With auto sizing off the font keeps the size passed in, and long text breaks into more lines
  // instead of shrinking. The row's height of 20 does not follow the text by itself.
  label.SetEnableAutoSizing(false);
  label.SetEnableWordWrapping(true);
  return label;
}

}  // namespace

void Build(Engine::GameObject& root) {
  ComponentSprites::Register();
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  // Anchors on the parent's corners with a zero size delta make the root exactly as large as its
  // parent, and keep it so when the parent is resized.
  rootRect.SetAnchorMin({0, 0});
  rootRect.SetAnchorMax({1, 1});
  rootRect.SetSizeDelta({0, 0});
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  root.AddComponent<Engine::UI::GraphicRaycaster>();
  auto& customize = root.AddComponent<UI::CustomizeId>();
  customize._customizeIdFallback = "LoadingPopup";
  Engine::Transform& top = root.GetTransform();

  // The loader.
  auto& loader = Stretched(top, "Loader");
  // The group sits on the loader itself, so its alpha covers the background, the square and the
  // ring together. The message branch does this differently, see below.
  auto& loaderGroup = loader.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& loaderBackground = AddImage(Stretched(loader, "Background").GetGameObject(), nullptr, Color::Black());
  loaderBackground.SetRaycastTarget(true);  // the loader takes every touch
  auto& loaderSafe = At(loader, "SafeArea", {0, 1}, {360, 640});  // fitted to the safe area by the layout
  auto& square = At(loaderSafe, "Square", {0.5f, 0.5f}, {80, 80});
  AddRoundedBox(square, 0.35f);
  auto& ringRect = At(square, "Ring", {0.5f, 0.5f}, {64, 64});
  auto& ring = ringRect.GetGameObject().AddComponent<LoadingRing2>();
  auto& circle = AddImage(At(ringRect, "Circle", {0.5f, 0.5f}, {64, 64}).GetGameObject(),
                          UI::PackagedSprites::Load("UIRing"), Color::White());
  ring._imageCircle = &circle;
  // The gradient is added to the circle's own object, because it colours that image;
  // LoadingRing2::SetColors later writes its two colours.
  ring._imageCircleGradient = &circle.GetGameObject().AddComponent<UI::ImageGradient>();
  ring._imageGemShape = &AddImage(At(ringRect, "GemShape", {0.5f, 0.5f}, {64, 64}).GetGameObject(),
                                  UI::PackagedSprites::Load("GemShapeHexagon"), Color::White(), true);
  // The order here is the order in which the ring shows the silhouettes. The first one matches the
  // sprite the image was just given, since StartAnimation begins at index 0.
  for (const char* shape : {"GemShapeHexagon", "GemShapeDiamond", "GemShapeCushion"})
    ring._gemShapes.push_back(UI::PackagedSprites::Load(shape));

  // The message.
  auto& message = Stretched(top, "Message");
  auto& backgroundRect = Stretched(message, "Background");
  // This group covers the background alone. The card hangs under SafeArea, a sibling, so fading
  // the group dims or clears the backdrop without touching the card.
  auto& messageGroup = backgroundRect.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& messageBackground = AddImage(backgroundRect.GetGameObject(), nullptr, Color::Black());
  messageBackground.SetRaycastTarget(true);
  auto& messageSafe = At(message, "SafeArea", {0, 1}, {360, 640});
  auto& card = At(messageSafe, "Card", {0.5f, 0.5f}, {300, 200});
  auto& cardBackground = Stretched(card, "CardBackground");
  AddRoundedBox(cardBackground, 0.12f);
  auto& title = WrappedLabel(card, "Title", 20);
  auto& text = WrappedLabel(card, "Text", 16);
  auto& row1 = Row(card, "Button1Container", 45);
  // The button fills its row, so resizing the row's container resizes the button with it.
  auto& button1Rect = Stretched(row1, "Button1");
  // Roundness 1 rounds the short sides fully, which gives the pill shape.
  auto& pill = AddRoundedBox(button1Rect, 1);
  auto& button1 = button1Rect.GetGameObject().AddComponent<UI::BetterButton>();
  button1.SetTargetGraphic(pill.Image());
  // The pill is the graphic that must catch touches for the button, so it is made a raycast target
  // explicitly.
  pill.Image()->SetRaycastTarget(true);
  auto& label1 = AddLabel(At(button1Rect, "Label", {0.5f, 0.5f}, {200, 30}).GetGameObject(), 18, Color::White());
  auto& row2 = Row(card, "Button2Container", 45);
  auto& button2Rect = Stretched(row2, "Button2");
  // The second button shows only text, so it gets an image with zero alpha: nothing is drawn, yet
  // the button has a target graphic that covers its whole area.
  auto& button2Target = button2Rect.GetGameObject().AddComponent<Engine::UI::Image>();
  button2Target.SetColor({1, 1, 1, 0});
  auto& button2 = button2Rect.GetGameObject().AddComponent<UI::BetterButton>();
  button2.SetTargetGraphic(&button2Target);
  auto& label2 = AddLabel(Stretched(button2Rect, "Label").GetGameObject(), 16, Color::Black());

  // The popup, woken with its references in place.
  root.SetActive(false);
  // Added while the root is inactive, so the popup does not wake before the fields below are
  // filled in.
  auto& popup = root.AddComponent<LoadingPopup>();
  popup._canvas = &canvas;
  popup._loaderContainer = &loader;
  popup._loaderCanvasGroup = &loaderGroup;
  popup._loaderSafeAreaContainer = &loaderSafe;
  popup._loaderSquareContainer = &square;
  popup._loaderBackground = &loaderBackground;
  // AddRoundedBox put the image on the square's object, so it is fetched from there; the same goes
  // for the card's background further down.
  popup._loaderSquareBackground = square.GetGameObject().GetComponent<Engine::UI::Image>();
  popup._loadingRing = &ring;
  popup._messageContainer = &message;
  popup._messageBackgroundCanvasGroup = &messageGroup;
  popup._messageSafeAreaContainer = &messageSafe;
  popup._messagePopupContainer = &card;
  popup._messageTitle = &title;
  popup._messageText = &text;
  popup._messageBackground = &messageBackground;
  popup._messagePopupBackground = cardBackground.GetGameObject().GetComponent<Engine::UI::Image>();
  popup._messageButton1Container = &row1;
  popup._messageButton1 = &button1;
  popup._messageButton1Oblong = &pill;
  popup._messageButton1Text = &label1;
  popup._messageButton2Container = &row2;
  popup._messageButton2 = &button2;
  popup._messageButton2Text = &label2;

  LoadingPopup::MessageConfig& m = popup._messageConfig;
  // The message's backdrop is the loader's tint at a higher opacity, 0.55 against 0.35, so the
  // screen behind darkens more under a message.
  m.BackgroundColor = {0.1f, 0.05f, 0.12f, 0.55f};
  m.TitleColor = Hex("#333333");
  m.TextColor = Hex("#757575");
  // The pill runs from a lighter pink at the top to a stronger one at the bottom.
  m.OblongTopColor = Hex("#FF6FA0");
  m.OblongBottomColor = Hex("#FA246E");
  m.TextButtonColor = Hex("#9E9E9E");
  m.TitleFontStyle = "LinealBold";
  m.TextFontStyle = "LinealLight";
  m.OblongTextFontStyle = "LinealBold";
  m.TextButtonFontStyle = "LinealMedium";
  LoadingPopup::LoaderConfig& l = popup._loaderConfig;
  l.BackgroundColor = {0.1f, 0.05f, 0.12f, 0.35f};
  l.LoaderGemShapeColor = Hex("#FA246E");
  // The same colour as the gem silhouette, so the ring's dark end and the gem match when they
  // cross-fade.
  l.LoaderBlackColor = Hex("#FA246E");
  l.LoaderWhiteColor = Hex("#FFB3CC");
  // Must stay the last step: this wakes the popup, and references or colours set after it would
  // come too late for the wake-up.
  root.SetActive(true);
}

}  // namespace Velmo::Components::LoadingPopupTemplate
