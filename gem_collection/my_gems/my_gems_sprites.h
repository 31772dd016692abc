#pragma once
// The gem tab's pictures, painted in code and found by name through PackagedSprites (white on
// transparent, so images tint them): "MyGemsGift", a wrapped box with its bow, the gift of a
// full gauge. Idempotent.
namespace Velmo::Sparvo::MyGemsSprites {

void Register();

}  // namespace Velmo::Sparvo::MyGemsSprites
