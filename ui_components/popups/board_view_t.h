#pragma once
// BoardViewT: the base of full-screen popup boards. A background fills the safe area; an inner
// container is a clamped percentage of the padded safe area, offset by that padding; an optional
// close cross sits in the safe area's top-left corner; and, optionally, the inner container's
// height follows a content rectangle's. ParamControllerBoardT is the matching controller
// parameter base. BoardViewTemplates::Build makes the tree of a derived board's template.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/buttons/better_button.h"
#include "ui/typed_views/padding.h"
#include "ui/typed_views/param_controller.h"
#include "ui/typed_views/size_percentage_constrained.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::Components {

class ParamViewBoardViewT : public UI::ParamView {
 public:
  bool UseBlurView = false;  // kept in the asset; the view does not read it
  bool HasCrossClose = false;
  Engine::Vector2 CrossSize{25, 25};
  Engine::Vector2 CrossTopLeftMargin{33, 33};
  std::shared_ptr<Engine::Sprite> CrossSprite;
  Engine::Color CrossColor{1, 1, 1, 1};
  std::shared_ptr<Engine::Sprite> SpriteBackground;
  Engine::Color ColorBackgroundSprite{1, 1, 1, 1};
  bool AdaptToContentHeight = false;
  UI::UIUtils::Padding InnerContainerMargin;
  UI::UIUtils::SizePercentageConstrained ConstrainedInnerWidth;
  UI::UIUtils::SizePercentageConstrained ConstrainedInnerHeight;

  void Read(const Engine::AssetReader& r) override;

 protected:
  void ReadBoardView(const Engine::AssetReader& r);
};

class IBoardViewTEvents : public virtual UI::IViewTEvents {
 public:
  virtual void OnCloseButtonClick() = 0;
};

// The parts of a board and the operations shared by every board type.
class BoardViewParts {
 public:
  Engine::Ref<UI::RectFrame> _container;
  Engine::Ref<Engine::UI::Image> _ImageBackground;
  Engine::Ref<UI::RectFrame> _innerContainer;
  Engine::Ref<UI::RectFrame> _closeButtonRt;
  Engine::Ref<UI::BetterButton> _closeButton;
  Engine::Ref<Engine::UI::Image> _closeButtonImage;

  UI::RectFrame* Container() const { return _container.Get(); }
  UI::RectFrame* InnerContainer() const { return _innerContainer.Get(); }
  float SafeAreaTopMargin() const { return _safeAreaTopMargin; }
  float SafeAreaBottomMargin() const { return _safeAreaBottomMargin; }
  void SetViewRtForAdaptToContentHeight(UI::RectFrame* rt) { _viewRtForAdaptToContentHeight = rt; }

 protected:
  virtual ~BoardViewParts() = default;
  void InitBackground(const ParamViewBoardViewT& params);
  void InitCross(const ParamViewBoardViewT& params, std::function<void()> onClose);
  void SizeToSafeArea();
  // Steps 2 to 5 of the layout, before the children's.
  void LayOutBeforeChildren(const ParamViewBoardViewT& params);
  // Step 7, after the children's.
  void LayOutAfterChildren(const ParamViewBoardViewT& params);

  Engine::Ref<UI::RectFrame> _viewRtForAdaptToContentHeight;
  float _safeAreaTopMargin = 0;
  float _safeAreaBottomMargin = 0;
};

template <class P, class I>
class BoardViewT : public UI::ViewT<P, I>, public BoardViewParts {
  static_assert(std::is_base_of_v<ParamViewBoardViewT, P>);
  static_assert(std::is_base_of_v<IBoardViewTEvents, I>);

 public:
  template <class TView>
  static TView& CreateInstance(const std::string& templateName, std::shared_ptr<P> parameters, I* eventsHandler) {
    return UI::ViewT<P, I>::template CreateInstance<TView>(templateName, std::move(parameters), eventsHandler);
  }

  void Init() override {
    InitBackgroundImage();
    UI::UIView::Init();
    Engine::Ref<BoardViewT> self(this);
    InitCross(*this->Params(), [self] {
      if (!self) return;
      if (I* handler = self->EventsHandler()) handler->OnCloseButtonClick();
    });
  }
  void SetLayout() override {
    SetSafeAreaContainerSize();
    LayOutBeforeChildren(*this->Params());
    UI::UIView::SetLayout();
    LayOutAfterChildren(*this->Params());
  }
  virtual void InitBackgroundImage() { InitBackground(*this->Params()); }
  virtual void SetSafeAreaContainerSize() { SizeToSafeArea(); }
};

template <class P, class I>
class ParamControllerBoardT : public UI::ParamController {
 public:
  std::string BoardViewTemplate;  // the name of the board's template
  std::shared_ptr<P> ParamViewBoardView;

  void Read(const Engine::AssetReader& r) override {
    ReadParamController(r);
    r.GetName("BoardViewTemplate", BoardViewTemplate, "template");
    r.GetReference("ParamViewBoardView", ParamViewBoardView);
    r.RejectUnread();
  }
};

namespace BoardViewTemplates {
// Root (stretched) > Container (top-left anchored, the safe area; the background image) >
// InnerContainer (centred) and CloseButton (top-left anchored; the cross image and its button).
void Build(Engine::GameObject& root, BoardViewParts& view);
}  // namespace BoardViewTemplates

}  // namespace Velmo::Components
