/*
 * Builds the gauge view and the single star view out of existing templates, then gives them their
 * themed look. The template functions wire each view's references to the parts they instantiate,
 * and Read fills the parameters from an asset. Init needs both: it resolves colours and sprites
 * through CustomizeId and pushes them into the wired parts. The score itself stays in the wrapped
 * gauge, which the view only forwards to.
 */
#include "ui_components/controls/descending_star_gauge_t.h"

#include "engine/core/templates.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::CustomizeId;

// Gives null when there is no child of that name. The result may be stored as it is, because
// SetSprite skips a null image.
Engine::UI::Image* ChildImage(Engine::Component& component, const char* name) {
  Engine::Transform* child = component.GetTransform().Find(name);
  return child ? child->GetGameObject().GetComponent<Engine::UI::Image>() : nullptr;
}

// An object of that template filling the parent.
Engine::GameObject& FilledBy(const char* templateName, Engine::Transform& parent) {
  Engine::GameObject& object = Engine::Templates::Instantiate(templateName, &parent);
  TemplateBuilding::Fill(Engine::UI::RequireRectTransform(object));
  return object;
}

const Engine::TemplateRegistration kGaugeTemplate("DescendingStarGaugeT", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  // The root stays inactive while it is put together and is switched on again only after the
  // references are set, so the view is not active half wired.
  root.SetActive(false);
  const Engine::Vector2 size{240, 40};
  Engine::UI::RequireRectTransform(root).SetSizeDelta(size);
  auto& view = root.AddComponent<DescendingStarGaugeT>();
  auto& padding = At(root.GetTransform(), "PaddingContainer", {0, 1}, size);
  auto& element = At(padding, "ElementContainer", {0.5f, 0.5f}, size);
  auto& gauge = *FilledBy("DescendingStarGauge", element).GetComponent<DescendingStarGauge>();
  view._paddingContainer = &padding;
  view._elementContainer = &element;
  view._descendingStarGauge = &gauge;
  // The view points at the gauge's own image instead of creating a second one, so Init repaints
  // the part that is already on screen.
  view._backgroundEmboss = gauge._backgroundEmboss;
  StarGauge::Star* stars[] = {gauge._star1.Get(), gauge._star2.Get(), gauge._star3.Get()};
  Engine::Ref<Engine::UI::Image>* images[][2] = {{&view._star1_ForegroundImage, &view._star1_BackgroundImage},
                                                 {&view._star2_ForegroundImage, &view._star2_BackgroundImage},
                                                 {&view._star3_ForegroundImage, &view._star3_BackgroundImage}};
  // Each row holds the foreground slot, then the background slot, in the same order as the stars
  // array: i = 1 fills _star2_ForegroundImage and _star2_BackgroundImage. All three star
  // references of the gauge must be set, as they are dereferenced here.
  for (int i = 0; i < 3; ++i) {
    *images[i][0] = ChildImage(*stars[i], "Foreground");
    *images[i][1] = ChildImage(*stars[i], "Background");
  }
  root.SetActive(true);
});

const Engine::TemplateRegistration kStarTemplate("StarGaugeStar", [](Engine::GameObject& root) {
  root.SetActive(false);
  Engine::UI::RequireRectTransform(root).SetSizeDelta({40, 40});
  auto& view = root.AddComponent<StarGaugeStar>();
  // The star is built from the StarColoredHardShadow template but fetched as StarGauge::Star, the
  // type that the view's calls go through.
  auto& star = *FilledBy(StarGauge::StarColoredHardShadow::TemplateName(), root.GetTransform()).GetComponent<StarGauge::Star>();
  view._star = &star;
  view._foregroundImage = ChildImage(star, "Foreground");
  view._backgroundImage = ChildImage(star, "Background");
  root.SetActive(true);
});

// The value is not used; initialising it runs the registrations during static initialisation, as
// with the template registrations above.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewDescendingStarGaugeT>("ParamViewDescendingStarGaugeT");
  UI::ParamViewTypes::Register<ParamViewStarGaugeStar>("ParamViewStarGaugeStar");
  return true;
}();

