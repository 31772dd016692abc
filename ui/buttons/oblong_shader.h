#pragma once
// The program behind the shader "Unlit/OblongShader", on the CPU: a rounded rectangle over
// the whole target, shaded from "_bottomColor" on the bottom row to "_topColor" on the top
// row. "_halfDim" holds (width, height, roundness, alphaWidth) in pixels: the corner radius
// is roundness times half the shorter side (1 gives a pill or a circle), and the shape fades
// out over its outermost alphaWidth pixels (a hard edge at 0). Colours are straight alpha.
#include "engine/render/texture.h"
#include "ui/buttons/widget_material.h"

namespace Velmo::UI::OblongShader {

inline constexpr const char* kName = "Unlit/OblongShader";
inline constexpr const char* kHalfDim = "_halfDim";
inline constexpr const char* kBottomColor = "_bottomColor";
inline constexpr const char* kTopColor = "_topColor";

// Writes every pixel of the target, an RGBA32 texture (std::invalid_argument otherwise); the
// caller applies it.
void Draw(const WidgetMaterial& material, Engine::Texture2D& target);

}  // namespace Velmo::UI::OblongShader
