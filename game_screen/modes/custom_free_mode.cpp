/*
 * Runs free painting on the game screen: it fills the tray, keeps count of the gems on the board
 * and ends the game when the player asks for it. Enable takes the size of the artwork and the gems
 * already placed from the manager; after that the board's adding and removing events keep the
 * count right. The tray is filled on GameStartEvent and revealed when the greeting ends. The next
 * button only raises GameFinishEvent, and the handler registered in Enable switches the view.
 */
#include "game_screen/modes/custom_free_mode.h"

#include <algorithm>

#include "engine/core/random.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/layout_facade.h"
#include "foundation/events/events_manager.h"
#include "game_screen/controller/game_view_controller.h"
#include "game_screen/messages/info_message_data.h"
#include "game_screen/modes/gems_for_creative_shop.h"
#include "game_screen/shop/sparvo_shop_config.h"
#include "gameplay/events/gameplay_events.h"
#include "gameplay/model/drawing_model.h"
#include "gameplay/paint/animations_manager.h"
#include "gameplay/paint/paint_engine.h"
#include "gameplay/session/game_manager.h"
#include "gameplay/shop/shop.h"
#include "gems/catalogue/pack_extensions.h"

namespace Velmo::Sparvo {
namespace {

namespace GS = Gameplay::Sparvo;
using Utility::Events::EventsManager;

}  // namespace

// The base takes its part of config before the member initialiser moves it away.
CustomFreeMode::CustomFreeMode(GameViewController& controller, Config config)
    : FreeMode(config), _controller(controller), _freeConfig(std::move(config)) {}

void CustomFreeMode::Enable(GS::GameManager& manager_) {
  FreeMode::Enable(manager_);
  EventsManager::RegisterEvent<GS::GameStartEvent>(HANDLERS, [this](const void*, const GS::GameStartEvent&) { FillTray(); });
  EventsManager::RegisterEvent<GS::GameFinishEvent>(
      HANDLERS, [this](const void*, const GS::GameFinishEvent&) { _controller.SwitchToVisualizeMode(false); });
  EventsManager::RegisterEvent<GS::BoardGemAddingEvent>(HANDLERS, [this](const void*, const GS::BoardGemAddingEvent&) {
    ++_placed;
    UpdateCounter();
  });
  EventsManager::RegisterEvent<GS::BoardGemRemovingEvent>(HANDLERS, [this](const void*, const GS::BoardGemRemovingEvent&) {
    --_placed;
    UpdateCounter();
  });
  // Only the Ended state plays the sound, so it is heard when the gem's animation is over and not
  // when it begins.
  EventsManager::RegisterEvent<GS::BoardAnimationEvent::Add>(HANDLERS, [](const void*, const GS::BoardAnimationEvent::Add& e) {
    if (e.state == GS::AnimationState::Ended) Audio::AudioManager::Play("GemCollision", 0, 1);
  });
  _modelSize = manager_.drawingModel() ? static_cast<int>(manager_.drawingModel()->slots.size()) : 0;
  // Counting starts from the saved progress, so a reopened artwork shows the right remainder: 200
  // slots with 50 gems saved leaves 150. Both values must be set before UpdateCounter is called
  // below.
  _placed = static_cast<int>(manager_.Progress().Content().size());
  if (SparvoShopView* palette = _controller.ShopWrapper()) palette->SetBasicButtonsDelegate(this);
  _controller.ToggleHowToPlay(true);
  UpdateCounter();
  ShowGreeting();
}

void CustomFreeMode::Disable() {
  SparvoShopView* palette = _controller.ShopWrapper();
  // The delegate is cleared only if it is still this mode, so that another one set in the meantime
  // is kept.
  if (palette && palette->BasicButtonsDelegate() == this) palette->SetBasicButtonsDelegate(nullptr);
  FreeMode::Disable();
  if (palette) {
    palette->ToggleShop(false, true);
    // The finished view's corner buttons take the band's place: what this mode showed goes
    // with it (the greeting's end shows it again when the game comes back).
    palette->ToggleNext(false, true);
    palette->ToggleCounter(false, true);
  }
}

void CustomFreeMode::UpdateCounter() {
  SparvoShopView* palette = _controller.ShopWrapper();
  if (!palette) return;
  palette->SetCounter(_modelSize - _placed);
  // The counter disappears when no slot is left and comes back if a gem is then removed.
  palette->ToggleCounter(_placed < _modelSize, false);
}

void CustomFreeMode::ShowGreeting() {
  const InfoMessageData data(Facade::mainConfig().GreetingMessage, _freeConfig.GreetingMessageTextColor,
                             _freeConfig.GreetingMessageBackgroundBlurColor, _freeConfig.GreetingMessageTextFontStyle,
                             InfoMessageData::InfoLayoutPosition::Top);
  // The next button and the tray wait for the greeting to end, and the tray scrolls only after it
  // has been asked to open.
  _controller.ShowMessage(data, [this] {
    SparvoShopView* palette = _controller.ShopWrapper();
    if (palette) {
      palette->ToggleNext(true, false);
      palette->ToggleShop(true, true);
    }
    if (shop) shop->AutoScroll();
  });
}

// For each cut the tray gets the unlocked special gems, or one locked special gem if none is
// unlocked, then the unlocked regular gems, then a limited number of locked ones.
void CustomFreeMode::FillTray() {
  auto* tray = dynamic_cast<GS::IGrowableShop*>(shop);
  const auto& model = manager ? manager->drawingModel() : nullptr;
  if (!tray || !model) return;
  const GemsForCreativeShop regular = GemsForCreativeShop::FromPack(Gems::PACK::sparvo);
  const GemsForCreativeShop special = GemsForCreativeShop::FromPack(Gems::PACK::sparvoSpecial);
  const size_t maxLocked = SparvoShopConfig::InstanceOrDefault()->maxLockedSlotsPerShape;
  const GS::ShopItemConfig& look = _config.ShopItemConfig;
  // A missing cut and an empty list both give null. The result points into the map, so regular and
  // special must stay alive while it is used.
  auto listOf = [](const GemsForCreativeShop::PerCut& map, const std::string& cut) -> const std::vector<std::string>* {
    const auto it = map.find(cut);
    return it == map.end() || it->second.empty() ? nullptr : &it->second;
  };
  for (const auto& [cut, gems] : Gems::PackExtensions::PerShape(Gems::PACK::sparvo)) {
    const auto shape = Gems::ParseShapeType(cut);
    // Cuts with an unknown name or without a slot in this artwork get no items.
    if (!shape || !model->HasShape(*shape)) continue;
    bool firstOfCategory = true;
    GS::ShopItemRef firstGem;
    // The first item of a cut, locked or not, opens its category; firstGem remembers the first
    // unlocked one.
    auto addGem = [&](const std::string& key) {
      GS::ShopItemRef item = tray->SilentAdd(key, GS::ShopItemType::GEM, look, firstOfCategory);
      firstOfCategory = false;
      if (!firstGem) firstGem = item;
    };
    if (const auto* unlocked = listOf(special.unlockedGems, cut)) {
      for (const std::string& key : *unlocked) addGem(key);
    } else if (const auto* locked = listOf(special.lockedGems, cut)) {
      tray->SilentAdd(locked->front(), GS::ShopItemType::EMBOSS, look, true);
      firstOfCategory = false;
    }
    if (const auto* unlocked = listOf(regular.unlockedGems, cut))
      for (const std::string& key : *unlocked) addGem(key);
    if (const auto* locked = listOf(regular.lockedGems, cut)) {
      // With a limit of 3, 7 locked gems show 3 and 2 locked gems show 2.
      const size_t n = std::min(locked->size(), maxLocked);
      for (size_t i = 0; i < n; ++i) {
        tray->SilentAdd((*locked)[i], GS::ShopItemType::EMBOSS, look, firstOfCategory);
        firstOfCategory = false;
      }
    }
    // Each cut starts with its first unlocked gem selected. If it has none, firstGem is empty, the
    // cast gives null and nothing is selected.
    if (auto* selectable = dynamic_cast<GS::ISelectableShopItem*>(firstGem.Get())) selectable->SetSelected(true);
  }
}

void CustomFreeMode::NextButtonPressed() {
  // Gems still queued or in flight are settled first, so the finish event finds the board at rest.
  if (manager) {
    if (GS::PaintEngine* engine = manager->PaintEngine()) engine->ForceEmptyAnimationQueue();
    GS::AnimationsManager::CompleteAllPaintingSequences();
  }
  EventsManager::Invoke(this, GS::GameFinishEvent());
}

void CustomFreeMode::CounterButtonPressed() {
  if (!manager) return;
  // Tilts the view by 10 either way, with about equal chance.
  const float rotation = Engine::Random::Default().Value() > 0.5f ? -10.0f : 10.0f;
  manager->FocusEmptyEmboss(0, rotation, nullptr);
}

}  // namespace Velmo::Sparvo
