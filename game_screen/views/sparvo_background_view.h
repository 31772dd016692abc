#pragma once
// SparvoBackgroundView: the backdrop behind the game screen's board. Three full-screen layers,
// black, the default image and the theme image, each with its own canvas group whose alpha the
// screen's colour fades animate; drawn on the board's sorting layer just behind the board.
// An image is laid out tiled (its pattern follows the board: position, zoom and rotation are
// written to its material every frame), covering the view, or stretched over it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::Sparvo {

namespace SparvoBackgroundViewTypes {
enum class BackgroundType { Black = 0, Default = 1, Theme = 2 };
enum class BackgroundMode { Tiled = 1, Cover = 2, Stretch = 3 };
class ISparvoBackgroundViewEvents : public virtual UI::IViewTEvents {};
}  // namespace SparvoBackgroundViewTypes

// The member's name; a text that names no member is refused.
std::optional<SparvoBackgroundViewTypes::BackgroundMode> ParseBackgroundMode(std::string_view name);
const char* ToString(SparvoBackgroundViewTypes::BackgroundMode mode);

class SparvoBackgroundViewParam : public UI::ParamView {
 public:
  std::string CustomizeId;
  SparvoBackgroundViewTypes::BackgroundMode BackgroundMode = SparvoBackgroundViewTypes::BackgroundMode::Stretch;
  std::shared_ptr<Engine::Sprite> BackgroundSprite;
  void Read(const Engine::AssetReader& r) override;
};

class SparvoBackgroundView
    : public UI::ViewT<SparvoBackgroundViewParam, SparvoBackgroundViewTypes::ISparvoBackgroundViewEvents> {
 public:
  using BackgroundType = SparvoBackgroundViewTypes::BackgroundType;
  using BackgroundMode = SparvoBackgroundViewTypes::BackgroundMode;
  using ISparvoBackgroundViewEvents = SparvoBackgroundViewTypes::ISparvoBackgroundViewEvents;
  static constexpr const char* TiledShaderName = "Velmo/Unlit-Back";

  // Set by the template.
  Engine::Ref<Engine::UI::Canvas> _canvas;
  Engine::Ref<Engine::UI::Image> _defaultBackground;
  Engine::Ref<Engine::UI::Image> _themeBackground;
  Engine::Ref<Engine::UI::CanvasGroup> _blackBackgroundCanvasGroup;
  Engine::Ref<Engine::UI::CanvasGroup> _defaultBackgroundCanvasGroup;
  Engine::Ref<Engine::UI::CanvasGroup> _themeBackgroundCanvasGroup;
  // The board's transform, followed by tiled images; set before Init.
  Engine::Ref<Engine::Transform> TargetTransform;

  std::string CustomizeIdFallback() const { return "SparvoBackgroundView"; }
  Engine::UI::CanvasGroup& BlackImageCanvasGroup() const { return *_blackBackgroundCanvasGroup; }
  Engine::UI::CanvasGroup& DefaultImageCanvasGroup() const { return *_defaultBackgroundCanvasGroup; }
  Engine::UI::CanvasGroup& ThemeImageCanvasGroup() const { return *_themeBackgroundCanvasGroup; }
  // Only an alpha of exactly 1 counts: a fade still running shows no layer as visible.
  bool BlackImageVisible() const { return BlackImageCanvasGroup().Alpha() == 1; }
  bool DefaultImageVisible() const { return DefaultImageCanvasGroup().Alpha() == 1; }
  bool ThemeImageVisible() const { return ThemeImageCanvasGroup().Alpha() == 1; }
  BackgroundMode DefaultBackgroundMode() const { return _defaultBackgroundMode; }
  BackgroundMode ThemeBackgroundMode() const { return _themeBackgroundMode; }

  // Throws std::invalid_argument when the themed "background_mode" names no mode.
  void Init() override;
  void SetLayout() override;
  // The tiling refresh, after every update of the frame.
  void LateUpdate() override;

 private:
  void SetBackground(Engine::UI::Image& image, std::shared_ptr<Engine::Sprite> sprite, BackgroundMode mode);
  void LayOutImage(Engine::UI::Image& image, BackgroundMode mode);
  void FollowTarget(Engine::UI::Image& image, BackgroundMode mode);

  BackgroundMode _defaultBackgroundMode = BackgroundMode::Stretch;
  BackgroundMode _themeBackgroundMode = BackgroundMode::Stretch;
};

}  // namespace Velmo::Sparvo
