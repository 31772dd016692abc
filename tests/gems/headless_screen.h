#pragma once
// A headless screen for pictures of the scene: the device and renderer at a size, a clear
// colour, an orthographic main camera of one unit per pixel centred on the origin, and flat
// panels to stage a scene on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/reference_image.h"

namespace Testing {

class HeadlessScreen {
 public:
  HeadlessScreen(int width, int height, Engine::Color clear) : renderer(Engine::Render::Renderer::Get()) {
    Engine::Device::Current().SetResolution(width, height);
    renderer.CreateHeadless(width, height);
    renderer.SetClearColor(clear);
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(static_cast<float>(height) / 2);
  }

  // A flat panel (a button, a word's ribbon, a gauge) centred at `at`.
  void Panel(Engine::Vector3 at, Engine::Vector2 size, Engine::Color color, const std::string& layer = "Default") {
    auto& object = Engine::GameObject::Create("panel");
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    auto texture = Engine::Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, Engine::Color::White());
    texture->Apply();
    sprite.SetSprite(Engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f));
    sprite.SetColor(color);
    sprite.SetSortingLayerName(layer);
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetLocalScale({size.x, size.y, 1});
    textures_.push_back(texture);
  }

  // The screen as last drawn against the reference tests/fixtures/<fixture>.
  ::testing::AssertionResult Matches(const std::string& fixture) {
    return MatchesReference(*renderer.CaptureScreen(), fixture);
  }

  Engine::Render::Renderer& renderer;

 private:
  std::vector<std::shared_ptr<Engine::Texture2D>> textures_;
};

}  // namespace Testing
