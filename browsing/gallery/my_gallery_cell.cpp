/*
 * Shows a creation's preview in a gallery cell, with a veil and caption over it when just a
 * fallback picture can be had. The template wires the parts, Init sets the caption's text and
 * font, and SetCreation can be called again whenever the cell is reused.
 */
#include "browsing/gallery/my_gallery_cell.h"

#include "browsing/previews/preview_utils.h"
#include "data/rows/creation.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;

// Cell (top-left anchored) > Preview (inset by a small margin), NotAvailable (a veil with its caption).
const Engine::TemplateRegistration kTemplate("MyGalleryCollectionViewCell", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetAnchorMin({0, 1});
  rootRect.SetAnchorMax({0, 1});
  rootRect.SetPivot({0, 1});
  rootRect.SetSizeDelta({100, 100});
  auto& cell = root.AddComponent<MyGalleryCollectionViewCell>();
  auto& previewRect = Stretched(rootRect, "Preview");
  // On a stretched rectangle a negative delta is an inset, 4 on each side: a cell of 100 shows a
  // preview of 92.
  previewRect.SetSizeDelta({-8, -8});
  cell._preview = &previewRect.GetGameObject().AddComponent<Engine::UI::RawImage>();
  cell._preview->SetRaycastTarget(false);
  // A child of the preview, so it covers the picture but not the margin around it.
  auto& veil = Stretched(previewRect, "NotAvailable");
  AddImage(veil.GetGameObject(), nullptr, {1, 1, 1, 0.55f}).SetRaycastTarget(false);
  auto& text = Stretched(veil, "Text");
  text.SetSizeDelta({-8, -8});
  cell._previewNotAvailableText = &AddLabel(text.GetGameObject(), 12, {0.3f, 0.28f, 0.35f, 1});
  cell._previewNotAvailable = &veil;
});

}  // namespace

void MyGalleryCollectionViewCell::Init() {
  UICollectionViewCell::Init();
  if (!_previewNotAvailableText) return;
  LocalisationPackageExtensions::SetLocalizedContent(*_previewNotAvailableText, "retrieve.sparvo");
  LocalisationPackageExtensions::SetFontStyle(*_previewNotAvailableText, FontStyleName(FontStyle::LinealLight));
}

void MyGalleryCollectionViewCell::SetCreation(const std::shared_ptr<Creation>& creation) {
  bool isFallback = false;
  const Uri uri = PreviewUtils::GetPreviewUriWithFallback(*creation, &isFallback);
  // Stops the load begun for the former creation, whose picture could otherwise arrive late and
  // replace the new one.
  ImageProvider::CancelLoading(_previewLoadingId);
  if (!_preview) return;
  // Set both ways, so a reused cell also loses the veil when its new creation has its own picture.
  if (_previewNotAvailable) _previewNotAvailable->GetGameObject().SetActive(isFallback);
  // Hidden until the picture has arrived.
  _previewLoadingId = RawImageExtensions::LoadURI(*_preview, uri);
}

bool MyGalleryCollectionViewCell::PreviewNotAvailableShown() const {
  // Reads the veil's own flag, so the answer does not depend on whether the cell itself is active.
  return _previewNotAvailable && _previewNotAvailable->GetGameObject().ActiveSelf();
}

}  // namespace Velmo::Sparvo
