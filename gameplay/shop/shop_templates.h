#pragma once
// The tray's packaged templates: "Shop" (a trigger collider and the "Content" it scrolls) and
// "ShopItem" (its collider, and a visual container holding the emboss, the progress ring with
// its two end dots, the check mark, the selection dot and the number), with the item's
// sprites painted once per run: a ring, a dot and a check mark, white, tinted by the item.
namespace Velmo::Gameplay::Sparvo {

class ShopTemplates {
 public:
  // Registers the templates once per process (later calls do nothing).
  static void Register();

  // World sizes of the item's parts (the gem is ShopConfig.itemSize wide).
  static constexpr float RingDiameter = 64;
  static constexpr float RingStroke = 3.5f;
  static constexpr float RingDotDiameter = 8;
  static constexpr float CheckSize = 22;
  static constexpr float DotDiameter = 8;
  static constexpr float NumberY = -35;
  static constexpr float NumberFontSize = 16;
  static constexpr float DotY = -38;
};

}  // namespace Velmo::Gameplay::Sparvo
