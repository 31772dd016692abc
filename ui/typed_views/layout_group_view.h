#pragma once
// LayoutGroupView: a typed view that lays a list of elements out along one axis of its
// container, like a flexible box. Elements have a largest size and may keep its ratio; they
// shrink together when they do not fit; dynamic spaces between them share the free room by
// weight within their own bounds; the row or column is aligned in the container, which may
// shrink to its content. Elements are scene-object templates, views or typed views, made by the
// group or found under its container by a reference id (LayoutGroupSceneObjectRefId).
//
// The primary axis is the one the elements follow (x in the horizontal modes); sizes given as
// (primary, secondary) are (width, height) in the horizontal modes and (height, width) in the
// vertical ones. The grid modes only anchor the elements; they do not move them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/collection/collection_errors.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/param_view_layout_group.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::UI {

class ILayoutGroupViewEvents : public IViewTEvents {};

// Marks an existing child as the element of that reference id.
class LayoutGroupSceneObjectRefId : public Engine::UI::UIBehaviour {
 public:
  const std::string& RefId() const { return _refId; }
  void SetRefId(std::string refId) { _refId = std::move(refId); }
  Velmo::UI::RectFrame* RectFrame() const { return _rectFrame.Get(); }
  void Awake() override;

 private:
  std::string _refId;
  Engine::Ref<Velmo::UI::RectFrame> _rectFrame;
};

class LayoutGroupUIViewRefId : public LayoutGroupSceneObjectRefId {
 public:
  Velmo::UI::UIView* UIView() const { return _uiView.Get(); }
  void Awake() override;

 private:
  Engine::Ref<Velmo::UI::UIView> _uiView;
};

class LayoutGroupView : public ViewT<ParamViewLayoutGroup, ILayoutGroupViewEvents> {
 public:
  using Mode = LayoutGroupMode;
  using Alignment = UIUtils::Alignment;
  using AlignmentAnchorAndPivot = UIUtils::AlignmentAnchorAndPivot;

  struct UnifiedSize {
    float Primary = 0;
    float Secondary = 0;
    Engine::Vector2 ToVector(Mode mode) const;
  };

  class Element {
   public:
    Element(const ElementData& data, int index) : Data(data), IndexInElementList(index) {}
    virtual ~Element() = default;
    ElementData Data;
    int IndexInElementList;
  };

  class DynamicSpaceElement : public Element {
   public:
    using Element::Element;
    bool IsSizeComputed = false;
    int SpaceIndex = 0;
    float Size = 0;
  };

  class SceneObjectElement : public Element {
   public:
    SceneObjectElement(const ElementData& data, int index, Velmo::UI::RectFrame& parentForInstantiation);
    // False when already instantiated or found under the container; otherwise made, and true.
    bool TryInstantiateElement();
    virtual bool TryRetrieveElement();
    virtual void InstantiateElement();
    bool IsInstantiated() const { return _isInstantiated; }

    float GetPrimarySize(Mode mode) const;
    float GetSecondarySize(Mode mode) const;
    void ApplySize(Mode mode);
    void ApplyAnchorAndPivot(Alignment alignment);

    Engine::Ref<Velmo::UI::RectFrame> RectFrame;
    UnifiedSize Size;
    float WidthHeightRatio = 1;

   protected:
    Engine::Ref<Velmo::UI::RectFrame> _parentForInstantiation;
    bool _isInstantiated = false;
  };

  class UIViewElement : public SceneObjectElement {
   public:
    UIViewElement(const ElementData& data, int index, Velmo::UI::RectFrame& parent, LayoutGroupView& group);
    bool TryRetrieveElement() override;
    void InstantiateElement() override;
    Engine::Ref<Velmo::UI::UIView> UIView;

   protected:
    void Adopt(Velmo::UI::UIView& view);
    Engine::Ref<Velmo::UI::UIView> _parentViewToLink;
  };

  class ViewTElement : public UIViewElement {
   public:
    ViewTElement(const ElementData& data, int index, Velmo::UI::RectFrame& parent, LayoutGroupView& group,
                 IViewTEvents* eventsHandler);
    void InstantiateElement() override;
    std::shared_ptr<Velmo::UI::DynamicParams> DynamicParams;

   private:
    IViewTEvents* _eventsHandler;
  };

  void Awake() override;
  void Init() override;
  void SetLayout() override;

  // The first element of the list with exactly that reference id; InvalidOperationError when none.
  Element& GetElementByRefId(const std::string& refId);
  SceneObjectElement& GetSceneObjectElementByRefId(const std::string& refId);
  UIViewElement& GetUiViewElementByRefId(const std::string& refId);
  ViewTElement& GetViewTElementByRefId(const std::string& refId);
  // The element's view as a T: null before it has one, InvalidCastError when it is another type.
  template <class T>
  T* GetViewByRefId(const std::string& refId) {
    return ViewTDetail::Cast<T>(GetUiViewElementByRefId(refId).UIView.Get());
  }
  // Runtime parameters for a typed-view element made afterwards.
  void SetDynamicParams(const std::string& refId, std::shared_ptr<Velmo::UI::DynamicParams> dynParams);

  // Axis helpers.
  static bool IsHorizontal(Mode mode) { return mode == Mode::Horizontal || mode == Mode::HorizontalGrid; }
  static float GetPrimarySize(Engine::Vector2 size, Mode mode) { return IsHorizontal(mode) ? size.x : size.y; }
  static float GetSecondarySize(Engine::Vector2 size, Mode mode) { return IsHorizontal(mode) ? size.y : size.x; }
  static float GetPrimarySizeFromRatio(float secondary, float ratio, Mode mode) {
    return IsHorizontal(mode) ? secondary * ratio : secondary / ratio;
  }
  static float GetSecondarySizeFromRatio(float primary, float ratio, Mode mode) {
    return IsHorizontal(mode) ? primary / ratio : primary * ratio;
  }

  Engine::Ref<Velmo::UI::RectFrame> _container;

  // The gaps of the last layout: entry i before object-like element i, the last after them.
  const std::vector<float>& ElementsSpacings() const { return _elementsSpacings; }
  const std::vector<SceneObjectElement*>& SceneObjectElements() const { return _sceneObjectElements; }
  const std::vector<DynamicSpaceElement*>& DynamicSpaceElements() const { return _dynamicSpaceElements; }

 private:
  void TryCreateElementsData();
  void TryInstantiateElements();
  void ComputeElementsSize(float secondary);
  void ComputeMinimalElementsSpacings();
  void ReduceElementsToFitInContainer(float available, float elementsSize);
  float ComputeDynamicSpaces(float remaining);
  void PositionElements();

  std::vector<std::unique_ptr<Element>> _elements;
  std::vector<SceneObjectElement*> _sceneObjectElements;
  std::vector<UIViewElement*> _uiViewElements;
  std::vector<ViewTElement*> _viewTElements;
  std::vector<DynamicSpaceElement*> _dynamicSpaceElements;
  std::vector<float> _elementsSpacings;
  bool _isElementsDataCreated = false;
  bool _isElementsInstantiated = false;
};

}  // namespace Velmo::UI
