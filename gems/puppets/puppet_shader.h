#pragma once
// The characters' shader "Velmo/Puppet": the sprite tinted by "_Color" (and, when the material
// has "_Color0" and "_Color1", by a gradient from the first at the picture's bottom to the
// second at its top); with the keyword
// "USECLIP" only the screen rectangle "_PuppetClipRect" (left, bottom, right, top in pixels)
// shows. "_PuppetClipRectFadeX"/"Y" (the soft edges) and the look-up table ("USELUT",
// "_LutTex") are carried for the artists' shader and not drawn by the CPU renderer; the
// stencil properties are honoured by the sprite renderer.
namespace Velmo::Puppet {

inline constexpr const char* kPuppetShaderName = "Velmo/Puppet";

// Registers the shader; later calls do nothing.
void RegisterPuppetShader();

}  // namespace Velmo::Puppet
