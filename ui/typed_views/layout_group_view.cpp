/*
 * Turns the element list of the parameter asset into live elements and lays them out along the
 * primary axis. TryCreateElementsData builds the element records once, from Init, SetDynamicParams
 * or SetLayout, and the first SetLayout finds or makes their objects. Each layout then computes
 * sizes, minimal gaps and the remaining room, either shrinks the elements or widens the dynamic
 * spaces, and finally applies anchors, sizes and positions. The steps share the elements' Size
 * fields and _elementsSpacings, so their order matters.
 */
#include "ui/typed_views/layout_group_view.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

using Engine::Vector2;

namespace {

// True for any type but DynamicSpace, even one that gets a plain Element, which is why the gap
// computation also checks the element's class.
bool IsObjectLike(ElementData::Type type) { return type != ElementData::Type::DynamicSpace; }

// An empty string counts as blank too, so elements without a reference id skip the search.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The first reference component of type T with the id, on the container or its active
// descendants.
template <class T>
T* FindRefId(RectFrame& container, const std::string& refId) {
  for (T* candidate : container.GetGameObject().GetComponentsInChildren<T>())
    if (candidate->RefId() == refId) return candidate;
  return nullptr;
}

}  // namespace

// ---- Reference components ------------------------------------------------------------------

void LayoutGroupSceneObjectRefId::Awake() {
  // RectFrame() has nothing to return until this has run, because the frame is cached here.
  UIBehaviour::Awake();
  _rectFrame = &GetRectTransform();
}

void LayoutGroupUIViewRefId::Awake() {
  LayoutGroupSceneObjectRefId::Awake();
  _uiView = GetGameObject().GetComponent<Velmo::UI::UIView>();
}

// ---- Elements ------------------------------------------------------------------------------

Vector2 LayoutGroupView::UnifiedSize::ToVector(Mode mode) const {
  // For example, a primary of 30 and a secondary of 10 give (30, 10) in a horizontal mode and (10,
  // 30) in a vertical one.
  return IsHorizontal(mode) ? Vector2(Primary, Secondary) : Vector2(Secondary, Primary);
}

LayoutGroupView::SceneObjectElement::SceneObjectElement(const ElementData& data, int index,
                                                        Velmo::UI::RectFrame& parentForInstantiation)
    : Element(data, index), _parentForInstantiation(&parentForInstantiation) {
  // A largest size of 200 by 100 gives 2. A zero height gives 1 instead of dividing by zero.
  WidthHeightRatio = data.MaxSize.y == 0 ? 1 : data.MaxSize.x / data.MaxSize.y;
}

bool LayoutGroupView::SceneObjectElement::TryInstantiateElement() {
  // Looking for an existing object comes first, so one placed under the container by hand is used
  // instead of a new copy. Both steps are virtual, which lets view elements replace them and keep
  // this order.
  if (_isInstantiated || TryRetrieveElement()) return false;
  InstantiateElement();
  _isInstantiated = true;
  return true;
}

bool LayoutGroupView::SceneObjectElement::TryRetrieveElement() {
  if (IsBlank(Data.RefId) || !_parentForInstantiation) return false;
  LayoutGroupSceneObjectRefId* found = FindRefId<LayoutGroupSceneObjectRefId>(*_parentForInstantiation, Data.RefId);
  if (!found) return false;
  RectFrame = found->RectFrame();
  _isInstantiated = true;
  return true;
}

void LayoutGroupView::SceneObjectElement::InstantiateElement() {
  // With an empty template RectFrame stays unset, and the sizing, anchoring and positioning steps
  // pass over the element.
  if (!_parentForInstantiation || Data.Template.empty()) return;
  Engine::GameObject& instance = Engine::Templates::Instantiate(Data.Template, _parentForInstantiation.Get());
  RectFrame = &Engine::UI::RequireRectTransform(instance);
}

float LayoutGroupView::SceneObjectElement::GetPrimarySize(Mode mode) const {
  return LayoutGroupView::GetPrimarySize(Data.MaxSize, mode);
}

float LayoutGroupView::SceneObjectElement::GetSecondarySize(Mode mode) const {
  return LayoutGroupView::GetSecondarySize(Data.MaxSize, mode);
}

void LayoutGroupView::SceneObjectElement::ApplySize(Mode mode) {
  if (Velmo::UI::RectFrame* rect = RectFrame.Get()) Extensions::SetSize(*rect, Size.ToVector(mode));
}

void LayoutGroupView::SceneObjectElement::ApplyAnchorAndPivot(Alignment alignment) {
  if (Velmo::UI::RectFrame* rect = RectFrame.Get()) AlignmentAnchorAndPivot::FromAlignment(alignment).ApplyTo(*rect, true);
}

