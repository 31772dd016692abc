#pragma once
// The artwork cells' pictures, painted in code and found by name through PackagedSprites (white
// on transparent, so images tint them):
//   "SparvoCellCard"  a rounded square, nine-sliced: the cell's card
//   "IconPadlock"     a closed padlock: a locked artwork
//   "IconAdVideo"     a play sign in a rounded frame: an artwork behind an ad
// The corner badges use the components' "UIRoundedBar" and the ring's backdrop their "UICircle".
namespace Velmo::Sparvo::CellSprites {

// Registers the painters, and the components' (idempotent).
void Register();

}  // namespace Velmo::Sparvo::CellSprites
