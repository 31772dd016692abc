#pragma once
// The in-game message banner's picture, painted in code and found by name (PackagedSprites):
//   "InfoMessageBackdrop"  a soft white glow with rounded ends that images tint: the
//                          banner's blurred backdrop (nine-sliced, so it stretches)
namespace Velmo::Sparvo::MessageSprites {

// Registers the painters (idempotent).
void Register();

}  // namespace Velmo::Sparvo::MessageSprites