// Takes the sprite by value, so the loops in Init hand out copies of one shared pointer and the
// images share the sprite.
void SetSprite(Engine::UI::Image* image, std::shared_ptr<Engine::Sprite> sprite) {
  if (image) image->SetSprite(std::move(sprite));
}

}  // namespace

// RejectUnread has to stay last: a key counts as read only once its Get has run, including the
// base fields taken by ReadAlignedViewT. A new field needs its Get above that call.
void ParamViewDescendingStarGaugeT::Read(const Engine::AssetReader& r) {
  ReadAlignedViewT(r);
  r.Get("CustomizeId", CustomizeId);
  r.Get("TextColor", TextColor);
  r.Get("TopGradientColor", TopGradientColor);
  r.Get("BottomGradientColor", BottomGradientColor);
  Assets::GetSprite(r, "GaugeBackground", GaugeBackground);
  Assets::GetSprite(r, "StarForeground", StarForeground);
  Assets::GetSprite(r, "StarBackground", StarBackground);
  r.RejectUnread();
}

void ParamViewStarGaugeStar::Read(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  Assets::GetSprite(r, "Foreground", Foreground);
  Assets::GetSprite(r, "Background", Background);
  r.RejectUnread();
}

// Runs the base Init before using Params(), which is dereferenced without a check and so must be
// set by then. Every lookup passes the asset's own value along with a key such as "text".
void DescendingStarGaugeT::Init() {
  AlignedViewT::Init();
  const ParamViewDescendingStarGaugeT& p = *Params();
  const std::string fallback = CustomizeIdFallback();
  _descendingStarGauge->SetAspect(CustomizeId::GetColor(this, p.CustomizeId, fallback, p.TextColor, "text"),
                                  CustomizeId::GetColor(this, p.CustomizeId, fallback, p.TopGradientColor, "topGradient"),
                                  CustomizeId::GetColor(this, p.CustomizeId, fallback, p.BottomGradientColor, "bottomGradient"));
  SetSprite(_backgroundEmboss.Get(), CustomizeId::GetSprite(this, p.CustomizeId, fallback, p.GaugeBackground, "background"));
  // Looked up once and shared, since the three stars have the same look.
  const auto foreground = CustomizeId::GetSprite(this, p.CustomizeId, fallback, p.StarForeground, "starForeground");
  const auto background = CustomizeId::GetSprite(this, p.CustomizeId, fallback, p.StarBackground, "starBackground");
  for (Engine::UI::Image* image : {_star1_ForegroundImage.Get(), _star2_ForegroundImage.Get(), _star3_ForegroundImage.Get()})
    SetSprite(image, foreground);
  for (Engine::UI::Image* image : {_star1_BackgroundImage.Get(), _star2_BackgroundImage.Get(), _star3_BackgroundImage.Get()})
    SetSprite(image, background);
}

void DescendingStarGaugeT::SetLayout_Element() { _descendingStarGauge->SetLayout(); }

void DescendingStarGaugeT::Initialize(int star1Value, int star2Value, int star3Value, int maxValue) {
  // Must come before the new thresholds are set; a tween begun for the old values could otherwise
  // go on moving the gauge afterwards.
  _descendingStarGauge->KillCurrentTween();
  _descendingStarGauge->Initialize(star1Value, star2Value, star3Value, maxValue);
}

void StarGaugeStar::Init() {
  ViewTDyn::Init();
  const ParamViewStarGaugeStar& p = *Params();
  SetSprite(_foregroundImage.Get(), UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.Foreground, "foreground"));
  SetSprite(_backgroundImage.Get(), UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.Background, "background"));
  // The dynamic parameters are optional. Without them the star keeps the visibility its template
  // gave it.
  if (DynamicParams() && DynamicParams()->HiddenOnStart) _star->Hide();
}

}  // namespace Velmo::Components
