// ImageProvider's loads into UI targets: the texture handlers that put a loaded picture on a
// raw image, an image or a sprite renderer.
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "foundation/images/image_provider.h"

namespace Velmo::Sparvo {
namespace {

// Lets go of the previous sprite (and its texture) when the provider made them, and makes a
// sprite of the whole texture, pivot in the middle.
std::shared_ptr<Engine::Sprite> ReplaceSprite(const std::shared_ptr<Engine::Sprite>& previous,
                                              std::shared_ptr<Engine::Texture2D> texture) {
  // A target that shows nothing yet has no previous sprite, so there is nothing to release.
  if (previous) {
    // The texture is reached through the sprite, so it goes first, while the sprite is still held.
    ImageProvider::TryDestroyManagedObject(previous->GetTexture());
    ImageProvider::TryDestroyManagedObject(previous);
  }
  // The size is read before the texture is moved into Create, which leaves `texture` empty. A 200
  // by 100 texture gives the rect 0, 0, 200, 100.
  const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  auto sprite = Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
  // Registering the new sprite lets the next ReplaceSprite on the same target release it in turn.
  ImageProvider::AddManaged(sprite);
  return sprite;
}

// Last step of the three Load overloads. With no provider it logs, returns 0 and drops the handler
// unrun, so the callback held inside it is not called either.
int64_t LoadThroughProvider(const Uri& uri, ImageProvider::TextureHandler handler, Engine::GameObject& link) {
  ImageProvider* provider = ImageProvider::Instance();
  if (!provider) {
    Engine::Debug::LogError("[ImageProvider] No image provider is awake: " + uri.ToString() + " is not loaded.");
    return 0;
  }
  return provider->Load(uri, std::move(handler), Engine::Ref<Engine::GameObject>(link));
}

}  // namespace

int64_t ImageProvider::Load(const Uri& uri, Engine::UI::RawImage& target, Callback callback,
                            Engine::GameObject* linkOverride) {
  // The handler holds a Ref, not the plain reference, because the target may be gone when the
  // picture arrives; hence the null check on ref.Get().
  Engine::Ref<Engine::UI::RawImage> ref(target);
  auto handler = [ref, callback = std::move(callback)](std::shared_ptr<Engine::Texture2D> texture) {
    if (Engine::UI::RawImage* image = ref.Get(); image && texture) {
      // The old texture has to be taken from the image before SetTexture replaces it.
      TryDestroyManagedObject(image->GetTexture());
      image->SetTexture(std::move(texture));
      image->SetEnabled(true);
    }
    // Stands outside the check above, so the callback also runs when the target is gone or the
    // texture is null.
    if (callback) callback();
  };
  return LoadThroughProvider(uri, std::move(handler), linkOverride ? *linkOverride : target.GetGameObject());
}

int64_t ImageProvider::Load(const Uri& uri, Engine::UI::Image& target, Callback callback,
                            Engine::GameObject* linkOverride) {
  Engine::Ref<Engine::UI::Image> ref(target);
  auto handler = [ref, callback = std::move(callback)](std::shared_ptr<Engine::Texture2D> texture) {
    if (Engine::UI::Image* image = ref.Get(); image && texture) {
      // ReplaceSprite runs before SetSprite: it releases the old sprite and wraps the new texture.
      image->SetSprite(ReplaceSprite(image->GetSprite(), std::move(texture)));
      image->SetEnabled(true);
    }
    if (callback) callback();
  };
  return LoadThroughProvider(uri, std::move(handler), linkOverride ? *linkOverride : target.GetGameObject());
}

int64_t ImageProvider::Load(const Uri& uri, Engine::SpriteRenderer& target, Callback callback,
                            Engine::GameObject* linkOverride) {
  Engine::Ref<Engine::SpriteRenderer> ref(target);
  auto handler = [ref, callback = std::move(callback)](std::shared_ptr<Engine::Texture2D> texture) {
    // A null texture leaves the renderer's present sprite and enabled state as they are.
    if (Engine::SpriteRenderer* renderer = ref.Get(); renderer && texture) {
      renderer->SetSprite(ReplaceSprite(renderer->GetSprite(), std::move(texture)));
      renderer->SetEnabled(true);
    }
    if (callback) callback();
  };
  return LoadThroughProvider(uri, std::move(handler), linkOverride ? *linkOverride : target.GetGameObject());
}

}  // namespace Velmo::Sparvo
