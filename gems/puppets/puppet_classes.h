#pragma once
namespace Velmo::Puppet {
// Registers every character class of the game under its class name (once per process); the
// templates call it before they read their class.
void RegisterPuppetClasses();
}  // namespace Velmo::Puppet
