/*
 * Shows the game background as two images, a default one and a themed one, above a black layer,
 * each layer with its own canvas group for fading. Init picks the sprites and modes, and
 * SetBackground turns a mode into anchors and a material or image type. SetLayout then supplies
 * the sizes, and LateUpdate makes tiled images follow TargetTransform. Init has to come first,
 * because the later steps rely on the modes and materials it sets.
 */
#include "game_screen/views/sparvo_background_view.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/templates.h"
#include "engine/render/shader.h"
#include "gameplay/config/settings_assets.h"
#include "game_screen/views/tiled_background_shader.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/typed_views/rect_adaptation.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {

namespace {

using Mode = SparvoBackgroundViewTypes::BackgroundMode;

// Three stretched layers, back to front: Black, Default, Theme; each under its own group.
const Engine::TemplateRegistration kTemplate("SparvoBackgroundView", [](Engine::GameObject& root) {
  using namespace Velmo::Components::TemplateBuilding;
  Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<SparvoBackgroundView>();
  view._canvas = &root.AddComponent<Engine::UI::Canvas>();
  // The group is on the layer object, while Default and Theme hold their picture in a child. Cover
  // can then resize the picture without touching the layer. The starting alphas leave only Default
  // visible.
  auto layer = [&](const char* name, float alpha) -> Engine::GameObject& {
    auto& object = Stretched(root.GetTransform(), name).GetGameObject();
    object.AddComponent<Engine::UI::CanvasGroup>().SetAlpha(alpha);
    return object;
  };
  auto& black = layer("Black", 0);
  AddImage(black, nullptr, Engine::Color::Black());
  view._blackBackgroundCanvasGroup = black.GetComponent<Engine::UI::CanvasGroup>();
  auto& fallback = layer("Default", 1);
  view._defaultBackground = &AddImage(Stretched(fallback.GetTransform(), "Image").GetGameObject(), nullptr, Engine::Color::White());
  view._defaultBackgroundCanvasGroup = fallback.GetComponent<Engine::UI::CanvasGroup>();
  auto& theme = layer("Theme", 0);
  view._themeBackground = &AddImage(Stretched(theme.GetTransform(), "Image").GetGameObject(), nullptr, Engine::Color::White());
  view._themeBackgroundCanvasGroup = theme.GetComponent<Engine::UI::CanvasGroup>();
});

// Runs during static initialization, so the parameter type is known by name before assets are
// read.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<SparvoBackgroundViewParam>("SparvoBackgroundViewParam");
  return true;
}();

}  // namespace

// Names must match exactly, including case. An unknown name gives nullopt, and the caller decides
// what that means; Init throws.
std::optional<Mode> ParseBackgroundMode(std::string_view name) {
  if (name == "Tiled") return Mode::Tiled;
  if (name == "Cover") return Mode::Cover;
  if (name == "Stretch") return Mode::Stretch;
  return std::nullopt;
}

// Must stay the inverse of ParseBackgroundMode: Init passes this text as the fallback mode and
// parses the answer, so a new mode has to be added to both.
const char* ToString(Mode mode) {
  switch (mode) {
    case Mode::Tiled: return "Tiled";
    case Mode::Cover: return "Cover";
    case Mode::Stretch: return "Stretch";
  }
  return "";
}

void SparvoBackgroundViewParam::Read(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  r.GetEnum("BackgroundMode", BackgroundMode, [](std::string_view name) { return ParseBackgroundMode(name); });
  Velmo::Components::Assets::GetSprite(r, "BackgroundSprite", BackgroundSprite);
  // Reading a new field belongs above this check, which has to come last.
  r.RejectUnread();
}

void SparvoBackgroundView::Init() {
  UI::UIView::Init();
  const SparvoBackgroundViewParam& p = *Params();
  _defaultBackgroundMode = p.BackgroundMode;
  // The mode makes a round trip through text because customization values are strings. With Tiled
  // in the parameters and "Cover" from the theme, the default image is tiled and the theme image
  // covers.
  const std::string themed =
      UI::CustomizeId::GetString(this, p.CustomizeId, CustomizeIdFallback(), ToString(p.BackgroundMode), "background_mode");
  const auto themeMode = ParseBackgroundMode(themed);
  // An unknown mode name stops Init before either image is set up.
  if (!themeMode) throw std::invalid_argument("Requested value '" + themed + "' was not found.");
  _themeBackgroundMode = *themeMode;
  SetBackground(*_defaultBackground, p.BackgroundSprite, _defaultBackgroundMode);
  SetBackground(*_themeBackground,
                UI::CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback(), p.BackgroundSprite, "background"),
                _themeBackgroundMode);
  _canvas->SetOverrideSorting(true);
  _canvas->SetSortingLayerName(Gameplay::Sparvo::SparvoGameplayConfig::Instance()->sortingLayers.board);
  _canvas->SetSortingOrder(-2);
}

