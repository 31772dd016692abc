// The template "LoadingForeground": the whole loading screen as one root object tagged
// "UILoadingView", with its own canvas on the topmost sorting layer, the scene's hand-described
// gems and the screen's tunable values from "Templates/LoadingForeground".
#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/util/color_extensions.h"
#include "shell/loading/custom_ui_gems.h"
#include "shell/loading/loading_foreground.h"
#include "shell/loading/loading_foreground_template.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/loading_view.h"
#include "ui/controllers/template_params.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo::LoadingForegroundTemplate {
namespace {

using namespace Components::TemplateBuilding;
using Engine::Color;

// Under the global loading popup (5000) and the touch catchers, over every screen.
constexpr int kSortingOrder = 4000;

// The values of the template's asset. The defaults repeat those of LoadingForeground, but Build
// copies this set over the component's, so for a built screen a default changed only there has no
// effect.
struct Params : Engine::EditorAsset {
  LoadingForeground::SizePercentage titleWidth{80, true, 400, false, 0}, titleHeight{12, false, 0, false, 0};
  LoadingForeground::SizePercentage logoWidth{50, true, 260, false, 0}, logoHeight{70, false, 0, false, 0};
  LoadingForeground::SizePercentage loaderWidth{80, true, 420, false, 0}, loadingBarWidth{100, false, 0, false, 0};
  float loadingBarWidthHeightRatio = 18;
  float loadingTitleFontSizeRatio = 0.1f, loadingTextFontSizeRatio = 0.05f;
  std::string loadingTitleFontStyle = "ScriptLargeOutline_Colored", loadingTextFontStyle;
  // Names only; Build looks the pictures up.
  std::string defaultTitleSprite = "SparvoLogoTitle", chinaTitleSprite = "SparvoLogoTitle";
  Color backgroundColor{0.94f, 0.92f, 0.92f, 1};
  Color loadingTitleColor = Color::White(), loadingTextColor{0.5f, 0.5f, 0.5f, 1};
  Color barTrackColor{0.9f, 0.85f, 0.87f, 1}, barTopColor{1, 0.43f, 0.63f, 1}, barBottomColor{0.98f, 0.14f, 0.43f, 1};
  // Used by Build when it creates the message's labels and not passed on to the screen. The
  // loader's fonts have no fixed size here, since SetLayout derives them from the loader's width.
  float messageTitleFontSize = 20, messageTextFontSize = 16, messageButtonFontSize = 18;
  LoadingForeground::MessageConfig message;

  void Read(const Engine::AssetReader& r) override {
    using Components::Assets::Get;
    // The size shares go through the Assets helper, the plain values straight through the reader.
    Get(r, "titleWidth", titleWidth);
    Get(r, "titleHeight", titleHeight);
    Get(r, "logoWidth", logoWidth);
    Get(r, "logoHeight", logoHeight);
    Get(r, "loaderWidth", loaderWidth);
    Get(r, "loadingBarWidth", loadingBarWidth);
    r.Get("loadingBarWidthHeightRatio", loadingBarWidthHeightRatio);
    r.Get("loadingTitleFontSizeRatio", loadingTitleFontSizeRatio);
    r.Get("loadingTextFontSizeRatio", loadingTextFontSizeRatio);
    r.Get("loadingTitleFontStyle", loadingTitleFontStyle);
    r.Get("loadingTextFontStyle", loadingTextFontStyle);
    r.Get("defaultTitleSprite", defaultTitleSprite);
    r.Get("chinaTitleSprite", chinaTitleSprite);
    r.Get("backgroundColor", backgroundColor);
    r.Get("loadingTitleColor", loadingTitleColor);
    r.Get("loadingTextColor", loadingTextColor);
    r.Get("barTrackColor", barTrackColor);
    r.Get("barTopColor", barTopColor);
    r.Get("barBottomColor", barBottomColor);
    r.Get("messageTitleFontSize", messageTitleFontSize);
    r.Get("messageTextFontSize", messageTextFontSize);
    r.Get("messageButtonFontSize", messageButtonFontSize);
    // The whole object may be absent; the message then keeps the defaults of MessageConfig.
    if (auto m = r.OptionalObject("message")) {
      Get(*m, "Width", message.Width);
      Get(*m, "MaxHeight", message.MaxHeight);
      m->Get("TopMargin", message.TopMargin);
      m->Get("TextTopMargin", message.TextTopMargin);
      m->Get("ButtonTopMargin", message.ButtonTopMargin);
      m->Get("ButtonHeight", message.ButtonHeight);
      m->Get("BottomMargin", message.BottomMargin);
      m->Get("BackgroundColor", message.BackgroundColor);
      m->Get("PopupBackgroundColor", message.PopupBackgroundColor);
      m->Get("TitleColor", message.TitleColor);
      m->Get("TextColor", message.TextColor);
      m->Get("OblongTopColor", message.OblongTopColor);
      m->Get("OblongBottomColor", message.OblongBottomColor);
      m->Get("OblongTextColor", message.OblongTextColor);
      m->Get("TitleFontStyle", message.TitleFontStyle);
      m->Get("TextFontStyle", message.TextFontStyle);
      m->Get("OblongTextFontStyle", message.OblongTextFontStyle);
      // The nested object has its own check. Any key added to the asset needs a matching read in
      // this method, before the check of its level.
      m->RejectUnread();
    }
    r.RejectUnread();
  }
};

// A row across the parent's width on its bottom edge (the loader's pieces stack upwards).
Engine::UI::RectTransform& AlongBottom(Engine::Transform& parent, const std::string& name, float height) {
  // Anchored to both sides with a width delta of 0, the row follows every width SetLayout gives
  // the loader. The pivot on the bottom edge makes a change of height grow it upwards.
  auto& rect = Child(parent, name);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, height});
  return rect;
}

