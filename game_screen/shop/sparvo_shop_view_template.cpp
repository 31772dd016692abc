// The palette's template "SparvoShopView": every element is placed so that its moved
// coordinate is 0 when it is shown.
//
//   SparvoShopView (full screen, own canvas)
//     TopContainer (the band's touches) > AnimatedTopContainer (slides up to hide the tray)
//       Background, Headband (background, shadows; the tray goes here), Counter (under the band)
//     Title (the title row): Back, Next, MagicGem, the two gem names, the debug auto-fill button
//     Skip (top right), Hint (bottom left, with its animated copy), TimerBooster (bottom right)
#include "game_screen/shop/sparvo_shop_view_template.h"

#include "engine/core/templates.h"
#include "engine/ui/graphic_raycaster.h"
#include "gameplay/config/settings_assets.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using namespace Velmo::Components::TemplateBuilding;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Height shared by the back, next, magic-gem, counter and skip buttons; the back button also uses
// it as its width.
constexpr float kButtonsHeight = 30;
// Sizes the hint button and its animated copy, the bulb and the container's x, so a change here
// keeps all of them in step.
constexpr float kHintSize = 56;
// The palette draws on the tray's layer, behind its items.
constexpr int kSortingOrder = -10;

// Anchored at one point of its parent with its pivot elsewhere.
RectTransform& Placed(Engine::Transform& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 size,
                      Vector2 at = {}) {
  // With both anchors on one point, the size delta is the real size, and the position is the
  // distance from that anchor to the pivot. The next button, for example, has anchor and pivot on
  // the right edge and x -15, so its right edge sits 15 inside the title row's.
  auto& rect = Child(parent, name);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

// The button is stretched over its container, so the container alone decides its size and place.
// The template must carry a VelmoButtonT, as the component is dereferenced without a check.
Components::VelmoButtonT& StyledButton(RectTransform& container) {
  Engine::GameObject& object = Engine::Templates::Instantiate("VelmoButtonT", &container);
  Fill(Engine::UI::RequireRectTransform(object));
  return *object.GetComponent<Components::VelmoButtonT>();
}

// Only the anchors, pivot and position are set here, so the bubble keeps its template's size. Its
// centre lies 8 in from the top right corner: at (48, 48) on a face of 56 by 56.
Components::BulletWithIcon& Bubble(RectTransform& parent) {
  Engine::GameObject& bubble = Engine::Templates::Instantiate("BulletWithIcon", &parent);
  auto& rect = Engine::UI::RequireRectTransform(bubble);
  rect.SetAnchorMin({1, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({-8, -8});
  return *bubble.GetComponent<Components::BulletWithIcon>();
}

// A round hint face: the disc, the bulb and the counter bubble.
struct HintFace {
  Engine::UI::Image* background;
  Engine::UI::Image* icon;
  Components::BulletWithIcon* bubble;
};
// Called for the button and again for its copy, so that the two look the same. The bulb's side is
// 0.6 of kHintSize, 33.6, and does not follow the rect passed in. The returned pointers do not own
// the components; those belong to the objects created under the rect.
HintFace BuildHintFace(RectTransform& rect) {
  HintFace face;
  face.background = &AddImage(Stretched(rect, "Background").GetGameObject(), UI::PackagedSprites::Load("UICircle"),
                              Engine::Color::White());
  face.icon = &AddImage(At(rect, "Icon", {0.5f, 0.5f}, {kHintSize * 0.6f, kHintSize * 0.6f}).GetGameObject(),
                        UI::PackagedSprites::Load("IconLightbulb"), Engine::Color::Black(), true);
  face.bubble = &Bubble(rect);
  return face;
}

}  // namespace

void BuildSparvoShopView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  // The root stays inactive until the last line, so the view becomes active only when its
  // references are all set and the sub-templates are in place.
  root.SetActive(false);
  Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<SparvoShopView>();
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  // The override gives this nested canvas its own layer and order instead of those of a parent
  // canvas.
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerName(Gameplay::Sparvo::SparvoGameplayConfig::InstanceOrDefault()->sortingLayers.ui);
  canvas.SetSortingOrder(kSortingOrder);
  // A canvas with its own sorting needs its own raycaster for the buttons under it to receive
  // touches.
  root.AddComponent<Engine::UI::GraphicRaycaster>();
  view._canvas = &canvas;
  Engine::Transform& top = root.GetTransform();

  // The band.
  auto& topContainer = AlongTop(top, "TopContainer", 160);
  view._topContainer = &topContainer;
  // The group sits on the outer container, so it reaches the backgrounds, the headband with the
  // tray and the counter, but not the title row, skip, hint or booster, which hang from the root.
  view._topContainerCanvasGroup = &topContainer.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& animated = AlongTop(topContainer, "AnimatedTopContainer", 160);
  view._animatedTopContainer = &animated;
  view._topContainerBackground = &AddImage(Stretched(animated, "Background").GetGameObject(), nullptr, Engine::Color::White());
  auto& headband = AlongTop(animated, "Headband", SparvoShopView::HeadbandHeight);
  view._headbandContainer = &headband;
  view._headbandBackground = &AddImage(Stretched(headband, "Background").GetGameObject(), nullptr, Engine::Color::White());
  view._headbandTopShadow = &AddImage(AlongTop(headband, "TopShadow", 2).GetGameObject(), nullptr, Engine::Color::Black());
  auto& bottomShadow = Placed(headband, "BottomShadow", {0.5f, 0}, {0.5f, 1}, {0, 4});
  // The anchors are widened to the whole bottom edge. Width 0 then means exactly as wide as the
  // headband, where a single anchor point would leave the shadow without width. The top pivot
  // makes it hang 4 below the edge.
  bottomShadow.SetAnchorMin({0, 0});
  bottomShadow.SetAnchorMax({1, 0});
  view._headbandBottomShadow = &AddImage(bottomShadow.GetGameObject(), nullptr, Engine::Color::Black());
  auto& counter = Placed(animated, "CounterContainer", {1, 0}, {1, 1}, {110, kButtonsHeight}, {-15, -12});
  // Anchored to the container's bottom edge with its pivot on top, the counter hangs outside it,
  // from 12 to 42 below that edge, and moves along when the container slides.
  view._counterButtonContainer = &counter;
  view._counterButton = &StyledButton(counter);

  // The title row.
  auto& title = AlongTop(top, "TitleContainer", 60);
  view._titleContainer = &title;
  auto& back = Placed(title, "BackContainer", {0, 0.5f}, {0, 0.5f}, {kButtonsHeight, kButtonsHeight}, {15, 0});
  view._backButtonContainer = &back;
  auto& backRect = Stretched(back, "BackButton");
  // A clear image draws nothing but can take touches, so the whole 30 by 30 square is pressable
  // and not just the arrow.
  auto& backTarget = AddImage(backRect.GetGameObject(), nullptr, Engine::Color::Clear());
  backTarget.SetRaycastTarget(true);
  auto& backButton = backRect.GetGameObject().AddComponent<UI::BetterButton>();
  backButton.SetTargetGraphic(&backTarget);
  auto& backIcon = Stretched(backRect, "Icon");
  backIcon.SetLocalScale({-1, 1, 1});  // the arrow points left
  view._backButton = &backButton;
  view._backButtonIcon = &AddImage(backIcon.GetGameObject(), UI::PackagedSprites::Load("IconArrow"), Engine::Color::Black(), true);
  auto& next = Placed(title, "NextContainer", {1, 0.5f}, {1, 0.5f}, {110, kButtonsHeight}, {-15, 0});
  view._nextButtonContainer = &next;
  view._nextButton = &StyledButton(next);
  auto& magic = Placed(title, "MagicGemContainer", {0.5f, 0.5f}, {0.5f, 0.5f}, {170, kButtonsHeight});
  view._magicGemButtonContainer = &magic;
  view._magicGemButton = &StyledButton(magic);
  // The shake moves the button's box, not the button, whose anchored y the toggle slides.
  view._magicGemShaker = &view._magicGemButton->_buttonContainer->GetGameObject().AddComponent<ShakeableRect>();
  // Both labels get the same place and size, so one name can fade over the other without a jump.
  // GemNameSwap is made first and therefore lies behind GemName.
  for (auto* name : {"GemNameSwap", "GemName"}) {
    auto& rect = Placed(title, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 34});
    auto& label = AddLabel(rect.GetGameObject(), 24, Engine::Color::Black());
    // A long gem name shrinks to fit the 220 by 34 box, but not below size 10.
    label.SetEnableAutoSizing(true);
    label.SetFontSizeMin(10);
    (std::string_view(name) == "GemName" ? view._gemName : view._gemNameSwap) = &label;
  }
  auto& debug = Placed(title, "DebugAutoFill", {0.5f, 0}, {0.5f, 0}, {20, 20});
  AddImage(debug.GetGameObject(), nullptr, Engine::Color::Clear()).SetRaycastTarget(true);
  view._debugAutoFillButton = &debug.GetGameObject().AddComponent<UI::BetterButton>();

  auto& skip = Placed(top, "SkipContainer", {1, 1}, {1, 1}, {110, kButtonsHeight}, {-15, -15});
  // Its parent is the root and not the title row, so it is placed from the root's own top right
  // corner and stays put when the other containers move.
  view._skipButtonContainer = &skip;
  view._skipButton = &StyledButton(skip);

  // The hint button and its copy for the gain animation.
  auto& hint = Placed(top, "HintContainer", {0, 0}, {0.5f, 0.5f}, {kHintSize, kHintSize}, {15 + kHintSize / 2, 100});
  // The pivot is the centre, so scaling grows the button evenly on all sides. Its x is therefore
  // 15 + 28 = 43, which leaves 15 between the left edge of the screen and the disc.
  view._hintButtonContainer = &hint;
  auto& hintRect = Stretched(hint, "HintButton");
  HintFace face = BuildHintFace(hintRect);
  face.background->SetRaycastTarget(true);
  auto& hintButton = hintRect.GetGameObject().AddComponent<UI::BetterButton>();
  hintButton.SetTargetGraphic(face.background);
  view._hintButton = &hintButton;
  view._hintButtonBackground = face.background;
  view._hintButtonIcon = face.icon;
  view._hintButtonBullet = face.bubble;
  // The copy is a sibling of the button, not its child, so it can move, scale and fade while the
  // button stays as it is.
  auto& copy = At(hint, "AnimatedHintButton", {0.5f, 0.5f}, {kHintSize, kHintSize});
  view._animatedHintButton = &copy;
  view._animatedHintButtonCanvasGroup = &copy.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  // The copy lies over the button, and a press must pass through it to the button below.
  view._animatedHintButtonCanvasGroup->SetBlocksRaycasts(false);
  HintFace copyFace = BuildHintFace(copy);
  view._animatedHintButtonBackground = copyFace.background;
  view._animatedHintButtonIcon = copyFace.icon;
  view._animatedHintButtonBullet = copyFace.bubble;

  Engine::GameObject& booster = Engine::Templates::Instantiate("TimerBooster", &top);
  // The size is left to the booster's own template. With the pivot in the bottom right corner, x 0
  // puts it flush with the right edge, its bottom 100 up.
  auto& boosterRect = Engine::UI::RequireRectTransform(booster);
  boosterRect.SetAnchorMin({1, 0});
  boosterRect.SetAnchorMax({1, 0});
  boosterRect.SetPivot({1, 0});
  boosterRect.SetAnchoredPosition({0, 100});
  view._bonusHint = booster.GetComponent<TimerBooster>();
  root.SetActive(true);
}

}  // namespace Velmo::Sparvo
