/*
 * Wraps the gauge and the single star as typed views that can be themed from assets and placed
 * like other views. An owner drives the gauge through the score interface, and each of those calls
 * is passed to the wrapped gauge, which alone holds the move count and thresholds. The references
 * are filled by the templates and must be set before Init or a forwarded call uses them.
 */
#pragma once
// DescendingStarGaugeT: the descending star gauge as a themed, aligned typed view with the score
// interface; StarGaugeStar: one themed star as a typed view.
#include "engine/ui/image.h"
#include "ui/typed_views/aligned_view_t.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/descending_star_gauge.h"

namespace Velmo::Components {

// What a score display offers its owner.
class IScoreComponentEvents {
 public:
  // Virtual, so that a display can be destroyed through a pointer to this interface.
  virtual ~IScoreComponentEvents() = default;
  // The values are counted in moves left. With 0, 2, 4 and 24 the third star stands for 24 - 4 =
  // 20 moves made, the second for 22 and the first for 24.
  virtual void Initialize(int star1Value, int star2Value, int star3Value, int maxValue) = 0;
  // Default arguments are chosen by the static type of the caller's pointer, not by the override.
  // The defaults here and in DescendingStarGaugeT must therefore be kept equal.
  virtual void AddMove(int count, bool error = false) = 0;
  virtual void RemoveMove(int count, bool animated = false) = 0;
  virtual void SetMove(int count, bool animated) = 0;
  virtual int GetMoveCount() = 0;
  virtual int GetStarCount() = 0;
};

class ParamViewDescendingStarGaugeT : public UI::ParamViewAlignedViewT {
 public:
  std::string CustomizeId;
  // The colours here are passed to CustomizeId::GetColor along with the id, the fallback id and a
  // key; they are not applied directly.
  Engine::Color TextColor{0, 0, 0, 1};
  Engine::Color TopGradientColor{1, 1, 1, 1};
  Engine::Color BottomGradientColor{0, 0, 0, 1};
  std::shared_ptr<Engine::Sprite> GaugeBackground, StarForeground, StarBackground;
  void Read(const Engine::AssetReader& r) override;
};

// Adds nothing to its base; it gives the view template a parameter type of its own, as the events
// interface below does.
class DescendingStarGaugeTDynamicParams : public UI::DynamicParams {};
// Virtual inheritance leaves a listener that implements several of these interfaces with a single
// IViewTEvents base.
class IDescendingStarGaugeTEvents : public virtual UI::IViewTEvents {};

class DescendingStarGaugeT
    : public UI::AlignedViewT<ParamViewDescendingStarGaugeT, DescendingStarGaugeTDynamicParams, IDescendingStarGaugeTEvents>,
      public IScoreComponentEvents {
 public:
  Engine::Ref<DescendingStarGauge> _descendingStarGauge;
  Engine::Ref<Engine::UI::Image> _backgroundEmboss;
  Engine::Ref<Engine::UI::Image> _star1_ForegroundImage, _star1_BackgroundImage;
  Engine::Ref<Engine::UI::Image> _star2_ForegroundImage, _star2_BackgroundImage;
  Engine::Ref<Engine::UI::Image> _star3_ForegroundImage, _star3_BackgroundImage;

  void Init() override;
  void SetLayout_Element() override;
  // Init calls this after construction, so an override in a derived view takes effect and can give
  // that view another fallback id.
  virtual std::string CustomizeIdFallback() const { return "DescendingStarGaugeT"; }

  // Kills the gauge's running animations first.
  void Initialize(int star1Value, int star2Value, int star3Value, int maxValue) override;
  void AddMove(int count, bool error = false) override { _descendingStarGauge->AddMove(count, error); }
  void RemoveMove(int count, bool animated = false) override { _descendingStarGauge->RemoveMove(count, animated); }
  void SetMove(int count, bool animated) override { _descendingStarGauge->SetMove(count, animated); }
  int GetMoveCount() override { return _descendingStarGauge->MoveCount(); }
  int GetStarCount() override { return _descendingStarGauge->GetStarCount(); }
};

class ParamViewStarGaugeStar : public UI::ParamView {
 public:
  std::string CustomizeId;
  std::shared_ptr<Engine::Sprite> Foreground, Background;
  void Read(const Engine::AssetReader& r) override;
};

class StarGaugeStarDynamicParams : public UI::DynamicParams {
 public:
  // Read once, at the end of StarGaugeStar::Init; changing it later does not hide the star.
  bool HiddenOnStart = false;
};
class IStarGaugeStarEvents : public virtual UI::IViewTEvents {};

class StarGaugeStar : public UI::ViewTDyn<ParamViewStarGaugeStar, StarGaugeStarDynamicParams, IStarGaugeStarEvents> {
 public:
  Engine::Ref<StarGauge::Star> _star;
  Engine::Ref<Engine::UI::Image> _foregroundImage;
  Engine::Ref<Engine::UI::Image> _backgroundImage;

  void Init() override;
  virtual std::string CustomizeIdFallback() const { return "StarGaugeStar"; }
  void SetColor(Engine::Color main, Engine::Color top, Engine::Color bottom) { _star->SetColor(main, top, bottom); }
  void Show() { _star->Show(); }
  void Hide() { _star->Hide(); }
  // The sequence is handed back, so the caller can chain or time other steps with it.
  Engine::Sequence AnimateShow() { return _star->AnimateShow(); }
  Engine::Sequence AnimateHide() { return _star->AnimateHide(); }
};

}  // namespace Velmo::Components
