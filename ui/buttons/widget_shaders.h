#pragma once
// The widgets' shaders: "Unlit/OblongShader" (OblongShader), "UI/ImageGradient"
// (ImageGradientShader) and "Velmo/SpriteRendererRadialFill" (RadialFillShader). Each widget
// registers them before it first makes a material; calling again does nothing.
namespace Velmo::UI {

void RegisterWidgetShaders();

}  // namespace Velmo::UI
