#pragma once
// The palette as the game screen makes it, over the component tests' screen (200 x 400 units
// at scale 2, a top inset of 20 units): its buttons and booster set up from the shipped
// parameters, a tray attached, the first layout done; the banner height it asks for is the
// fixture's. With the audio started, the built audio bundle plays the events.
#include <string>

#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/io/paths.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "game_screen/shop/sparvo_shop_view.h"
#include "gameplay/shop/shop.h"
#include "gems/puppets/puppet_db.h"
#include "gameplay/shop/shop_templates.h"
#include "tests/support/built_audio.h"
#include "tests/ui_components/component_test.h"
#include "ui/layout/rect_extensions.h"

namespace Testing {

using Velmo::Gameplay::Sparvo::Shop;
using Velmo::Sparvo::SparvoShopView;
using Velmo::Sparvo::SparvoShopViewParam;

class PaletteTest : public ComponentTest,
                    public SparvoShopView::ISparvoShopViewEvents,
                    public Velmo::Sparvo::TimerBooster::ITimerBoosterViewEvents {
 protected:
  PaletteTest() { Engine::Device::Current().SetInsets({40, 0, 0, 0}); }  // 20 units at scale 2

  float GetBannerHeight() override { return banner; }

  // With the shipped parameters, or those given.
  SparvoShopView& Make(std::shared_ptr<SparvoShopViewParam> params = nullptr) {
    if (!params) params = Engine::EditorAssets::Load<SparvoShopViewParam>("ParamViews/Game/SparvoShopView");
    auto& made = SparvoShopView::CreateInstance<SparvoShopView>(
        "SparvoShopView", params, this, [&](Velmo::UI::UIView& v) {
          SparvoShopView::SetupSubInstances(static_cast<SparvoShopView&>(v), *params, this);
        });
    made.RectFrame().SetParent(&canvas.GetTransform(), false);
    made.SetRenderingCanvas(&canvas);
    Velmo::Gameplay::Sparvo::ShopTemplates::Register();
    shop = Engine::Templates::Instantiate("Shop").GetComponent<Shop>();
    shop->Init();
    made.Attach(*shop);
    Frame();  // the canvas takes the screen's size
    made.SetLayout();
    return made;
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Distance of a rect's bottom edge from the view's bottom edge, in view units.
  float BottomMargin(const Velmo::UI::RectFrame& rect) const {
    return Velmo::UI::RectExtensions::GetWorldRect(rect).y / 2 -
           Velmo::UI::RectExtensions::GetWorldRect(view->RectFrame()).y / 2;
  }
  static Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  // The built audio bundle, for tests that listen to the events.
  Velmo::Audio::AudioManager& StartAudio() { return StartBuiltAudio([this] { Frame(); }); }
  // The built "puppets" bundle, for the booster's mascot.
  void LoadPuppets() {
    const auto packaged = Engine::Paths::Packaged();
    Engine::Paths::Reset();
    auto& bundles = Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto load = bundles.StartRoutine(Velmo::Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
    Engine::Paths::SetPackaged(packaged);
  }
  static bool Playing(const Velmo::Audio::AudioManager& audio, const std::string& event) {
    const auto* player = audio.FindPlayer(event);
    return player && player->isPlaying();
  }

  float banner = 50;
  Shop* shop = nullptr;
  SparvoShopView* view = nullptr;
};

}  // namespace Testing