LayoutGroupView::UIViewElement::UIViewElement(const ElementData& data, int index, Velmo::UI::RectFrame& parent,
                                              LayoutGroupView& group)
    : SceneObjectElement(data, index, parent), _parentViewToLink(&group) {}

bool LayoutGroupView::UIViewElement::TryRetrieveElement() {
  if (IsBlank(Data.RefId) || !_parentForInstantiation) return false;
  // Searches for the view marker type, so a plain scene-object marker with the same id does not
  // match.
  LayoutGroupUIViewRefId* found = FindRefId<LayoutGroupUIViewRefId>(*_parentForInstantiation, Data.RefId);
  if (!found) return false;
  RectFrame = found->RectFrame();
  UIView = found->UIView();
  _isInstantiated = true;
  return true;
}

// Links a new view to the group as a sub view, then records the view and its frame. The parent
// frame is dereferenced unchecked, so callers must test it first, as both InstantiateElement
// methods do.
void LayoutGroupView::UIViewElement::Adopt(Velmo::UI::UIView& view) {
  if (Velmo::UI::UIView* parent = _parentViewToLink.Get())
    parent->AddSubView(view, *_parentForInstantiation);
  UIView = &view;
  RectFrame = &view.RectFrame();
}

void LayoutGroupView::UIViewElement::InstantiateElement() {
  if (!_parentForInstantiation || Data.UIViewTemplate.empty()) return;
  Adopt(UIFactory::Create<Velmo::UI::UIView>(Data.UIViewTemplate, _parentForInstantiation.Get()));
}

LayoutGroupView::ViewTElement::ViewTElement(const ElementData& data, int index, Velmo::UI::RectFrame& parent,
                                            LayoutGroupView& group, IViewTEvents* eventsHandler)
    : UIViewElement(data, index, parent, group), _eventsHandler(eventsHandler) {}

void LayoutGroupView::ViewTElement::InstantiateElement() {
  if (!_parentForInstantiation || Data.UIViewTemplate.empty()) return;
  // DynamicParams is read at this moment, so it must be set before the first layout makes the
  // view; it is null when nobody set it.
  Adopt(ViewTFactory::CreateInstance<Velmo::UI::UIView>(Data.UIViewTemplate, Data.ViewTParam, _eventsHandler,
                                                        DynamicParams, nullptr));
}

// ---- The view ------------------------------------------------------------------------------

void LayoutGroupView::Awake() {
  ViewT::Awake();
  _elements.reserve(16);
  _sceneObjectElements.reserve(16);
  _uiViewElements.reserve(16);
  _viewTElements.reserve(16);
  _dynamicSpaceElements.reserve(16);
  _elementsSpacings.reserve(16);
}

void LayoutGroupView::Init() {
  // Runs before the base Init, so that lookups by reference id already work during it.
  TryCreateElementsData();
  ViewT::Init();
}

void LayoutGroupView::TryCreateElementsData() {
  if (_isElementsDataCreated) return;
  // Set before the checks below, so the parameters and the container must be in place at the first
  // call; later calls return at once.
  _isElementsDataCreated = true;
  const ParamViewLayoutGroup* params = Params();
  if (!params || !_container) return;
  int index = 0;
  for (const ElementData& data : params->ElementsData) {
    using Type = ElementData::Type;
    // _elements owns each element, and the other lists hold plain pointers to it. These stay valid
    // when _elements grows, because the objects live on the heap. An element is entered under its
    // own kind and the more general ones, so a typed view also appears among the views and the
    // scene objects.
    switch (data.ElementType) {
      case Type::DynamicSpace: {
        auto element = std::make_unique<DynamicSpaceElement>(data, index);
        _dynamicSpaceElements.push_back(element.get());
        _elements.push_back(std::move(element));
        break;
      }
      case Type::Object: {
        auto element = std::make_unique<SceneObjectElement>(data, index, *_container);
        _sceneObjectElements.push_back(element.get());
        _elements.push_back(std::move(element));
        break;
      }
      case Type::UIView:
      case Type::UIViewRef: {
        auto element = std::make_unique<UIViewElement>(data, index, *_container, *this);
        _sceneObjectElements.push_back(element.get());
        _uiViewElements.push_back(element.get());
        _elements.push_back(std::move(element));
        break;
      }
      case Type::ViewT:
      case Type::ViewTRef: {
        auto element = std::make_unique<ViewTElement>(data, index, *_container, *this, _eventsHandler);
        _sceneObjectElements.push_back(element.get());
        _uiViewElements.push_back(element.get());
        _viewTElements.push_back(element.get());
        _elements.push_back(std::move(element));
        break;
      }
      default:
        // Kept for lookup by reference id and for the numbering, but it takes no part in sizing or
        // positioning.
        _elements.push_back(std::make_unique<Element>(data, index));
        break;
    }
    ++index;
  }
}

