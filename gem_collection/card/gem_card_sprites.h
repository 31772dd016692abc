#pragma once
// The gem cards' icons, painted in code (white on transparent, so images tint them) and found
// by name through PackagedSprites:
//   "GemCardInfo"    a lower-case i: the card's info button
//   "share_android"  three linked dots: the share button (the platform's variant of "share")
//   "ad_icon"        a play mark in a rounded screen: a button behind a rewarded video
namespace Velmo::Glyptar::GemCardSprites {

// Registers the painters (idempotent).
void Register();

}  // namespace Velmo::Glyptar::GemCardSprites
