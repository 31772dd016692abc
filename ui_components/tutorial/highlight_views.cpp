/*
 * Builds the object trees of the three highlights in code and registers them, with their parameter
 * types, during static initialisation. Each template callback builds the shared tree first, hangs
 * its typed content under the safe-area container and activates the root last. Layout follows the
 * same order, the shared part before the content.
 */
#include "ui_components/tutorial/highlight_views.h"

#include "engine/core/templates.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components::Tutorial {
namespace {

using namespace TemplateBuilding;

// A part of the mask between anchors; `bleed` moves its edges out by one unit (left, bottom,
// right, top), so that rounding never leaves a hairline uncovered at the screen's edges.
Engine::UI::RectTransform& Band(Engine::Transform& parent, const char* name, Engine::Vector2 min, Engine::Vector2 max,
                                Engine::Vector4 bleed) {
  // Left and bottom are negated because outward is negative there. Top's {1, 0, 1, 1} gives
  // offsets (-1, 0) and (1, 1): it overshoots at the left, right and top, while its lower edge
  // stays on the anchor, clear of the hole's row.
  auto& rect = Stretched(parent, name);
  rect.SetAnchorMin(min);
  rect.SetAnchorMax(max);
  rect.SetOffsetMin({-bleed.x, -bleed.y});
  rect.SetOffsetMax({bleed.z, bleed.w});
  return rect;
}

// Masker (stretched; its canvas and raycaster) > Detector (a clear full-screen target) and
// FocusZone > Top, Bottom and CenterGroup > Left, Center (the hole sprite), Right.
RoundMasker& BuildMasker(Engine::Transform& parent, const char* name, const char* hole, bool sliced) {
  auto& rect = Stretched(parent, name);
  Engine::GameObject& object = rect.GetGameObject();
  auto& masker = object.AddComponent<RoundMasker>();
  masker._canvas = &object.AddComponent<Engine::UI::Canvas>();
  object.AddComponent<Engine::UI::GraphicRaycaster>();
  auto& detectorRect = Stretched(rect, "Detector");
  auto& touchArea = detectorRect.GetGameObject().AddComponent<Engine::UI::Image>();
  touchArea.SetColor({1, 1, 1, 0});
  auto& detector = detectorRect.GetGameObject().AddComponent<SceneObjectDetector>();
  detector.SetTargetGraphic(&touchArea);
  detector.SetTransition(Engine::UI::Selectable::Transition::None);
  masker._detector = &detector;
  auto& zoneRect = Stretched(rect, "FocusZone");
  auto& zone = zoneRect.GetGameObject().AddComponent<FocusHighlight>();
  zone.canvasGroup = &zoneRect.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  const Engine::Color black = Engine::Color::Black();
  // The anchors start with an empty hole in the middle: Top and Bottom meet at half height,
  // CenterGroup has no height and Center no width. Inner edges get no bleed.
  zone.imageTop = &AddImage(Band(zoneRect, "Top", {0, 0.5f}, {1, 1}, {1, 0, 1, 1}).GetGameObject(), nullptr, black);
  zone.imageBottom = &AddImage(Band(zoneRect, "Bottom", {0, 0}, {1, 0.5f}, {1, 1, 1, 0}).GetGameObject(), nullptr, black);
  auto& center = Band(zoneRect, "CenterGroup", {0, 0.5f}, {1, 0.5f}, {});
  zone.centerGroup = &center;
  zone.imageLeft = &AddImage(Band(center, "Left", {0, 0}, {0.5f, 1}, {1, 0, 0, 0}).GetGameObject(), nullptr, black);
  zone.imageCenter =
      &AddImage(Band(center, "Center", {0.5f, 0}, {0.5f, 1}, {}).GetGameObject(), Assets::FindSprite(hole), black);
  // Slicing keeps the rounded corners' size when the hole is stretched; the circle scales as a
  // whole.
  if (sliced) zone.imageCenter->SetType(Engine::UI::Image::Type::Sliced);
  zone.imageRight = &AddImage(Band(center, "Right", {0.5f, 0}, {1, 1}, {0, 0, 1, 0}).GetGameObject(), nullptr, black);
  // RoundMasker uses its canvas, detector and focus zone without null checks, so all three must be
  // set here.
  masker._visualFocusZone = &zone;
  return masker;
}

// Root (stretched; canvas, raycaster) > SquareMasker, RoundMasker and Content (faded in by Show)
// > SafeAreaContainer (top-left anchored).
template <class View>
View& BuildHighlight(Engine::GameObject& root) {
  // BuildMasker looks the hole sprites up by name, so they are registered first.
  ComponentSprites::Register();
  // An inactive root keeps OnEnable, and so PlayAnimations, from running on a half-built view. It
  // is returned inactive: the caller adds its content, then activates it.
  root.SetActive(false);
  auto& rect = Fill(Engine::UI::RequireRectTransform(root));
  View& view = root.AddComponent<View>();
  view._canvas = &root.AddComponent<Engine::UI::Canvas>();
  root.AddComponent<Engine::UI::GraphicRaycaster>();
  view._squareMasker = &BuildMasker(rect, "SquareMasker", "UIHoleRoundedSquare", true);
  view._roundMasker = &BuildMasker(rect, "RoundMasker", "UIHoleCircle", false);
  auto& content = Stretched(rect, "Content");
  view._contentCanvasGroup = &content.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  view._contentCanvasGroup->SetAlpha(0);
  view._safeAreaContainer = &At(content, "SafeAreaContainer", {0, 1}, {360, 640});
  return view;
}

// A typed view of that template under the safe area, across its width, `top` units down.
template <class T>
T& ContentView(Engine::Transform& safeArea, const char* templateName, float top, float height) {
  Engine::GameObject& object = Engine::Templates::Instantiate(templateName, &safeArea);
  auto& rect = Engine::UI::RequireRectTransform(object);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  // With anchors at both sides, -48 is relative to the parent's width: a container 360 wide gives
  // 312, with 24 units free on each side. The pivot on the top edge makes `top` the distance down
  // to that edge.
  rect.SetSizeDelta({-48, height});
  rect.SetAnchoredPosition({0, -top});
  return *object.GetComponent<T>();
}

const Engine::TemplateRegistration kHighlight("HighlightView", [](Engine::GameObject& root) {
  BuildHighlight<HighlightView>(root);
  root.SetActive(true);
});

const Engine::TemplateRegistration kSimpleText("HighlightSimpleTextView", [](Engine::GameObject& root) {
  auto& view = BuildHighlight<HighlightSimpleTextView>(root);
  view._texts.push_back(&ContentView<TextView>(*view._safeAreaContainer, "TextView", 96, 64));
  root.SetActive(true);
});

const Engine::TemplateRegistration kPuppet("HighlightPuppetView", [](Engine::GameObject& root) {
  auto& view = BuildHighlight<HighlightPuppetView>(root);
  // The image covers 48 to 168 units down and the text 180 to 244, leaving 12 between them; a new
  // image height needs a new text top.
  view._puppet = &ContentView<ImageView>(*view._safeAreaContainer, "ImageView", 48, 120);
  view._text = &ContentView<TextView>(*view._safeAreaContainer, "TextView", 180, 64);
  root.SetActive(true);
});

// The bool only gives the registrations a place to run during static initialisation.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewHighlight>("ParamViewHighlight");
  UI::ParamViewTypes::Register<ParamViewHighlightSimpleText>("ParamViewHighlightSimpleText");
  UI::ParamViewTypes::Register<ParamViewHighlightPuppet>("ParamViewHighlightPuppet");
  return true;
}();

}  // namespace

void ParamViewHighlight::Read(const Engine::AssetReader& r) {
  ReadHighlightBase(r);
  // This comes last because it judges what is still unread; a field added to this type must be
  // read before it.
  r.RejectUnread();
}
void ParamViewHighlightSimpleText::Read(const Engine::AssetReader& r) {
  ReadHighlightBase(r);
  r.RejectUnread();
}
void ParamViewHighlightPuppet::Read(const Engine::AssetReader& r) {
  ReadHighlightBase(r);
  r.RejectUnread();
}

void HighlightSimpleTextView::SetLayout() {
  HighlightViewBase::SetLayout();
  // Null entries are skipped, so a missing text does not stop the others.
  for (const auto& text : _texts)
    if (text) text->SetLayout();
}

void HighlightPuppetView::SetLayout() {
  HighlightViewBase::SetLayout();
  if (_puppet) _puppet->SetLayout();
  if (_text) _text->SetLayout();
}

}  // namespace Velmo::Components::Tutorial