void LayoutGroupView::TryInstantiateElements() {
  if (_isElementsInstantiated) return;
  _isElementsInstantiated = true;
  for (SceneObjectElement* element : _sceneObjectElements) element->TryInstantiateElement();
}

// Gives each element its wanted size, limited across the axis by the container. In a horizontal
// mode with 50 available, a largest size of 200 by 100 becomes 200 by 50, or 100 by 50 when the
// ratio is kept.
void LayoutGroupView::ComputeElementsSize(float secondary) {
  const Mode mode = Params()->LayoutMode;
  for (SceneObjectElement* element : _sceneObjectElements) {
    const float maxP = element->GetPrimarySize(mode);
    const float maxS = element->GetSecondarySize(mode);
    const float r = element->WidthHeightRatio;
    if (!element->Data.PreserveRatio) {
      element->Size = {maxP, std::min(maxS, secondary)};
    } else {
      const float s = std::min(maxS, secondary);
      const float p = std::min(maxP, GetPrimarySizeFromRatio(s, r, mode));
      // The secondary size is derived again from the final primary, since the limit on the primary
      // may have made it smaller than s allows.
      element->Size = {p, GetSecondarySizeFromRatio(p, r, mode)};
    }
  }
  // Spaces start at their minimum, the same amount the minimal gaps count. ComputeDynamicSpaces
  // relies on this when it adds the sizes back to the room.
  for (DynamicSpaceElement* space : _dynamicSpaceElements) space->Size = space->Data.SpaceMinSize;
}

// Builds one gap before each object and one after the last. With a spacing of 5, the list object,
// object, space of at least 10, object gives 0, 5, 10, 0. A dynamic space replaces the fixed
// spacing, and neighbouring spaces add up in one gap.
void LayoutGroupView::ComputeMinimalElementsSpacings() {
  _elementsSpacings.clear();
  const float spacing = Params()->ElementsSpacing;
  float dynamicSum = 0;
  bool previousIsObject = false;
  int objects = 0;
  for (const auto& element : _elements) {
    if (IsObjectLike(element->Data.ElementType) && dynamic_cast<SceneObjectElement*>(element.get())) {
      _elementsSpacings.push_back(previousIsObject ? spacing : dynamicSum);
      dynamicSum = 0;
      previousIsObject = true;
      ++objects;
    } else if (auto* space = dynamic_cast<DynamicSpaceElement*>(element.get())) {
      // The number of objects so far is also the index of the gap before the next object, or of
      // the closing gap when none follows.
      space->SpaceIndex = objects;
      dynamicSum += space->Data.SpaceMinSize;
      previousIsObject = false;
    }
  }
  if (_elements.empty()) return;
  const Element& last = *_elements.back();
  if (dynamic_cast<const SceneObjectElement*>(&last))
    _elementsSpacings.push_back(0);
  else if (dynamic_cast<const DynamicSpaceElement*>(&last))
    _elementsSpacings.push_back(dynamicSum);
}

void LayoutGroupView::ReduceElementsToFitInContainer(float available, float elementsSize) {
  if (elementsSize <= 0) return;
  // With 300 available for elements that total 400, the factor is 0.75: a 100 by 50 element
  // becomes 75 by 50, or 75 by 37.5 when it keeps its ratio.
  const float factor = available / elementsSize;
  for (SceneObjectElement* element : _sceneObjectElements) {
    element->Size.Primary *= factor;
    if (element->Data.PreserveRatio) element->Size.Secondary *= factor;
  }
}

