// The start-up steps that bring up the fonts, bundles, audio, databases, player records,
// caches and the gem renderer.
#include <stdexcept>
#include <vector>

#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/models/serialized_models.h"
#include "data/progression/progression_handlers.h"
#include "data/progression/progression_startup.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/config/build_config.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "foundation/events/events_manager.h"
#include "foundation/images/disk_cache.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/language_style_font.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/prefs/player_props.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/popups/birthdate_selector_hook.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/gpu/gpu_renderer_gem.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/puppets/puppet_db.h"
#include "gems/views/gpu_gem_impl.h"
#include "services/accounts/velmo_connect.h"
#include "shell/startup/main.h"
#include "shell/startup/startup_screens.h"
#include "ui_components/forms/velmo_checkbox.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Sparvo {

namespace {

// The path under the content host where the application's content is served.
constexpr const char* kContentBasePath = "/sparvo/app";

// Looks the style up in the FontManager, which InitFonts fills, so InitFonts must have finished
// before this is called.
Components::FormFont StyleFont(std::string_view style) {
  const auto& asset = Loc::FontManager::StyleAssetFor(style);
  return {asset.languagefontAsset, asset.languageMaterial};
}

}  // namespace

// A missing manager, bundle or asset does not stop start-up here: each ends in one logged error
// and an empty style set, and the progress part still reaches 1.
Engine::Task<void> Main::InitFonts() {
  screens_->AddSubPart("Bundles", "Fonts", 1);
  // Copied, so that the load and the asset lookup after the wait name the same bundle even if the
  // current language changes in between.
  const std::string bundle = Loc::LocalizationManager::CurrentLanguage().assetBundle;
  std::shared_ptr<Loc::LanguageStyleFont> fonts;
  if (auto* manager = AssetBundle::AssetBundleManager::Instance()) {
    co_await Engine::AsTask(StartRoutine(manager->LoadAsyncAssetBundle(bundle)));
    fonts = manager->LoadAssetBundleAsset<Loc::LanguageStyleFont>(bundle, "LanguageStyleFont");
  }
  // A bundle that did not load gives no asset: the manager is then made without fonts.
  if (!fonts) Engine::Debug::LogError("[Main] no font styles in the bundle " + bundle);
  if (!fonts) fonts = std::make_shared<Loc::LanguageStyleFont>();
  Loc::FontManager::Init(*fonts);
  // Told only after FontManager::Init, since the loading screen may look up a style as soon as it
  // hears of the fonts.
  screens_->FontIsReady();
  screens_->SetCompletion("Bundles", "Fonts", 1);
  EnableSensors();
}

// Runs the loader to its end as a routine of this component. The result is true whenever the
// loader ends, whether or not it loaded a bundle, so it marks completion and not success.
Engine::Task<bool> Main::RunBundleLoader(Engine::Routine loader) {
  co_await Engine::AsTask(StartRoutine(std::move(loader)));
  co_return true;
}

