/*
 * Builds the object trees of the tab bar and of a single tab item in code, with sizes and colours
 * taken from parameter assets. Each builder sets up the rects and their graphics first, then adds
 * the view component and wires the parts into it. BuildTabBarView hands its asset's values to
 * BuildTabBar, which leaves the choice of view class to a callback. The trees start without
 * content: the tab's text, sprites and badge value arrive later, through TabBarItem::Init.
 */
#include "ui/tabbar/tab_bar_templates.h"

#include "engine/io/editor_asset.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/template_params.h"
#include "ui/tabbar/badge.h"
#include "ui/tabbar/tab_bar_item.h"
#include "ui/tabbar/tab_bar_view.h"

namespace Velmo::UI::TabBarTemplates {
namespace {

class TabBarViewParams : public Engine::EditorAsset {
 public:
  float height = 56;
  Engine::Color backgroundColor = Engine::Color::White();
  float spacing = 0;
  void Read(const Engine::AssetReader& r) override {
    r.Get("height", height);
    r.Get("backgroundColor", backgroundColor);
    r.Get("spacing", spacing);
    // Stays behind the Get calls: a new field needs its own Get above this line.
    r.RejectUnread();
  }
};

class TabBarItemParams : public Engine::EditorAsset {
 public:
  // With these defaults in a bar 56 high, the icon spans 6 to 34 from the top. The label spans 4
  // to 20 from the bottom, so its upper edge is 36 from the top and 2 units stay free between
  // them. Raising one size without the height makes them overlap.
  float iconSize = 28;
  float iconTopMargin = 6;
  float labelFontSize = 11;
  float labelHeight = 16;
  float labelBottomMargin = 4;
  float badgeFontSize = 14;
  Engine::Vector2 badgeMarginRatio{0.3f, 0.1f};
  float badgeMinLength = 16;
  // The badge's centre from the icon's top-right corner.
  Engine::Vector2 badgeOffset{0, 0};
  Engine::Color badgeTextColor = Engine::Color::White();
  Engine::Color badgeTopColor{0.90588236f, 0.4627451f, 0.6117647f, 1};
  Engine::Color badgeBottomColor{0.90588236f, 0.4627451f, 0.6117647f, 1};
  void Read(const Engine::AssetReader& r) override {
    r.Get("iconSize", iconSize);
    r.Get("iconTopMargin", iconTopMargin);
    r.Get("labelFontSize", labelFontSize);
    r.Get("labelHeight", labelHeight);
    r.Get("labelBottomMargin", labelBottomMargin);
    r.Get("badgeFontSize", badgeFontSize);
    r.Get("badgeMarginRatio", badgeMarginRatio);
    r.Get("badgeMinLength", badgeMinLength);
    r.Get("badgeOffset", badgeOffset);
    r.Get("badgeTextColor", badgeTextColor);
    r.Get("badgeTopColor", badgeTopColor);
    r.Get("badgeBottomColor", badgeBottomColor);
    r.RejectUnread();
  }
};

Engine::UI::RectTransform& Child(Engine::GameObject& parent, const char* name) {
  return Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject(name, &parent.GetTransform()));
}

// With the anchors on opposite corners, the size delta is added to the parent's size, so zero
// means exactly as large as the parent, also after the parent is resized.
void Stretch(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace

TabBarView& BuildTabBar(Engine::GameObject& root, float height, Engine::Color backgroundColor, float spacing,
                        const std::function<TabBarView&(Engine::GameObject&)>& addView) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Both anchors lie on the parent's bottom edge, so the width follows the parent while the height
  // is the given number. The pivot on that edge makes the bar grow upwards: a height of 56 covers
  // 0 to 56.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  root.AddComponent<Engine::UI::Image>().SetColor(backgroundColor);

  auto& container = Child(root, "Container");
  Stretch(container);
  auto& group = container.GetGameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
  group.SetSpacing(spacing);
  // The group sizes the items and spreads them over the whole bar. Four items that ask for no
  // width of their own, in a bar 400 wide with spacing 8, get (400 - 24) / 4 = 94 each.
  group.SetChildControlWidth(true);
  group.SetChildControlHeight(true);
  group.SetChildForceExpandWidth(true);
  group.SetChildForceExpandHeight(true);

  TabBarView& view = addView(root);
  // Set only after addView returns, so neither the callback nor the view's constructor can use the
  // container yet.
  view.container = &container;
  return view;
}

void BuildTabBarView(Engine::GameObject& root) {
  const auto params = LoadTemplateParams<TabBarViewParams>("TabBarView");
  BuildTabBar(root, params->height, params->backgroundColor, params->spacing,
              [](Engine::GameObject& object) -> TabBarView& { return object.AddComponent<TabBarView>(); });
}

void BuildTabBarItem(Engine::GameObject& root) {
  const auto params = LoadTemplateParams<TabBarItemParams>("TabBarItem");
  Engine::UI::RequireRectTransform(root);
  // The whole item takes touches.
  root.AddComponent<Engine::UI::Image>().SetColor({1, 1, 1, 0});

  auto& icon = Child(root, "Icon");
  icon.SetAnchorMin({0.5f, 1});
  icon.SetAnchorMax({0.5f, 1});
  icon.SetPivot({0.5f, 1});
  icon.SetSizeDelta({params->iconSize, params->iconSize});
  // The icon hangs from the top centre, where a negative y moves it down by the margin.
  icon.SetAnchoredPosition({0, -params->iconTopMargin});
  auto& image = icon.GetGameObject().AddComponent<Engine::UI::Image>();
  // A sprite that is not square is fitted inside the square icon box instead of being stretched to
  // it.
  image.SetPreserveAspect(true);

  auto& labelRect = Child(root, "Label");
  labelRect.SetAnchorMin({0, 0});
  labelRect.SetAnchorMax({1, 0});
  labelRect.SetPivot({0.5f, 0});
  labelRect.SetSizeDelta({0, params->labelHeight});
  labelRect.SetAnchoredPosition({0, params->labelBottomMargin});
  auto& label = labelRect.GetGameObject().AddComponent<Engine::UI::Label>();
  label.SetFontSize(params->labelFontSize);
  label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
  label.SetEnableWordWrapping(false);
  // Touches on the text pass through to the transparent image on the root, the object that
  // TabBarItem::Init gives its event trigger.
  label.SetRaycastTarget(false);

  // The badge sits on the icon's top-right corner, drawn over it.
  auto& badgeRect = Child(icon.GetGameObject(), "Badge");
  badgeRect.SetAnchorMin({1, 1});
  badgeRect.SetAnchorMax({1, 1});
  // The centred pivot keeps the badge's middle on the corner, moved by the offset, whatever size
  // the badge takes; a longer number widens it to both sides.
  badgeRect.SetPivot({0.5f, 0.5f});
  badgeRect.SetAnchoredPosition(params->badgeOffset);
  badgeRect.GetGameObject().AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
  auto& oblong = badgeRect.GetGameObject().AddComponent<Oblong>();
  auto& badgeLabelRect = Child(badgeRect.GetGameObject(), "Value");
  Stretch(badgeLabelRect);
  auto& badgeLabel = badgeLabelRect.GetGameObject().AddComponent<Engine::UI::Label>();
  badgeLabel.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
  badgeLabel.SetEnableWordWrapping(false);
  badgeLabel.SetRaycastTarget(false);
  badgeLabel.SetColor(params->badgeTextColor);
  auto& badge = badgeRect.GetGameObject().AddComponent<Badge>();
  badge.fontSize = params->badgeFontSize;
  badge.marginRatio = params->badgeMarginRatio;
  badge.minLenght = params->badgeMinLength;
  badge.canvasGroup = &badge.CanvasGroup();
  badge.label = &badgeLabel;
  badge.background = &oblong;
  // Called after the wiring above, so the badge already has its background when the colours
  // arrive.
  badge.SetBackgroundColor(params->badgeTopColor, params->badgeBottomColor);

  auto& item = root.AddComponent<TabBarItem>();
  // TabBarItem skips whichever of these parts is unset: without the badge, for example, SetBadgeOn
  // returns without showing a count.
  item._label = &label;
  item._image = &image;
  item.badge = &badge;
}

}  // namespace Velmo::UI::TabBarTemplates
