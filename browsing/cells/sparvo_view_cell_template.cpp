// The template of SparvoViewCell: a white rounded card holding the preview, the unavailable
// overlay with its caption, the level number in the middle, the corner badges (rounded bars:
// the counter or new tag and the padlock at the top right, a label at the top left, one at the
// bottom), the ad badge, and the loading ring over a dark disc. Badges start hidden; the cell
// sizes them with its side (SetSize).
#include "browsing/cells/cell_sprites.h"
#include "browsing/cells/sparvo_view_cell.h"
#include "engine/core/templates.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using namespace Components::TemplateBuilding;

const Engine::Color kBadge{0.17f, 0.14f, 0.25f, 0.62f};
const Engine::Color kCaption{0.36f, 0.33f, 0.42f, 1};

Engine::UI::Image& Badge(Engine::Transform& parent, const char* name, Engine::Vector2 corner) {
  auto& rect = At(parent, name, corner, {72, 26});
  auto& image = AddImage(rect.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), kBadge);
  image.SetType(Engine::UI::Image::Type::Sliced);
  rect.GetGameObject().SetActive(false);
  return image;
}

Engine::UI::Label& BadgeText(Engine::UI::Image& badge, const char* name) {
  auto& rect = Stretched(badge.GetTransform(), name);
  auto& label = AddLabel(rect.GetGameObject(), 16, Engine::Color::White());
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(6);
  rect.GetGameObject().SetActive(false);
  return label;
}

}  // namespace

void BuildSparvoViewCell(Engine::GameObject& root) {
  CellSprites::Register();
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({180, 180});
  auto& cell = root.AddComponent<SparvoViewCell>();

  // A soft shadow just under the card lifts it off the page.
  auto& shadowRect = Stretched(rect, "Shadow");
  shadowRect.SetOffsetMin({-1, -3});
  shadowRect.SetOffsetMax({1, 0});
  AddImage(shadowRect.GetGameObject(), UI::PackagedSprites::Load("SparvoCellCard"), {0.35f, 0.2f, 0.3f, 0.12f})
      .SetType(Engine::UI::Image::Type::Sliced);
  auto& card = AddImage(Stretched(rect, "Card").GetGameObject(), UI::PackagedSprites::Load("SparvoCellCard"),
                        Engine::Color::White());
  card.SetType(Engine::UI::Image::Type::Sliced);

  auto& previewRect = Stretched(rect, "Preview");
  auto& preview = previewRect.GetGameObject().AddComponent<Engine::UI::RawImage>();
  preview.SetRaycastTarget(false);
  previewRect.GetGameObject().SetActive(false);

  auto& unavailableRect = Stretched(rect, "PreviewNotAvailable");
  auto& unavailable = unavailableRect.GetGameObject().AddComponent<Engine::UI::RawImage>();
  unavailable.SetColor({1, 1, 1, 0.82f});
  unavailable.SetRaycastTarget(false);
  auto& captionRect = Stretched(unavailableRect, "Caption");
  auto& caption = AddLabel(captionRect.GetGameObject(), 15, kCaption);
  caption.SetEnableWordWrapping(true);
  caption.SetEnableAutoSizing(true);
  caption.SetFontSizeMin(6);
  unavailableRect.GetGameObject().SetActive(false);

  auto& indexRect = At(rect, "Index", {0.5f, 0.5f}, {180, 60});
  indexRect.SetAnchorMin({0, 0.5f});
  indexRect.SetAnchorMax({1, 0.5f});
  indexRect.SetSizeDelta({0, 60});
  auto& index = AddLabel(indexRect.GetGameObject(), 60, Engine::Color::White());
  index.SetEnableAutoSizing(true);
  index.SetFontSizeMin(8);
  indexRect.GetGameObject().SetActive(false);

  auto& topRight = Badge(rect, "InfosTopRight", {1, 1});
  auto& topLeft = Badge(rect, "InfosTopLeft", {0, 1});
  auto& bottom = Badge(rect, "InfosBottom", {0.5f, 0});
  auto& padLockRect = At(topRight.GetTransform(), "PadLock", {0.5f, 0.5f}, {18, 18});
  padLockRect.SetPivot({0.5f, 0.5f});
  auto& padLock = AddImage(padLockRect.GetGameObject(), UI::PackagedSprites::Load("IconPadlock"), Engine::Color::White(), true);
  padLockRect.GetGameObject().SetActive(false);
  auto& adRect = At(rect, "AdIcon", {0, 0}, {26, 26});
  auto& ad = AddImage(adRect.GetGameObject(), UI::PackagedSprites::Load("IconAdVideo"), Engine::Color::White(), true);
  adRect.GetGameObject().SetActive(false);

  auto& ringHolder = At(rect, "Loading", {0.5f, 0.5f}, {56, 56});
  ringHolder.SetPivot({0.5f, 0.5f});
  Engine::GameObject& ringObject = Engine::Templates::Instantiate("LoadingRing", &ringHolder);
  auto& ringRect = Fill(Engine::UI::RequireRectTransform(ringObject));
  // The disc under the ring keeps a light ring readable over any picture.
  auto& discRect = Stretched(ringRect, "Backdrop");
  discRect.SetOffsetMin({-10, -10});
  discRect.SetOffsetMax({10, 10});
  AddImage(discRect.GetGameObject(), UI::PackagedSprites::Load("UICircle"), {0.17f, 0.14f, 0.25f, 0.55f});
  discRect.SetAsFirstSibling();

  cell.preview = &preview;
  cell.previewNotAvailable = &unavailable;
  cell.previewNotAvailableText = &caption;
  cell.adIcon = &ad;
  cell.padLockIcon = &padLock;
  cell.infosBackgroundTopRight = &topRight;
  cell.infosBackgroundTopLeft = &topLeft;
  cell.infosBackgroundBottom = &bottom;
  cell.horizontalTextRight = &BadgeText(topRight, "HorizontalTextRight");
  cell.diagonalTextRight = &BadgeText(topRight, "DiagonalTextRight");
  cell.horizontalTextLeft = &BadgeText(topLeft, "HorizontalTextLeft");
  cell.diagonalTextLeft = &BadgeText(topLeft, "DiagonalTextLeft");
  cell.indexText = &index;
  cell.loadingRing = ringObject.GetComponent<UI::LoadingRing>();
  ringHolder.GetGameObject().SetActive(true);
  root.SetActive(active);
}

}  // namespace Velmo::Sparvo