Engine::Task<bool> Main::InitGemsAssetBundle() {
  return RunBundleLoader(Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
}

Engine::Task<bool> Main::InitAudioAssetBundle() {
  return RunBundleLoader(Audio::AssetBundleExtensionsForAudio::LoadAsyncAssetBundle());
}

Engine::Task<bool> Main::InitPuppetsAssetBundle() {
  return RunBundleLoader(Puppet::AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator());
}

// _audioAssetBundleInitTask must be assigned before this starts, because the manager is
// initialised only once that task has ended. A missing manager throws and so fails the start-up,
// unlike a missing disk cache in InitStorage.
Engine::Task<void> Main::InitAudio() {
  co_await _audioAssetBundleInitTask;
  auto* audio = Audio::AudioManager::Instance();
  if (!audio) throw std::logic_error("[Main] no AudioManager in the scene");
  audio->Init();
  // The stored switches are on or off, so they become full or zero volume: music on gives 1.0,
  // music off gives 0.0.
  Audio::AudioManager::SetMusicVolume(PlayerProps::Music() ? 1.0f : 0.0f);
  Audio::AudioManager::SetSFXVolume(PlayerProps::Sounds() ? 1.0f : 0.0f);
  Utility::DeviceUtility::SetIsHapticEnabled(PlayerProps::Haptic());
}

Engine::Task<void> Main::InitSparvoDb() {
  auto* db = SparvoDB::Instance();
  if (!db) throw std::logic_error("[Main] no SparvoDB in the scene");
  co_await Engine::AsTask(StartRoutine(db->Setup()));
  // The awaited routine hands back no result, so a failed setup is read from the flag and thrown.
  // Tasks that await _sparvoDbInitTask then fail as well instead of running without databases.
  if (!SparvoDB::IsInitialized()) throw std::runtime_error("[Main] the databases could not be set up");
}

// Needs _sparvoDbInitTask assigned beforehand. The subscription is handed over as a callback, so
// ProgressionStartup::Run decides at which point of its work the handlers are attached.
Engine::Task<void> Main::InitProgression() {
  co_await _sparvoDbInitTask;
  ProgressionStartup::Run(BuildConfig::BaseAPIURL(), [this] { SubscribeProgressionHandlers(); });
}

// The flag is set after Subscribe returns, so a call that throws leaves it false and the next run
// tries again.
void Main::SubscribeProgressionHandlers() {
  if (progressionHandlersSubscribed_) return;
  ProgressionHandlers::Subscribe();
  progressionHandlersSubscribed_ = true;
}

// Waits for the player records first, so a sign-in change cannot reach this listener before they
// are set up. On a run again the wait still happens, but the registrations are skipped.
Engine::Task<void> Main::InitVelmoConnect() {
  co_await _progressionInitTask;
  if (accountListenersRegistered_) co_return;
  // The handler holds this reference instead of a plain pointer, so an event that arrives after
  // the component is destroyed is ignored.
  Engine::Ref<Main> self(this);
  Utility::Events::EventsManager::RegisterEvent<Connect::AuthDidChangeEvent>(
      Utility::Events::EventsManager::kDefaultSlice, [self](const void* sender, const Connect::AuthDidChangeEvent& e) {
        if (self) self->OnAuthStateChanged(sender, e);
      });
  Connect::VelmoConnect::RegisterToMessages();
  BirthdateSelectorHook::Install();
  accountListenersRegistered_ = true;
}

// Does no work of its own: it ends when both the progression records and the account listeners are
// done, and fails if either fails. Both tasks must be assigned before it starts.
Engine::Task<void> Main::InitCloudProgression() {
  std::vector<Engine::Task<void>> both{_progressionInitTask, _velmoConnectInitTask};
  co_await Engine::WhenAll(std::move(both));
}

// Sends no request; it is a task only so that it can be joined with the others. The base path
// starts with a slash, so the host is expected without one at its end.
Engine::Task<void> Main::FetchStartEndpoint() {
  PlayerProps::SetBaseURLForAsset(BuildConfig::ContentHostURL() + kContentBasePath);
  co_return;
}

void Main::InitTween() {
  // The engine's tweens have no safe mode to switch off: a tween whose target is gone ends.
  Engine::Tweening::SetCapacity(300, 100);
}

void Main::InitStorage() {
  // Without a cache the error is only logged, so the preview and model clean-up below still runs.
  // InitPath comes first because the expiry check needs to know where the cache lies.
  if (auto* cache = DiskCache::Instance()) {
    cache->InitPath();
    cache->LoadAndCheckExpiry();
  } else {
    Engine::Debug::LogError("[Main] no DiskCache in the scene");
  }
  PreviewUtils::SetupPreviewDirectory();
  SerializedModels::DeleteLegacyModelsCache();
  SerializedModels::CleanExpiredCache();
}

void Main::InitGpuSprite() {
  // Added only when absent, because a run again reaches this step with the component already on
  // the object.
  if (!GetGameObject().GetComponent<Gems::GPUSpriteManager>()) GetGameObject().AddComponent<Gems::GPUSpriteManager>();
  Gems::GPUGemImpl::SetInstantiateDefaultLayers("GAME_BACK", "GAME_BOARD");
  Gems::GPURendererGemBlur::SetGlobalBlurDuration(1.0f / 600.0f);
  Gems::GPURendererGemBlur::SetGlobalBlurWeight(2.5f);
}

// Sets defaults shared by all the form controls, so it has to follow InitFonts and precede the
// forms that rely on them.
void Main::InitVelmoComponents() {
  const Components::FormFont text = StyleFont("LinealLight_Colored");
  Components::VelmoTextBox::SetDefaultTextFontMaterials(text);
  Components::VelmoCheckbox::SetDefaultFontMaterials(text);
  Components::ClassicVelmoTextBox::SetDefaultTitleFontMaterials(StyleFont("LinealMedium"));
}

void Main::InitGlyptarLevelManager() {
  auto levels = GlyptarLevelManager::FromResource(Facade::mainConfig().glyptar_config_path);
  // Initialised before it is stored, so if Init throws, glyptarLevels_ keeps what it held. A run
  // again replaces the earlier manager.
  levels->Init();
  glyptarLevels_ = std::move(levels);
}

}  // namespace Velmo::Sparvo