void SparvoBackgroundView::SetBackground(Engine::UI::Image& image, std::shared_ptr<Engine::Sprite> sprite, Mode mode) {
  image.SetSprite(std::move(sprite));
  auto& rect = Engine::UI::RequireRectTransform(image.GetGameObject());
  rect.SetPivot({0.5f, 0.5f});
  // Zero offsets make the image fill its parent exactly under the stretched anchors of Tiled and
  // Stretch. Under Cover's single anchor point they leave it without size until SetLayout adapts
  // it.
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  rect.SetAnchoredPosition({0, 0});
  switch (mode) {
    case Mode::Tiled:
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({1, 1});
      // The shader has to be registered before Find can look it up by name.
      RegisterTiledBackgroundShader();
      // Each tiled image gets its own material, so the default and theme images do not overwrite
      // each other's values.
      image.SetMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find(TiledShaderName)));
      break;
    case Mode::Cover:
      rect.SetAnchorMin({0.5f, 0.5f});
      rect.SetAnchorMax({0.5f, 0.5f});
      image.SetType(Engine::UI::Image::Type::Simple);
      image.SetPreserveAspect(false);
      break;
    case Mode::Stretch:
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({1, 1});
      image.SetType(Engine::UI::Image::Type::Simple);
      image.SetPreserveAspect(false);
      break;
  }
}

void SparvoBackgroundView::SetLayout() {
  UI::UIView::SetLayout();
  LayOutImage(*_defaultBackground, _defaultBackgroundMode);
  LayOutImage(*_themeBackground, _themeBackgroundMode);
}

// Stretch needs no work here, since its anchors already follow the parent. Tiled passes the view's
// size and aspect ratio to the shader: 1080 by 1920 gives 0.5625, and a height of 0 gives 0
// instead of a division by zero.
void SparvoBackgroundView::LayOutImage(Engine::UI::Image& image, Mode mode) {
  const float width = UI::Extensions::Width(RectFrame()), height = UI::Extensions::Height(RectFrame());
  if (mode == Mode::Tiled && image.GetMaterial())
    image.GetMaterial()->SetVector("_TexUVMod", {10, width, height, height != 0 ? width / height : 0});
  else if (mode == Mode::Cover)
    UI::UIUtils::AdaptImageToRt(image, RectFrame(), UI::UIUtils::AdaptMode::Cover);
}

// Late in the frame, the target has already made the moves of that frame's updates, so the tiles
// do not trail behind it.
void SparvoBackgroundView::LateUpdate() {
  if (!_defaultBackground || !_themeBackground) return;
  FollowTarget(*_defaultBackground, _defaultBackgroundMode);
  FollowTarget(*_themeBackground, _themeBackgroundMode);
}

void SparvoBackgroundView::FollowTarget(Engine::UI::Image& image, Mode mode) {
  Engine::Transform* target = TargetTransform.Get();
  // Without a target the material keeps the values it last had.
  if (mode != Mode::Tiled || !target || !image.GetMaterial()) return;
  const Engine::Vector3 position = target->Position();
  const float scale = target->LocalScale().x;
  // fmod keeps the sign of the angle, so negative results are shifted up by a full turn: 390
  // becomes 30, and -30 becomes 330.
  float degrees = std::fmod(target->EulerAngles().z, 360.0f);
  if (degrees < 0) degrees += 360;
  // The texture scale and offset slots carry other data here: the target's position in the first,
  // its inverse scale and angle in the second. A scale of 2 is passed as 0.5, and a scale of 0 as
  // 0.
  image.GetMaterial()->SetMainTextureScale({position.x, position.y});
  image.GetMaterial()->SetMainTextureOffset({scale != 0 ? 1 / scale : 0, degrees});
}

}  // namespace Velmo::Sparvo
