#pragma once
// The game screen's round buttons and the completion view's icons, painted in code and found by name (PackagedSprites):
//   "CompleteReplay"      a pink disc with a white turning arrow: replay the painting
//   "CompleteBackToGame"  a pink disc with a white brush: back to the free painting
//   "CompleteValidate"    a pink disc with a white tick: leave the finished artwork
//   "IconHowToPlay"       a pink disc with a white question mark: the tips button
//   "IconSwitchColor"     a ring whose left half is filled (white, tinted by the view)
//   "IconShareAndroid"    three linked dots (white, tinted by the view)
//   "IconShareApple"      a box with an arrow out of its top (white, tinted by the view)
//   "IconRecord"          a dot in a ring (white)
namespace Velmo::Sparvo::CompleteSprites {

// Registers the painters (idempotent).
void Register();

}  // namespace Velmo::Sparvo::CompleteSprites