// A row hung from the top of the message card, inset from its sides.
Engine::UI::RectTransform& CardRow(Engine::Transform& card, const std::string& name, float height) {
  auto& rect = AlongTop(card, name, height);
  // On a row stretched across its parent the delta adds to the parent's width: a card 300 wide
  // gives a row 260 wide.
  rect.SetSizeDelta({-40, height});
  return rect;
}

// For texts whose height follows from their width; the screen measures that height before it
// places the rows.
Engine::UI::Label& WrappedLabel(Engine::UI::RectTransform& rect, float size, Color color) {
  auto& label = AddLabel(rect.GetGameObject(), size, color);
  label.SetEnableWordWrapping(true);
  return label;
}

}  // namespace

// Builds the object tree first, then adds the screen component and hands it the references and
// values. Most positions and sizes given here are starting values that SetLayout and
// SetLayout_Message replace, while the anchors and the parent of each piece are what those methods
// rely on.
void Build(Engine::GameObject& root) {
  const auto params = UI::LoadTemplateParams<Params>(LoadingForeground::kTemplate);
  const Params& p = *params;
  root.SetTag(UI::LoadingView::TAG);
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  // The layer and order set below count for a nested canvas only with this override.
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerID(UI::SortingLayerExtensions::GetTopLayer());
  canvas.SetSortingOrder(kSortingOrder);
  // A canvas of its own needs its own raycaster, or neither the background nor the message's
  // button would receive touches.
  root.AddComponent<Engine::UI::GraphicRaycaster>();
  auto& gems = root.AddComponent<CustomUiGems>();
  // Must be filled before the screen's Start, which finds this component through
  // CustomUiGems::Instance() and creates the logo from it.
  gems.CircleLogoGem = CustomUiGems::PackagedCircleLogoGem();
  Engine::Transform& top = root.GetTransform();

  // The loading view; the background takes every touch.
  AddImage(Stretched(top, "Background").GetGameObject(), nullptr, p.backgroundColor).SetRaycastTarget(true);
  auto& safe = At(top, "SafeArea", {0, 1}, {360, 640});
  // No picture yet: the screen sets it in FillLoadingView.
  auto& title = AddImage(At(safe, "Title", {0.5f, 1}, {280, 80}).GetGameObject(), nullptr, Color::White());
  auto& logo = At(safe, "GemLogo", {0.5f, 1}, {180, 300});
  auto& loader = At(safe, "Loader", {0.5f, 0}, {280, 120});
  // The font size of 28 holds only until SetLayout turns on auto sizing with limits taken from the
  // loader's width.
  auto& loadingTitle = AddLabel(AlongBottom(loader, "LoadingTitle", 30).GetGameObject(), 28, p.loadingTitleColor);
  auto& bar = At(loader, "LoadingBar", {0.5f, 0}, {280, 16});
  AddRoundedBox(Stretched(bar, "Track"), 1, p.barTrackColor, p.barTrackColor);
  // Added after the track so that it lies over it.
  auto& fillRect = Stretched(bar, "Fill");
  AddRoundedBox(fillRect, 1, p.barTopColor, p.barBottomColor);
  // Relies on AddRoundedBox having put an Image on this same object; the bar's progress is that
  // image's fill amount.
  auto& fill = *fillRect.GetGameObject().GetComponent<Engine::UI::Image>();
  // Filled from the left, the image is cut off at the shown share, so the bar's rectangle never
  // has to change with progress.
  fill.SetType(Engine::UI::Image::Type::Filled);
  fill.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
  fill.SetFillAmount(0);
  auto& loadingText = WrappedLabel(AlongBottom(loader, "LoadingText", 20), 14, p.loadingTextColor);

  // The message, hidden until shown.
  auto& message = Stretched(top, "Message");
  auto& backgroundRect = Stretched(message, "Background");
  // The group sits on the backdrop, not on the whole message, so the fade leaves the card alone:
  // the card slides in at full opacity.
  auto& messageGroup = backgroundRect.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& messageBackground = AddImage(backgroundRect.GetGameObject(), nullptr, Color::Black());
  // While the message is shown, its backdrop takes the touches that miss the button.
  messageBackground.SetRaycastTarget(true);
  auto& messageSafe = At(message, "SafeArea", {0, 1}, {360, 640});
  // Centred in the safe area, so the anchored position {0, 0} is the card's resting place, where
  // the show animation ends.
  auto& card = At(messageSafe, "Popup", {0.5f, 0.5f}, {300, 200});
  auto& cardBackground = Stretched(card, "PopupBackground");
  // The black and white used for the message are placeholders; PrepareMessage puts the configured
  // colours in their place.
  AddRoundedBox(cardBackground, 0.12f, Color::White(), Color::White());
  auto& messageTitle = WrappedLabel(CardRow(card, "Title", 24), p.messageTitleFontSize, Color::Black());
  auto& messageText = WrappedLabel(CardRow(card, "Text", 20), p.messageTextFontSize, Color::Black());
  // The three rows are stacked by SetLayout_Message, each under the one before; here they only get
  // a first height.
  auto& buttonRow = CardRow(card, "ButtonContainer", 45);
  // Stretched over its row, the button takes on the row's height when a message too high for the
  // screen is scaled down.
  auto& buttonRect = Stretched(buttonRow, "Button");
  auto& pill = AddRoundedBox(buttonRect, 1, Color::Black(), Color::Black());
  // The pill's image is the button's touch area, so it has to accept raycasts.
  pill.Image()->SetRaycastTarget(true);
  auto& button = buttonRect.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(pill.Image());
  // Later only the width is changed, to fit between the pill's round ends; the height of 30 stays.
  auto& buttonLabel = AddLabel(At(buttonRect, "Label", {0.5f, 0.5f}, {200, 30}).GetGameObject(), p.messageButtonFontSize,
                               Color::White());

  auto& screen = root.AddComponent<LoadingForeground>();
  screen.rectTransform = &rootRect;
  screen.safeAreaContainer = &safe;
  screen.gemLogoContainer = &logo;
  screen.titleImage = &title;
  // Touches on the title picture pass through to the background.
  title.SetRaycastTarget(false);
  screen.defaultTitleSprite = Components::Assets::FindSprite(p.defaultTitleSprite);
  screen.chinaTitleSprite = Components::Assets::FindSprite(p.chinaTitleSprite);
  screen.loaderContainer = &loader;
  screen.loadingBarContainer = &bar;
  screen.loadingBar = &fill;
  screen.loadingTitle = &loadingTitle;
  screen.loadingText = &loadingText;
  screen.messageContainer = &message;
  screen.messageBackgroundCanvasGroup = &messageGroup;
  screen.messageSafeAreaContainer = &messageSafe;
  screen.messagePopupContainer = &card;
  screen.messageTitle = &messageTitle;
  screen.messageText = &messageText;
  screen.messageBackground = &messageBackground;
  // The same Image that AddRoundedBox made for the card; PrepareMessage colours it.
  screen.messagePopupBackground = cardBackground.GetGameObject().GetComponent<Engine::UI::Image>();
  // The layout sizes and moves the row, and the button inside follows.
  screen.messageButtonContainer = &buttonRow;
  screen.messageButton = &button;
  screen.messageButtonOblong = &pill;
  screen.messageButtonText = &buttonLabel;
  // From here the asset's values replace the component's defaults. They have to be in place before
  // Start, whose layout reads them.
  screen.titleWidth = p.titleWidth;
  screen.titleHeight = p.titleHeight;
  screen.logoWidth = p.logoWidth;
  screen.logoHeight = p.logoHeight;
  screen.loaderWidth = p.loaderWidth;
  screen.loadingBarWidth = p.loadingBarWidth;
  screen.loadingBarWidthHeightRatio = p.loadingBarWidthHeightRatio;
  screen.loadingTitleFontSizeRatio = p.loadingTitleFontSizeRatio;
  screen.loadingTextFontSizeRatio = p.loadingTextFontSizeRatio;
  screen.loadingTitleFontStyle = p.loadingTitleFontStyle;
  screen.loadingTextFontStyle = p.loadingTextFontStyle;
  // Also holds the font styles that ShowMessage applies each time, and the margins and limits for
  // the card's layout.
  screen.messageConfig = p.message;
}

}  // namespace Velmo::Sparvo::LoadingForegroundTemplate
