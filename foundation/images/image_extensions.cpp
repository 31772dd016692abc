/*
 * Disables the target, then hands it to the image provider's overload for its type.
 */
#include "foundation/images/image_extensions.h"

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace Velmo::Sparvo {

int64_t ImageExtensions::LoadURI(Engine::UI::Image& image, const Uri& uri, ImageProvider::Callback callback,
                                 Engine::GameObject* linkOverride) {
  // Must come before Load: a memory hit applies the picture and enables the image before Load
  // returns, so disabling afterwards would hide it.
  image.SetEnabled(false);
  return ImageProvider::Load(uri, image, std::move(callback), linkOverride);
}

int64_t RawImageExtensions::LoadURI(Engine::UI::RawImage& rawImage, const Uri& uri, ImageProvider::Callback callback,
                                    Engine::GameObject* linkOverride) {
  rawImage.SetEnabled(false);
  return ImageProvider::Load(uri, rawImage, std::move(callback), linkOverride);
}

}  // namespace Velmo::Sparvo
