#pragma once
// The characters' drawn parts: a figure kit (feet, body, arms, head with its face, headband,
// hats, wand) in the looks of the mascot, Vure, Zod and the cat, and the props of the
// presentation and booster characters.
#include <string>
#include <vector>

#include "tools/puppet_builder/drawing.h"

namespace PuppetBuilder {

enum class HeadKind { Vare, Vure, Zod, Cat };
enum class HatKind { None, Party, Wizard };

struct Look {
  HeadKind head = HeadKind::Vare;
  HatKind hat = HatKind::None;
  Rgb body, belly, skin, hair, ink;
  bool headband = false;
};

Look VareLook();
Look VureLook();
Look ZodLook();
Look CatLook();

Image Feet(const Look& look);
Image Body(const Look& look);
Image Arm(const Look& look);
Image Head(const Look& look);
Image Eyes(const Look& look, bool open);
enum class Mouth { Smile, Open, Sad };
Image MouthPicture(const Look& look, Mouth mouth);
Image Cheeks();
Image Headband(const Look& look);
Image HeadbandStars();
Image Hat(const Look& look);
Image Wand(bool lit);
Image KeyNote();
Image Medallion(Rgb rim, Rgb face);
Image EnvelopeBody();
Image EnvelopeFlap();
Image Seal();
Image GiftBox(Rgb paper, Rgb ribbon);
Image GiftLid(Rgb paper, Rgb ribbon);
Image Bow(Rgb ribbon);

}  // namespace PuppetBuilder
