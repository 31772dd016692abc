#pragma once
// Interfaces of the auto-layout. Layout elements report sizes (a negative value means "no
// opinion"); layout controllers set rectangles. A rebuild first asks every element of a layout
// tree for its horizontal sizes (children before parents), lets the controllers set widths
// (parents before children), then does the same vertically.
namespace Engine::UI {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float MinWidth() const = 0;
  virtual float PreferredWidth() const = 0;
  virtual float FlexibleWidth() const = 0;
  virtual float MinHeight() const = 0;
  virtual float PreferredHeight() const = 0;
  virtual float FlexibleHeight() const = 0;
  // Among the elements on one object, the highest priority with an opinion wins.
  virtual int LayoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller that lays out its children (a layout root extends up through these).
class ILayoutGroup : public ILayoutController {};

// A controller that sets its own rectangle (run before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};

// An element that takes itself out of its parent group's layout when IgnoreLayout() is true.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

}  // namespace Engine::UI