// Shares the free room by weight and returns what the spaces could not take. With 80 remaining and
// two spaces of equal weight and minimum 10, the room is 100 and each share is 50. If the first
// may not exceed 30, it is fixed there and the second gets 70 in the next pass. If both stop at
// 30, 40 is returned.
float LayoutGroupView::ComputeDynamicSpaces(float remaining) {
  float weights = 0;
  float room = remaining;
  for (DynamicSpaceElement* space : _dynamicSpaceElements) {
    weights += space->Data.SpaceWeight;
    room += space->Size;
    space->IsSizeComputed = false;
  }
  for (;;) {
    bool marked = false;
    // Collected apart from room and weights, so that all shares in one pass are worked out from
    // the same totals.
    float nextRoom = room;
    float nextWeights = weights;
    for (DynamicSpaceElement* space : _dynamicSpaceElements) {
      if (space->IsSizeComputed) continue;
      const float share = weights > 0 ? room * space->Data.SpaceWeight / weights : 0;
      const float min = space->Data.SpaceMinSize;
      const float max = space->Data.SpaceMaxSize;
      // The upper bound is raised to at least the minimum because std::clamp is undefined when its
      // bounds are reversed.
      space->Size = std::clamp(share, min, std::max(min, max));
      if (share < min || share > max) {
        space->IsSizeComputed = true;
        nextRoom -= space->Size;
        nextWeights -= space->Data.SpaceWeight;
        marked = true;
      }
    }
    // Each further pass needs a newly fixed space, so the loop ends after a finite number of
    // passes.
    if (!marked) break;
    room = nextRoom;
    weights = nextWeights;
  }
  // Clears the minimal sums in a loop of its own. Clearing while adding would wipe out the first
  // of two neighbouring spaces that share a gap.
  for (DynamicSpaceElement* space : _dynamicSpaceElements)
    if (static_cast<size_t>(space->SpaceIndex) < _elementsSpacings.size())
      _elementsSpacings[static_cast<size_t>(space->SpaceIndex)] = 0;
  float unmarked = 0;
  for (DynamicSpaceElement* space : _dynamicSpaceElements) {
    if (static_cast<size_t>(space->SpaceIndex) < _elementsSpacings.size())
      _elementsSpacings[static_cast<size_t>(space->SpaceIndex)] += space->Size;
    if (!space->IsSizeComputed) unmarked += space->Size;
  }
  return std::max(0.0f, room - unmarked);
}

void LayoutGroupView::PositionElements() {
  const Mode mode = Params()->LayoutMode;
  if (mode != Mode::Horizontal && mode != Mode::Vertical) return;
  const Velmo::UI::RectFrame* previous = nullptr;
  for (size_t i = 0; i < _sceneObjectElements.size(); ++i) {
    Velmo::UI::RectFrame* rect = _sceneObjectElements[i]->RectFrame.Get();
    // An element without a frame is skipped along with its gap, and the next one is placed against
    // the last frame that was positioned.
    if (!rect) continue;
    const float gap = i < _elementsSpacings.size() ? _elementsSpacings[i] : 0;
    if (mode == Mode::Horizontal) {
      if (previous)
        Extensions::MoveRight(*rect, *previous, gap);
      else
        Extensions::MoveToLeftMargin(*rect, gap);
    } else {
      if (previous)
        Extensions::MoveUnder(*rect, *previous, gap);
      else
        Extensions::MoveToTopMargin(*rect, gap);
    }
    previous = rect;
  }
}

