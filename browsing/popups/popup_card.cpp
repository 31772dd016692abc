/*
 * Builds and places the parts that popup cards share. The Add functions create children of a card
 * and hang most of them from its top edge, so that layout code can position them by a negative y
 * offset, either through a Stack or with StackPictureAndButton. Sizes are left to that layout
 * step, and RoundCorners has to follow each change of the card's size.
 */
#include "browsing/popups/popup_card.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "foundation/config/layout_facade.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo::PopupCard {

UI::Oblong& AddBackground(Engine::UI::RectTransform& card) {
  using namespace Components::TemplateBuilding;
  auto& background = AddImage(Stretched(card, "Background").GetGameObject(), nullptr, Engine::Color::White());
  auto& shape = background.GetGameObject().AddComponent<UI::Oblong>();
  shape.SetImage(&background);
  shape.SetTopColor(Engine::Color::White());
  shape.SetBottomColor(Engine::Color::White());
  return shape;
}

void RoundCorners(UI::Oblong& shape, Engine::Vector2 cardSize) {
  const float shortSide = std::min(cardSize.x, cardSize.y);
  // Roundness is a fraction of half the short side, so the fixed radius has to be converted: a 300
  // by 200 card gets 16 * 2 / 200 = 0.16. A card not laid out yet has no short side and is
  // skipped, which avoids dividing by zero.
  if (shortSide > 0) shape.SetRoundness(kCornerRadius * 2 / shortSide);
}

Engine::UI::RectTransform& HangFromTop(Engine::UI::RectTransform& rect, float x) {
  rect.SetAnchorMin({x, 1});
  rect.SetAnchorMax({x, 1});
  rect.SetPivot({x, 1});
  return rect;
}

Engine::UI::Label& AddHangingLabel(Engine::UI::RectTransform& card, const std::string& name, float fontSize,
                                   Engine::Color color) {
  using namespace Components::TemplateBuilding;
  return AddLabel(HangFromTop(Child(card, name), 0.5f).GetGameObject(), fontSize, color);
}

UI::VelmoButton& AddHangingButton(Engine::Transform& parent, float x) {
  Engine::GameObject& object = Engine::Templates::Instantiate("VelmoButton", &parent);
  HangFromTop(Engine::UI::RequireRectTransform(object), x);
  return *object.GetComponent<UI::VelmoButton>();
}

void Stack::Place(Engine::UI::RectTransform& rect, Engine::Vector2 size, float gap) {
  UI::Extensions::SetSize(rect, size);
  // Y grows upwards, hence the minus sign. From bottom 0, a rect 100 high with gap 24 lands at -24
  // and leaves bottom at 124; the next one with gap 10 lands at -134.
  rect.SetAnchoredPosition({0, -(bottom + gap)});
  bottom += gap + size.y;
}

TappablePicture AddTappablePicture(Engine::UI::RectTransform& card, const std::string& name) {
  using namespace Components::TemplateBuilding;
  auto& container = HangFromTop(Child(card, name), 0.5f);
  Engine::GameObject& object = Stretched(container, "Image").GetGameObject();
  object.SetActive(false);  // the button reads its fields when it wakes
  auto& image = object.AddComponent<Engine::UI::RawImage>();
  auto& button = object.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&image);
  object.SetActive(true);
  return {&container, &image, &button};
}

Caption AddCaption(Engine::UI::RectTransform& card, const std::string& name) {
  using namespace Components::TemplateBuilding;
  auto& rect = HangFromTop(Child(card, name), 0.5f);
  Engine::GameObject& object = rect.GetGameObject();
  // Inactive while it is assembled, as in AddTappablePicture, so that the button wakes with its
  // target graphic already set.
  object.SetActive(false);
  auto& area = object.AddComponent<Engine::UI::Image>();
  // Zero alpha keeps the area invisible while it still gives the button a graphic as large as the
  // whole row.
  area.SetColor({1, 1, 1, 0});
  auto& button = object.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&area);
  object.SetActive(true);
  auto& text = AddLabel(Stretched(rect, "Text").GetGameObject(), 20, Engine::Color::Black());
  return {&rect, &text, &button};
}

void StackPictureAndButton(Engine::UI::RectTransform* picture, UI::VelmoButton* button, float top, float inner) {
  const SparvoSelectionConfig& config = Facade::sparvoSelectionConfig();
  if (picture) {
    UI::Extensions::SetSize(*picture, {inner, inner});
    picture->SetAnchoredPosition({0, -top});
  }
  if (!button) return;
  auto& rect = button->GetRectFrame();
  UI::Extensions::SetSize(rect, {inner, config.cardButtonHeight()});
  // The picture's height is counted even when there is no picture. With top 60, inner 200 and a
  // spacing of 12, the button hangs at -272.
  rect.SetAnchoredPosition({0, -(top + inner + config.cardVerticalSpacing())});
}

}  // namespace Velmo::Sparvo::PopupCard
