/*
 * Measures texts on one hidden label that all callers share. A measurement writes its settings to
 * the label, then asks for preferred values; where the caller gives no font size,
 * AutomaticFontSize finds one first. That search sees only the label and its frame, so text, box,
 * wrapping and font must be in place before it runs.
 */
#include "ui/typed_views/text_size_calculator.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"

namespace Velmo::Components {

namespace {

Engine::Ref<TextSizeCalculator> instance;

// The tag of the application's root canvas.
constexpr const char* kRootCanvasTag = "MainCanvas";

}  // namespace

TextSizeCalculator& TextSizeCalculator::Instance() {
  // Relies on AddComponent running Awake before it returns, since Awake is what sets the instance.
  if (!instance) Engine::GameObject::Create(Engine::FullTypeName<TextSizeCalculator>()).AddComponent<TextSizeCalculator>();
  return *instance;
}

void TextSizeCalculator::Awake() {
  instance = this;
  Engine::GameObject& object = GetGameObject();
  if (Engine::GameObject* root = object.GetScene().FindWithTag(kRootCanvasTag))
    object.GetTransform().SetParent(&root->GetTransform(), true);

  auto& canvas = object.AddComponent<Engine::UI::Canvas>();
  canvas.SetEnabled(false);
  canvasComponent = &canvas;
  Velmo::UI::RectFrame& rect = Engine::UI::RequireRectTransform(object);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  // Must be set before SetBox, which sizes the frame through this reference.
  textRectFrame = &rect;
  SetBox(10000, 1);

  auto& label = object.AddComponent<Engine::UI::Label>();
  label.SetText("A");
  label.SetFontSizeMin(kMinFontSize);
  label.SetFontSizeMax(kMaxFontSize);
  label.SetEnabled(false);
  textComponent = &label;
}

void TextSizeCalculator::SetBox(float width, float height) {
  Velmo::UI::Extensions::SetHeight(*textRectFrame, height);
  Velmo::UI::Extensions::SetWidth(*textRectFrame, width);
}

void TextSizeCalculator::ApplyFontStyle(std::string_view fontStyle) {
  if (Velmo::Loc::FontManager::Instance())
    Velmo::Loc::LocalisationPackageExtensions::SetFontStyle(*textComponent, fontStyle);
  else
    textComponent->SetFont(nullptr);
}

Engine::Vector2 TextSizeCalculator::GetPreferredValues(std::string_view text, float width, float height, float fontSize,
                                                       std::string_view fontStyle) {
  Engine::UI::Label& label = *textComponent;
  // This path sets neither the label's text nor its frame: both text and box go in as arguments,
  // and a fixed font size needs no search.
  label.SetEnableWordWrapping(true);
  label.SetEnableAutoSizing(false);
  ApplyFontStyle(fontStyle);
  label.SetFontSize(fontSize);
  return label.GetPreferredValues(text, width, height);
}

float TextSizeCalculator::GetPreferredHeight(std::string_view text, float width, float fontSize,
                                             std::string_view fontStyle) {
  return GetPreferredValues(text, width, 1, fontSize, fontStyle).y;
}

float TextSizeCalculator::GetPreferredWidth(std::string_view text, float height, float fontSize,
                                            std::string_view fontStyle, float maxWidth) {
  return GetPreferredValues(text, maxWidth, height, fontSize, fontStyle).x;
}

float TextSizeCalculator::GetPreferredWidth(std::string_view text, float height, std::string_view fontStyle,
                                            float maxWidth) {
  Engine::UI::Label& label = *textComponent;
  // The box goes on the frame as well as into the final call, because the font size search takes
  // no box of its own.
  SetBox(maxWidth, height);
  label.SetText(std::string(text));
  // Keeps the text on one line; with wrapping, the search could choose a larger size that fills
  // several lines.
  label.SetEnableWordWrapping(false);
  ApplyFontStyle(fontStyle);
  label.SetFontSize(AutomaticFontSize());
  return label.GetPreferredValues(text, maxWidth, height).x;
}

void TextSizeCalculator::CopyFrom(const Engine::UI::Label& reference, float maxWidth) {
  // Only the height comes from the reference; its own width plays no part, as the caller's
  // maxWidth takes its place.
  SetBox(maxWidth, reference.GetRectTransform().Size().y);
  textComponent->SetText(reference.Text());
  textComponent->CopyFontFrom(reference);
}

float TextSizeCalculator::GetPreferredWidth(const Engine::UI::Label& reference, float maxWidth) {
  CopyFrom(reference, maxWidth);
  Engine::UI::Label& label = *textComponent;
  // Fixes the size found, so that the width below is measured at it with auto-sizing off again.
  label.SetFontSize(AutomaticFontSize());
  return label.GetPreferredValues(maxWidth, reference.GetRectTransform().Size().y).x;
}

float TextSizeCalculator::GetPreferredFontSize(const Engine::UI::Label& reference, float maxWidth) {
  CopyFrom(reference, maxWidth);
  return AutomaticFontSize();
}

float TextSizeCalculator::AutomaticFontSize() {
  Engine::UI::Label& label = *textComponent;
  label.SetEnableAutoSizing(true);
  // The automatic size is worked out during the mesh update, so it is forced here and the size
  // read before auto-sizing goes off.
  label.ForceMeshUpdate();
  const float size = label.FontSize();
  label.SetEnableAutoSizing(false);
  return size;
}

}  // namespace Velmo::Components