void LayoutGroupView::SetLayout() {
  const ParamViewLayoutGroup* params = Params();
  if (params && _container) {
    TryCreateElementsData();
    TryInstantiateElements();
    const Mode mode = params->LayoutMode;
    const bool horizontal = mode == Mode::Horizontal || mode == Mode::HorizontalGrid;
    const UIUtils::Padding& padding = params->Padding;
    Velmo::UI::RectFrame& own = RectFrame();
    Velmo::UI::RectFrame& container = *_container;

    // 2. The container inside the padding, no higher than the device's maximum when set.
    float width = Extensions::Width(own) - padding.Left() - padding.Right();
    float height = Extensions::Height(own) - padding.Top() - padding.Bottom();
    if (params->MaxHeightEnabled) height = std::min(height, params->MaxHeight.Value());
    Extensions::SetSize(container, width, height);
    const float primary = horizontal ? width : height;
    const float secondary = horizontal ? height : width;

    // 3 to 7. Sizes, gaps and the room left.
    ComputeElementsSize(secondary);
    ComputeMinimalElementsSpacings();
    float gaps = 0;
    for (float gap : _elementsSpacings) gaps += gap;
    float elements = 0;
    for (SceneObjectElement* element : _sceneObjectElements) elements += element->Size.Primary;
    // The gaps hold the spaces at their minimum here. A primary of 500 with gaps of 20 and
    // elements of 300 leaves 180.
    const float remaining = primary - (gaps + elements);
    float leftover = 0;
    if (remaining < 0) {
      // Only the elements shrink; the gaps keep their minimal sizes, so they are taken off the
      // available length first.
      ReduceElementsToFitInContainer(primary - gaps, elements);
    } else {
      leftover = ComputeDynamicSpaces(remaining);
      const bool adaptPrimary = (mode == Mode::Horizontal && params->AdaptWidthToContent) ||
                                (mode == Mode::Vertical && params->AdaptHeightToContent);
      if (adaptPrimary) {
        if (horizontal)
          Extensions::SetWidth(container, Extensions::Width(container) - leftover);
        else
          Extensions::SetHeight(container, Extensions::Height(container) - leftover);
        // The container has just given up this length, so nothing is left for the alignment to
        // distribute.
        leftover = 0;
      }
    }

    // 8. The starting margin of the alignment along the primary axis.
    float share = 0;
    using A = Alignment;
    const A a = params->Alignment;
    if (mode == Mode::Horizontal) {
      if (a == A::Center || a == A::Top || a == A::Bottom) share = 0.5f;
      if (a == A::Right || a == A::TopRight || a == A::BottomRight) share = 1;
    } else if (mode == Mode::Vertical) {
      if (a == A::Center || a == A::Left || a == A::Right) share = 0.5f;
      if (a == A::Bottom || a == A::BottomLeft || a == A::BottomRight) share = 1;
    }
    // With 60 left over, centring puts 30 before the first element and an end alignment puts all
    // 60 there. ElementsSpacings() therefore includes this margin in its first entry.
    if (!_elementsSpacings.empty()) _elementsSpacings[0] += leftover * share;

    // 9 to 11. Anchors, sizes, and the secondary extent of the content.
    float largest = 0;
    for (SceneObjectElement* element : _sceneObjectElements) {
      element->ApplyAnchorAndPivot(a);
      element->ApplySize(mode);
      largest = std::max(largest, element->Size.Secondary);
    }
    const bool adaptSecondary = (mode == Mode::Horizontal && params->AdaptHeightToContent) ||
                                (mode == Mode::Vertical && params->AdaptWidthToContent);
    if (adaptSecondary) {
      // The cross extent comes from the largest element after any shrinking, so it has to follow
      // the loop above.
      if (horizontal)
        Extensions::SetHeight(container, largest);
      else
        Extensions::SetWidth(container, largest);
    }

    // 12 to 14. Positions, the view's own size, the container's place.
    PositionElements();
    // The view's own size is read back from the container, so both container extents must be final
    // by now. The container is moved to its margins afterwards, once the view has its new size.
    if (params->AdaptHeightToContent)
      Extensions::SetHeight(own, Extensions::Height(container) + padding.Top() + padding.Bottom());
    if (params->AdaptWidthToContent)
      Extensions::SetWidth(own, Extensions::Width(container) + padding.Right() + padding.Left());
    Extensions::MoveToTopMargin(container, padding.Top());
    Extensions::MoveToLeftMargin(container, padding.Left());
  }
  // Runs even when the parameters or the container are missing and the layout above was skipped.
  ViewT::SetLayout();
}

// ---- Lookups -------------------------------------------------------------------------------

namespace {

// Shared by the lookups in the narrower lists. The list limits the match: the id of a plain scene
// object throws when searched for among the views.
template <class T, class List>
T& FirstByRefId(const List& list, const std::string& refId) {
  for (auto* element : list)
    if (element->Data.RefId == refId) return *element;
  throw InvalidOperationError("Sequence contains no matching element: no element has the reference id '" + refId + "'");
}

}  // namespace

LayoutGroupView::Element& LayoutGroupView::GetElementByRefId(const std::string& refId) {
  for (const auto& element : _elements)
    if (element->Data.RefId == refId) return *element;
  throw InvalidOperationError("Sequence contains no matching element: no element has the reference id '" + refId + "'");
}

LayoutGroupView::SceneObjectElement& LayoutGroupView::GetSceneObjectElementByRefId(const std::string& refId) {
  return FirstByRefId<SceneObjectElement>(_sceneObjectElements, refId);
}

LayoutGroupView::UIViewElement& LayoutGroupView::GetUiViewElementByRefId(const std::string& refId) {
  return FirstByRefId<UIViewElement>(_uiViewElements, refId);
}

LayoutGroupView::ViewTElement& LayoutGroupView::GetViewTElementByRefId(const std::string& refId) {
  return FirstByRefId<ViewTElement>(_viewTElements, refId);
}

void LayoutGroupView::SetDynamicParams(const std::string& refId, std::shared_ptr<Velmo::UI::DynamicParams> dynParams) {
  // Makes the records if needed, so this can be called before Init. An id that belongs to no
  // typed-view element throws.
  TryCreateElementsData();
  GetViewTElementByRefId(refId).DynamicParams = std::move(dynParams);
}

}  // namespace Velmo::UI
