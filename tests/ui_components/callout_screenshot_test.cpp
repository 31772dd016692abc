// Headless screenshot of a callout hanging on its string above a gem that moves along, in
// English and Chinese.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/ui_components/screenshot_test.h"
#include "ui_components/controls/callout.h"
#include "ui_components/controls/callout_manager.h"
#include "ui_components/controls/component_assets.h"

namespace {

using namespace Velmo::Components;
using Testing::Screenshots::ScreenshotTest;

struct Language {
  const char* code;
  const char* title;
  const char* subtitle;
};
const Language kLanguages[] = {{"en", "Great combo!", "+3 gems"}, {"zh-CN", "漂亮的连击！", "+3 颗宝石"}};

class CalloutScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<Language> {
 protected:
  CalloutScreenshotTest() : ScreenshotTest(GetParam().code) {}
  // A camera that sees the screen's scaled units, the origin at its bottom-left corner.
  void Camera(float width, float height) {
    Engine::GameObject& go = Engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetPosition({width / 2, height / 2, -10});
    go.AddComponent<Engine::Camera>().SetOrthographicSize(height / 2);
  }
  Engine::SpriteRenderer& Gem(Engine::Vector2 at, float size, Engine::Color color) {
    Engine::GameObject& go = Engine::GameObject::Create("Gem");
    go.GetTransform().SetPosition({at.x, at.y, 0});
    go.GetTransform().SetLocalScale({size, size, 1});
    auto& sprite = go.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite(Assets::FindSprite("IconGem"));
    sprite.SetColor(color);
    return sprite;
  }
};

TEST_P(CalloutScreenshotTest, CalloutOnAMovingGem) {
  Screen(240, 400);
  renderer.SetClearColor({0.91f, 0.89f, 0.95f, 1});  // the board's lilac
  Camera(240, 400);
  Engine::Time::SetFixedDeltaTime(0.02f);
  Engine::GameObject::Create("Callouts").AddComponent<CalloutManager>();
  // A row of gems still to set, and the one that flies along it with its balloon.
  const Engine::Color colours[] = {{0.62f, 0.55f, 0.95f, 1}, {0.47f, 0.8f, 0.75f, 1}, {1, 0.8f, 0.45f, 1},
                                   {0.55f, 0.75f, 0.98f, 1}};
  for (int i = 0; i < 4; ++i) Gem({39.0f + 54 * i, 80}, 34, colours[i]);
  Engine::SpriteRenderer& gem = Gem({70, 170}, 44, {0.98f, 0.45f, 0.6f, 1});
  auto& body = gem.GetGameObject().AddComponent<Engine::Rigidbody2D>();
  body.SetBodyType(Engine::RigidbodyType2D::Kinematic);
  Callout* callout = nullptr;
  auto settings = std::make_shared<CalloutSettings>();
  settings->SpringLenght = 36;
  ASSERT_TRUE(Callout::TryCreateOn(body, 18, callout, "", settings));
  callout->SetText(GetParam().title);
  callout->SetSubText(GetParam().subtitle);
  Frames(30, 0.02);  // it hangs still
  body.SetVelocity({70, 0});
  Frames(30, 0.02);  // and trails behind as the gem moves
  EXPECT_TRUE(callout->IsAnchored());
  EXPECT_TRUE(Matches("callout_moving_gem"));
}

INSTANTIATE_TEST_SUITE_P(Languages, CalloutScreenshotTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code == std::string("en") ? "en" : "zh"); });

}  // namespace
