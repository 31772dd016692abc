#pragma once
// Hierarchy (draw) order of scene objects: a parent comes before its children, children in
// sibling order, scene roots in scene order; what comes later draws over what comes earlier.
namespace Engine {
class Transform;
}

namespace Engine::UI {

// Negative when a comes before b, positive when after, 0 when they are the same transform.
int CompareHierarchyOrder(const Transform& a, const Transform& b);

}  // namespace Engine::UI
