#pragma once
// ImageView: a sprite fitted into an aligned element box by the aspect ratio of the parameter
// sprite's whole texture (an atlas's, for a sprite of a shared atlas).
#include "engine/ui/image.h"
#include "ui/typed_views/aligned_view_t.h"

namespace Velmo::Components {

class ParamViewImageView : public UI::ParamViewAlignedViewT {
 public:
  std::string CustomizeId;
  std::shared_ptr<Engine::Sprite> Image;
  void Read(const Engine::AssetReader& r) override;
};

namespace ImageViewTypes {
class DynamicParamImageView : public UI::DynamicParams {};
class IImageViewEvents : public virtual UI::IViewTEvents {};
}  // namespace ImageViewTypes

class ImageView
    : public UI::AlignedViewT<ParamViewImageView, ImageViewTypes::DynamicParamImageView, ImageViewTypes::IImageViewEvents> {
 public:
  static constexpr const char* CustomizeIdFallback = "ImageView";
  Engine::Ref<Engine::UI::Image> _image;

  void Init() override;
  void SetLayout() override;
  void SetLayout_Element() override {}
};

}  // namespace Velmo::Components
