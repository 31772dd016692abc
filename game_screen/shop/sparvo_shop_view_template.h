#pragma once
// The builder of the palette's template "SparvoShopView" (registered with the view).
namespace Engine {
class GameObject;
}

namespace Velmo::Sparvo {
void BuildSparvoShopView(Engine::GameObject& root);
}
