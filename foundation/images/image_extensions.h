#pragma once
// LoadURI on UI images: hides the image and loads the picture into it through the image
// provider's caches; the image shows again when the picture arrives. Returns the loading id,
// by which a reused view cancels the load (ImageProvider::CancelLoading). The link, the scene
// object that bounds the load's life, is the image's own unless another is given.
#include <cstdint>

#include "foundation/images/image_provider.h"

namespace Velmo::Sparvo {

class ImageExtensions {
 public:
  static int64_t LoadURI(Engine::UI::Image& image, const Uri& uri, ImageProvider::Callback callback = {},
                         Engine::GameObject* linkOverride = nullptr);
};

class RawImageExtensions {
 public:
  static int64_t LoadURI(Engine::UI::RawImage& rawImage, const Uri& uri, ImageProvider::Callback callback = {},
                         Engine::GameObject* linkOverride = nullptr);
};

}  // namespace Velmo::Sparvo
