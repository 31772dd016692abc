/*
 * Holds what layout groups share: collecting children, storing size totals per axis, and placing
 * children inside the padding. The horizontal input pass comes first, since it fills the child
 * list that RectChildren exposes. Property and hierarchy changes place nothing themselves; they
 * queue a rebuild.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine::UI {

namespace {
// One enabled component that asks to be ignored is enough; a disabled one has no say.
bool IgnoresLayout(const GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get()); ignorer && c->IsActiveAndEnabled() && ignorer->IgnoreLayout())
      return true;
  return false;
}
}  // namespace

void LayoutGroup::SetPadding(RectOffset padding) {
  if (padding_ == padding) return;
  padding_ = padding;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  if (childAlignment_ == alignment) return;
  childAlignment_ = alignment;
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The list is rebuilt on each pass and holds plain pointers, so it is current only as of the
  // last one.
  rectChildren_.clear();
  const auto& children = GetTransform().Children();
  for (Transform* t : children) {
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (!rect || !rect->GetGameObject().ActiveInHierarchy() || IgnoresLayout(rect->GetGameObject())) continue;
    rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  (axis == 0 ? totalMin_.x : totalMin_.y) = totalMin;
  (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = totalPreferred;
  (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // Anchors are numbered row by row, three to a row. MiddleRight is 5: 5 % 3 = 2 gives 1 across,
  // and 5 / 3 = 1 gives 0.5 down.
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const Vector2 size = GetRectTransform().Size();
  // With width 200, padding 10 left and 20 right, and content 100, the surplus is 70, so centred
  // content starts at 10 + 35 = 45. Content that is too large makes the surplus negative and
  // shifts centred content back past the padding.
  const float surplus = (axis == 0 ? size.x : size.y) - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
  // With both anchors on the parent's top-left corner, sizeDelta is the child's size itself and
  // the anchored position counts from that corner.
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vector2 sizeDelta = child.SizeDelta();
  (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
  child.SetSizeDelta(sizeDelta);
  Vector2 anchored = child.AnchoredPosition();
  const Vector2 pivot = child.Pivot();
  // The position is that of the pivot, and y points up. For pos 10, size 40, pivot 0.5 and scale
  // 1, x is 30 and y is -30.
  if (axis == 0)
    anchored.x = pos + size * pivot.x * scaleFactor;
  else
    anchored.y = -pos - size * (1 - pivot.y) * scaleFactor;
  child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  Vector2 anchored = child.AnchoredPosition();
  const Vector2 pivot = child.Pivot();
  // The child keeps its own size, which is read only to find the pivot.
  const Vector2 sizeDelta = child.SizeDelta();
  if (axis == 0)
    anchored.x = pos + sizeDelta.x * pivot.x * scaleFactor;
  else
    anchored.y = -pos - sizeDelta.y * (1 - pivot.y) * scaleFactor;
  child.SetAnchoredPosition(anchored);
}

bool LayoutGroup::IsRootLayoutGroup() const {
  const Transform* parent = GetTransform().Parent();
  if (!parent) return true;
  for (const auto& c : parent->GetGameObject().Components())
    if (dynamic_cast<const ILayoutGroup*>(c.get())) return false;
  return true;
}

void LayoutGroup::SetDirty() {
  if (!IsActive()) return;
  LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutGroup::OnDisable() {
  // Does not use SetDirty, which returns early for an inactive group; the parent still has to
  // close the gap.
  if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  // A nested group is sized by its parent's layout, so only a root group queues a rebuild for its
  // own resize.
  if (IsRootLayoutGroup()) SetDirty();
}

}  // namespace Engine::UI
