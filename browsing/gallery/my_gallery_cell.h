#pragma once
// MyGalleryCollectionViewCell: one square preview of the gallery. A creation whose own picture
// is not available shows its artwork's blank picture under a "to be retrieved" caption.
#include <cstdint>
#include <memory>

#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::Sparvo {

class Creation;

class MyGalleryCollectionViewCell : public UI::UICollectionViewCell {
 public:
  // Editor-set.
  Engine::Ref<Engine::UI::RawImage> _preview;
  Engine::Ref<UI::RectFrame> _previewNotAvailable;
  Engine::Ref<Engine::UI::Label> _previewNotAvailableText;

  void Init() override;
  void SetCreation(const std::shared_ptr<Creation>& creation);
  Engine::UI::RawImage* Image() const { return _preview.Get(); }
  bool PreviewNotAvailableShown() const;

 private:
  int64_t _previewLoadingId = 0;
};

}  // namespace Velmo::Sparvo
