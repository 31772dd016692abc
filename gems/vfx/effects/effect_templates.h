#pragma once
// Registers the template of every effect class under the class's name (once per process;
// the first VFXManager does it).
namespace Velmo::VFX {
void RegisterEffectTemplates();
}
