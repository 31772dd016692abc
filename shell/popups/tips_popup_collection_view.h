#pragma once
// The tips popup's list: a vertical list of tip cards. Each cell shows the tip's packaged
// picture, inset a little in its item, with the caption over the picture's lower band.
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "shell/popups/tips_data.h"
#include "ui/collection/ui_collection_view.h"

namespace Velmo::Sparvo {

class TipsPopupCollectionViewCell : public UI::UICollectionViewCell {
 public:
  using TipsData = Sparvo::TipsData;
  // The picture's inset in its item: the horizontal one, the vertical one its half, so that a
  // 2:1 item holds a 2:1 picture.
  static constexpr float kPictureInset = 12;
  // The share of the picture's height, at its bottom, that holds the caption.
  static constexpr float kCaptionBand = 0.3f;

  Engine::Ref<Engine::UI::Label> text;
  Engine::Ref<Engine::UI::RawImage> background;

  // Caption (term of TitleLocKey) and picture (packaged resource ImageName; none when missing).
  void SetData(const TipsData& tip);
  void SetLayout() override;
};

class TipsPopupCollectionView : public UI::UICollectionView {
 public:
  // Vertical flow layout, TipsPopupCollectionViewCell registered.
  void Init() override;
};

}  // namespace Velmo::Sparvo
