#pragma once
// The white rounded card of the browsing popups: a background image with an Oblong shape that
// fills the card, and the roundness that gives it a fixed corner radius at its current size.
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/velmo_button.h"
#include "ui/buttons/oblong.h"

namespace Velmo::Sparvo::PopupCard {

constexpr float kCornerRadius = 16;

UI::Oblong& AddBackground(Engine::UI::RectTransform& card);
void RoundCorners(UI::Oblong& shape, Engine::Vector2 cardSize);
// Anchors and pivot at a point of the parent's top edge (x: 0 left, 0.5 middle, 1 right), so
// that the card's layout places the rect by its distance from that point.
Engine::UI::RectTransform& HangFromTop(Engine::UI::RectTransform& rect, float x);

// A label (black until styled) and a "VelmoButton" hanging from the parent's top edge.
Engine::UI::Label& AddHangingLabel(Engine::UI::RectTransform& card, const std::string& name, float fontSize,
                                   Engine::Color color = Engine::Color::Black());
UI::VelmoButton& AddHangingButton(Engine::Transform& parent, float x = 0.5f);

// Lays hanging rects out down the card, each under the one before after its gap; `bottom` is
// the distance from the card's top to the last one's bottom edge.
struct Stack {
  float bottom = 0;
  void Place(Engine::UI::RectTransform& rect, Engine::Vector2 size, float gap);
};

// A picture hanging from the card's top middle that is also a button.
struct TappablePicture {
  Engine::UI::RectTransform* container;
  Engine::UI::RawImage* image;
  UI::BetterButton* button;
};
TappablePicture AddTappablePicture(Engine::UI::RectTransform& card, const std::string& name);

// A caption row hanging from the card's top middle: a clear touch area, its button, its text.
struct Caption {
  Engine::UI::RectTransform* frame;
  Engine::UI::Label* text;
  UI::BetterButton* button;
};
Caption AddCaption(Engine::UI::RectTransform& card, const std::string& name);

// The square picture of side `inner` at `top` under the card's top edge, and under it, after
// the card spacing, the main button as wide as the picture.
void StackPictureAndButton(Engine::UI::RectTransform* picture, UI::VelmoButton* button, float top, float inner);

}  // namespace Velmo::Sparvo::PopupCard
